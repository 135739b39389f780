#!/usr/bin/env python3
"""Every TCA and TCB fragment of every newer part kalvo-cli knows (the timers
--list-timers names tcaN and tcbN): megaAVR 0, tinyAVR 0/1/2, AVR Dx/Ex.
No simulator here runs them, so this is their proof: each fragment builds
with -Wall -Wextra -Werror against the part's own avr-libc 2.2 header, with
Debian 13's avr-gcc 14 (scripts/lib/avr-trixie.sh). A name from another
family's header (TCB_CLKSEL_CLKDIV1_gc on a tinyAVR 2), a register the
instance lacks or a misspelled vector fails the build. Every divisor of
every timer is built, once more with a software count, and each timer's
handler must clear the flag that raised it: these parts do not clear it on
entry.

Every TCA fragment, interrupt or wave, stops the timer and resets it
through the split view with both halves named, then clears DIR and LUPD:
megaTinyCore and DxCore leave TCA in split mode, where a single-mode
reset is ignored. The halves are TCA_SPLIT_CMDEN_BOTH_gc where the part's
header names it, and the bits themselves, 0x03, where it does not (the
megaAVR 0 and tinyAVR 0/1).

Their waves are proven the same way: every wave of every TCA and TCB
(frequency mode, single and dual slope on each WOn, TCB's 8-bit PWM and
its half-duty square wave) at duties that reach both ends, and the Nano
Every's routes. Each wave's pin must be the one the part's header names
beside its default route, where the header names one (the tinyAVR 0/1
headers say only "Default pin"); a part whose pins Kalvo does not know
must say it writes no waves there.

A part's fragments are built and linked as one program
(fragment_program.py) by one avr-gcc run; the parts are checked side by
side, one per core.

Usage: cli_newer_parts_test.py KALVO_CLI AVR_TRIXIE_SH
Fails, saying how to make it, when the Debian 13 toolchain is not made.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

from alternative_pins import alternative_pins
from cli_listing import listed_timers
from fragment_program import blame, write_program

# CLK_PER 16 MHz; 40000 ticks at each divisor of TCA and of TCB, which the
# next smaller divisor cannot count (80000 > 65536), so the divisor is the
# only one that reaches the period exactly.
TCA_DIVISORS = [1, 2, 4, 8, 16, 64, 256, 1024]
TCB_DIVISORS = [1, 2]
CLOCK = '16000000'
COUNTED = ('--period', '10s', '--postscale')
# What each kind's handler must write before the user's code.
FLAG_CLEARED = {'tca': '.SINGLE.INTFLAGS=TCA_SINGLE_OVF_bm;', 'tcb': '.INTFLAGS=TCB_CAPT_bm;'}


def listed_newer_timers(cli):
    """{mcu: [timer]} for the parts whose timers are all TCA and TCB, beside
    the RTC and its PIT (tests/cli_clock_timers_test.py builds those)."""
    return {mcu: [timer for timer in timers if re.fullmatch(r'tc[ab]\d', timer)]
            for mcu, timers in listed_timers(cli).items()
            if all(re.fullmatch(r'tc[ab]\d|rtc|pit', timer) for timer in timers)}


def runs_of(timer):
    """The command lines of one timer: each divisor at 40000 ticks, and a
    period long enough to need a software count."""
    divisors = TCA_DIVISORS if timer.startswith('tca') else TCB_DIVISORS
    runs = [('--period', f'{2500 * divisor}us') for divisor in divisors]
    return runs + [COUNTED]


def fragment(cli, mcu, timer, run):
    result = subprocess.run([cli, '--lang', 'en', '--mcu', mcu, '--timer', timer, *run, CLOCK],
                            capture_output=True, text=True)
    if result.returncode != 0:
        return None, result.stderr.strip()
    return result.stdout, None


# Each timer's waves, as kalvo-cli's options: the frequency reachable on
# every part at 16 MHz, the duties both ends and between.
WAVE_RUNS = {
    'tca': [('--output', 'toggle', '--freq', '1kHz')] +
           [('--pwm', mode, '--channel', channel, '--duty', duty, '--freq', '1kHz')
            for mode in ('fast', 'phase') for channel in '012' for duty in ('0', '30', '100')],
    'tcb': [('--output', 'toggle', '--freq', '38kHz')] +
           [('--pwm', 'fast', '--duty', duty, '--freq', '38kHz') for duty in ('0', '30', '100')],
}
# A PWM asked for by its pulse, on the Nano Every's part only: its flash
# holds them beside the rest, a 2 KB tinyAVR's does not. A servo's frame
# on TCA, and a pulse within TCB's 8-bit reach.
PULSE_RUNS = {
    'tca': [('--pwm', 'phase', '--freq', '50Hz', '--pulse', '1.5ms', '--pulse-range', '1ms:2ms')],
    'tcb': [('--pwm', 'fast', '--freq', '38kHz', '--pulse', '10us', '--pulse-range', '5us:20us')],
}
PULSE_PART = 'atmega4809'


ROUTE_SET = re.compile(r'^  PORTMUX\.\w+(\|=|=\(PORTMUX\.TCAROUTEA&~PORTMUX_TCA[01]_gm\)\|)\w+;$',
                       re.MULTILINE)
NO_WAVES = 'Kalvo does not write waves on this'
PIN_LINE = re.compile(r'^//Pin: (WO\d?) = (P[A-G]\d)', re.MULTILINE)


def header_of(root, mcu):
    """The part's avr-libc header, as avr/io.h picks it for -mmcu."""
    include = root / 'usr/lib/avr/include/avr'
    name = re.sub(r'^atmega', 'm', re.sub(r'^attiny', 'tn', mcu))
    return (include / f'io{name}.h').read_text()


def header_pin(header, timer, signal):
    """The pin the header names beside the default route of a TCA WOn or a
    TCB WO, such as 'PA2'; None where it names none."""
    kind, n = timer[:3], timer[3]
    if kind == 'tcb':
        found = re.search(rf'PORTMUX_TCB{n}_DEFAULT_gc = \(0x00<<\d\),?\s*/\* WO(?: on|:) '
                          r'(P[A-G]\d)', header)
        return found and found.group(1)
    channel = int(signal[2])
    each = re.search(rf'PORTMUX_TCA{n}{channel}_DEFAULT_gc = \(0x00<<\d\),?\s*/\* WO\d on '
                     r'(P[A-G]\d)', header)
    if each:
        return each.group(1)
    port = re.search(rf'PORTMUX_TCA{n}_PORT([A-G])_gc = \(0x00<<\d\),?\s*/\* ([^*]*)\*/',
                     header)
    if not port:
        return None
    pins = re.findall(r'P[A-G]\d', port.group(2))
    if pins:
        return pins[channel] if channel < len(pins) else None
    return f'P{port.group(1)}{channel}' if re.search(rf'P{port.group(1)}\[5:0\]', port.group(2)) \
        else None


def unconnected_by_default(header, timer):
    """The header says the timer's default route reaches no pin (TCA1 and
    TCB3 of the AVR EA)."""
    kind, n = timer[:3].upper(), timer[3]
    return re.search(rf'PORTMUX_{kind}{n}_\w+_gc = \(0x00<<\d\),?\s*/\* Not connected', header) \
        is not None


def wave_faults(header, timer, text):
    """What a wave's fragment must say: the proof, and its pin where the
    header names the default one."""
    faults = [] if '//Proof: built with the part' in text else ['no proof line']
    pin = PIN_LINE.search(text)
    if pin is None:
        return faults + ['no pin line']
    named = header_pin(header, timer, pin.group(1))
    if named is not None and named != pin.group(2):
        faults.append(f'{pin.group(1)} on {pin.group(2)}; the header names {named}')
    return faults


def tca_reset_faults(header, timer, text):
    """A TCA fragment's first lines must stop it and reset it in split
    mode, both halves named as the part's header allows."""
    if not timer.startswith('tca'):
        return []
    both = 'TCA_SPLIT_CMDEN_BOTH_gc' if 'TCA_SPLIT_CMDEN_BOTH_gc' in header else '0x03'
    name = timer.upper()
    want = (f'{{\n  {name}.SINGLE.CTRLA=0;\n'
            f'  {name}.SPLIT.CTRLESET=TCA_SPLIT_CMD_RESET_gc|{both};\n'
            f'  {name}.SINGLE.CTRLECLR=TCA_SINGLE_DIR_bm|TCA_SINGLE_LUPD_bm;\n')
    if want not in text or 'TCA_SINGLE_CMD_RESET_gc' in text:
        return [f'{name} is not stopped and reset in split mode with {both}']
    return []


def content_faults(timer, run, text):
    """What the fragment must say whatever the compiler thinks: the proof,
    the divisor asked for, and the flag cleared first in the handler."""
    faults = []
    if '//Proof: built with the part' not in text:
        faults.append('no proof line')
    handler = text[text.index('ISR('):] if 'ISR(' in text else ''
    lines = handler.splitlines()
    want = timer.upper() + FLAG_CLEARED[timer[:3]]
    if len(lines) < 3 or lines[2].strip() != want:
        faults.append(f'the handler does not begin with {want}')
    if run != COUNTED:
        divisor = int(run[1].removesuffix('us')) // 2500
        if f'Prescaler: {divisor}\n' not in text:
            faults.append(f'not at divisor {divisor}')
    return faults


# A measurement's names, numbered per fragment in one program.
CAPTURE_NAMES = ('kalvoTicks', 'kalvoStarted', 'KalvoTicks', 'KalvoMicroseconds', 'KalvoMillihertz')
CAPTURE_RUNS = (('freq', '1kHz:100kHz', ()), ('period', '100us:2ms', ('--edge', 'falling')),
                ('pulse', '10us:1ms', ('--noise-canceller',)))


def capture_texts(cli, mcu, header, timers):
    """A measurement on every pin of each port the part's header has that
    kalvo-cli takes, by its first TCB, and one on each other TCB; each
    route checked against the pin and built, so that a pin the package
    lacks (its header names no generator for it) fails. Nothing on a
    family whose routes Kalvo does not write."""
    tcbs = [timer for timer in timers if timer.startswith('tcb')]
    ports = [port for port in 'ABCDEFG' if re.search(rf'^#define PORT{port} ', header, re.MULTILINE)]
    pins = [f'{port}{bit}' for port in ports for bit in range(8)]
    asked = [(tcbs[0], pin) for pin in pins] + [(tcb, pins[0]) for tcb in tcbs[1:]]
    texts, labels, failures = [], [], []
    for i, (tcb, pin) in enumerate(asked):
        port = pin[0]
        kind, span, extra = CAPTURE_RUNS[i % len(CAPTURE_RUNS)]
        run = ['--capture', kind, '--range', span, '--pin', f'P{pin}', *extra]
        result = subprocess.run([cli, '--lang', 'en', '--mcu', mcu, '--timer', tcb, *run, '20000000'],
                                capture_output=True, text=True)
        label = f'{mcu} {tcb} {" ".join(run)}'
        if result.returncode != 0:
            if 'No timer\'s capture input' not in result.stderr and 'no input capture' not in result.stderr:
                failures.append(f'{label}: kalvo-cli: {result.stderr.strip()}')
            continue
        # The generator by the pin's port, by the megaAVR 0's place of it,
        # or, on the AVR EA/EB/DU, the port's own generator of the pin.
        if (f'PORT{port}_PIN{pin[1]}' not in result.stdout and
                f'PORT{"01"[port == "B"]}_PIN{pin[1]}' not in result.stdout and
                not (f'PORT{port}.EVGENCTRL' in result.stdout and
                     f'EVGEN0SEL_PIN{pin[1]}_gc' in result.stdout and
                     f'EVSYS_CHANNEL_PORT{port}_EV0_gc' in result.stdout)):
            failures.append(f'{label}: no event route from P{pin}')
        texts.append(result.stdout)
        labels.append(label)
    return texts, labels, failures


def build_part(root, mcu, texts, labels, renamed=()):
    """avr-gcc's complaints about a part's fragments, built and linked as
    one program (fragment_program.py) inside the Debian 13 folder; None
    when it builds. A misspelled vector is avr-gcc's warning, so -Werror's
    error."""
    work = Path(tempfile.mkdtemp(prefix='kalvo-newer-', dir=root / 'tmp'))
    try:
        source, headers = write_program(work, texts, renamed=renamed)
        result = subprocess.run(
            ['chroot', str(root), '/usr/bin/env', '-i', 'PATH=/usr/bin:/bin', '/bin/sh', '-c',
             f'cd /tmp/{work.name} && exec avr-gcc -mmcu={mcu} -std=gnu99 -Os -Wall -Wextra '
             f'-Werror {source} -o program.elf'], capture_output=True, text=True)
        output = (result.stdout + result.stderr).strip()
        if result.returncode != 0 or output:
            return blame(output, headers, labels) or f'avr-gcc exited with {result.returncode}'
        return None
    finally:
        shutil.rmtree(work, ignore_errors=True)


def check_part(cli, root, mcu, timers):
    """The failures of one part and how many fragments were built."""
    failures, texts, labels = [], [], []
    header = header_of(root, mcu)
    for timer in timers:
        for run in runs_of(timer):
            text, error = fragment(cli, mcu, timer, run)
            label = f'{mcu} {timer} {" ".join(run)}'
            if text is None:
                failures.append(f'{label}: kalvo-cli: {error}')
                continue
            faults = content_faults(timer, run, text) + tca_reset_faults(header, timer, text)
            failures += [f'{label}: {fault}' for fault in faults]
            texts.append(text)
            labels.append(label)
    boards = [(), ('--board', 'nano-every')] if mcu == 'atmega4809' else [()]
    for timer in timers:
        pulses = PULSE_RUNS[timer[:3]] if mcu == PULSE_PART else []
        for run in WAVE_RUNS[timer[:3]] + pulses:
            for board in boards:
                text, error = fragment(cli, mcu, timer, run + board)
                label = f'{mcu} {timer} {" ".join(run + board)}'
                if text is None:
                    no_pin = ' pin on this part' in error and unconnected_by_default(header, timer)
                    if NO_WAVES not in error and not no_pin:
                        failures.append(f'{label}: kalvo-cli: {error}')
                    continue
                faults = tca_reset_faults(header, timer, text)
                if not board:
                    faults += wave_faults(header, timer, text)
                failures += [f'{label}: {fault}' for fault in faults]
                texts.append(text)
                labels.append(label)
    # A wave asked on each alternative pin is routed there; built as a
    # program of their own, which a 2 KB tinyAVR's flash holds beside none
    # of the others.
    routed_texts, routed_labels = [], []
    for (timer, signal), pins in alternative_pins(mcu).items():
        if timer not in timers:
            continue
        channel = signal[2:] or '0'
        for pin in pins:
            freq = '1kHz' if timer.startswith('tca') else '38kHz'
            run = ('--pin', pin, '--pwm', 'fast', '--channel', channel, '--freq', freq)
            text, error = fragment(cli, mcu, timer, run)
            label = f'{mcu} {timer} {" ".join(run)}'
            if text is None:
                failures.append(f'{label}: kalvo-cli: {error}')
                continue
            if PIN_LINE.search(text).groups() != (signal, pin):
                failures.append(f'{label}: the header says {PIN_LINE.search(text).group(0)}')
            route = ROUTE_SET.search(text)
            # The route names the output it moves: WOn's bit or TCBn's, or
            # TCAn's whole group to the pin's port, that group cleared.
            if timer.startswith('tcb'):
                moved = f'PORTMUX_TCB{timer[3]}_bm'
            elif not mcu.startswith('attiny'):
                moved = f'PORTMUX_TCA{timer[3]}_gm)|PORTMUX_TCA{timer[3]}_PORT{pin[1]}_gc'
            else:
                moved = f'PORTMUX_TCA0{signal[2]}_bm'
            if not route or moved not in route.group(0):
                failures.append(f'{label}: no route of {moved} to the alternative pin')
            routed_texts.append(text)
            routed_labels.append(label)
    measured_texts, measured_labels, measured_failures = capture_texts(cli, mcu, header, timers)
    failures += measured_failures
    for program, names, renamed in ((texts, labels, ()), (routed_texts, routed_labels, ()),
                                    (measured_texts, measured_labels, CAPTURE_NAMES)):
        if program and (errors := build_part(root, mcu, program, names, renamed)) is not None:
            failures.append(f'{mcu}: avr-gcc:\n{errors}')
    texts += routed_texts + measured_texts
    return failures, len(texts)


def blind_check(cli, root):
    """The checks must be able to fail: a megaAVR 0 TCB fragment, with its
    CLKDIV names, must not build for a tinyAVR 2."""
    text, _ = fragment(cli, 'atmega4809', 'tcb0', runs_of('tcb0')[0])
    if build_part(root, 'attiny3226', [text], ['atmega4809 tcb0']) is None:
        return ['attiny3226: the ATmega4809 TCB0 fragment builds; the check is blind']
    return []


def main():
    cli, trixie = sys.argv[1], sys.argv[2]
    if subprocess.run(['bash', trixie, 'check']).returncode != 0:
        print('FAIL: the Debian 13 AVR toolchain is not made; as root: '
              f'bash {trixie} ensure')
        return 1
    root = Path(subprocess.run(['bash', trixie, 'path'], capture_output=True, text=True,
                               check=True).stdout.strip())
    parts = listed_newer_timers(cli)
    failures, checked = blind_check(cli, root), 0
    with ThreadPoolExecutor(max_workers=len(os.sched_getaffinity(0))) as pool:
        for part_failures, part_checked in pool.map(
                lambda item: check_part(cli, root, *item), parts.items()):
            failures += part_failures
            checked += part_checked
    for failure in failures:
        print(failure)
    print(f'{len(parts)} parts, {checked} fragments built, {len(failures)} failures')
    return 1 if failures or len(parts) < 90 else 0


if __name__ == '__main__':
    sys.exit(main())
