#!/usr/bin/env python3
"""Every timer of every classic part (kalvo-cli --list-timers; the newer
parts' TCA and TCB are cli_newer_parts_test.py's): the avr-libc header
that avr-gcc -mmcu=PART picks defines every register the
fragment writes, each bit the fragment sets belongs to the register it is
written to, and the interrupt vector is the part's; and the fragment builds
and links with avr-gcc -Wall -Wextra -Werror, also with a software count.
The same for every wave on a pin each timer simavr runs puts out: the
square wave and both kinds of PWM on each channel the part has a pin for.
A timer no simulator runs is built with every one of its divisors, since
this is all the proof it has; the timers whose waves no simulator runs,
Timer4 of the ATmega32U4 and Timer1 of the ATtiny25/45/85 (also from its
PLL, --pll), with each wave on each channel at duties 0, 30 and 100 %, each
fragment saying it is not simulated, and each wave answered on exactly the
channels it has (Timer4's square wave on OC4A, both its PWMs on OC4A, OC4B
and OC4D; Timer1's square wave on OC1A, its PWM on OC1A and OC1B). A part's
interrupt fragments are built as one program, its wave fragments as
another (fragment_program.py).

A part whose header Debian 12's avr-libc 2.0 lacks, the ATmega328PB, is
checked the same way against its avr-libc 2.2.1 header and built with
Debian 13's avr-gcc 14 (scripts/lib/avr-trixie.sh, run by chroot); no
simulator here runs it, so every timer at every divisor and every wave on
each channel at duties 0, 30 and 100 %, each wave fragment asked to say
how it is proven (--proof compiled).

Each part's header is found and read once, for all its fragments; the parts
are checked side by side, one per core, as the work is avr-gcc and kalvo-cli
runs. The failures are printed in the order of the parts all the same.

Usage: cli_avr_parts_test.py KALVO_CLI [AVR_TRIXIE_SH]
Fails, saying how to make it, when a part needs the Debian 13 toolchain
and it is not made (or AVR_TRIXIE_SH is not given).
"""

import functools
import os
import re
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path
from typing import NamedTuple

from cli_listing import listed_timers, listed_waves
from fragment_program import blame, write_program

SFR = re.compile(r'^\s*#\s*define\s+(\w+)\s+_SFR_(?:IO|MEM)(?:8|16)\s*\(')
BIT = re.compile(r'^\s*#\s*define\s+(\w+)\s+(\d+)\b')
VECTOR = re.compile(r'^\s*#\s*define\s+(\w+)\s+_VECTOR\s*\(')
# The set-up lines of a fragment: "REG=0;", "REG=_BV(A)|_BV(B);", "REG=0x1F;", "REG|=_BV(A);".
ASSIGNMENT = re.compile(r'^  (\w+)(?:\||&)?=~?(.*);$')
HANDLER = re.compile(r'^ISR\((\w+)\)$')
# A bit read in a wait: "  while(!(PLLCSR&_BV(PLOCK)));".
WAIT = re.compile(r'^  while\(!\((\w+)&(_BV\(\w+\))\)\);$')
COMMENT = re.compile(r'/\*(.*?)\*/|//(.*)$')

# Targets that take each clock-select form on 16-bit timers (8000 ticks at 1,
# 13824 at 8, 25000 at 64, 62500 at 256, 58594 at 1024) and on 8-bit ones
# (250 at 1, 8, 32, 64, 128, 256 and 1024 where the timer has them), so that
# all forms get compiled across the parts.
CASES_16 = [('8000000', '1'), ('11059200', '10'), ('16000000', '100'),
            ('16000000', '1000'), ('1000000', '60000')]
CASES_8 = [('16000000', '--period', '15.625us'), ('16000000', '--period', '125us'),
           ('16000000', '--period', '500us'), ('16000000', '--period', '1ms'),
           ('16000000', '--period', '2ms'), ('16000000', '--period', '4ms'),
           ('16000000', '--period', '16ms')]
# Timer1 of the ATtiny25/45/85: 250 ticks at each of its fifteen divisors.
CASES_TINY85_TIMER1 = [('16000000', '--period', f'{250 * (1 << n) / 16}us') for n in range(15)]
# Timer4 of the ATmega32U4, ten bits: 1000 ticks at each of the same
# fifteen, as 2000 ticks of the next smaller divisor do not fit.
CASES_32U4_TIMER4 = [('16000000', '--period', f'{1000 * (1 << n) / 16}us') for n in range(15)]
# Longer than one cycle of any timer: a software count in the handler.
COUNTED = ('16000000', '--period', '10s', '--postscale')
# Waves every timer reaches, each with the channels it is tried on: the
# square wave is on channel A alone; PWM on every channel, and with the pin
# held low (duty 0) on the default one.
EVERY_CHANNEL = [(), ('--channel', 'A'), ('--channel', 'B'), ('--channel', 'C'),
                 ('--channel', 'D')]
WAVES = [(('--output', 'toggle', '--freq', '1kHz'), [()]),
         (('--pwm', 'fast', '--duty', '25', '--freq', '500Hz'), EVERY_CHANNEL),
         (('--pwm', 'fast', '--duty', '0', '--freq', '2kHz'), [()]),
         (('--pwm', 'phase', '--duty', '100', '--freq', '100Hz'), EVERY_CHANNEL)]
# A compiled timer's waves have no simulator behind them: every wave on
# every channel, at each end of the duty and between.
COMPILED_WAVES = [(('--output', 'toggle', '--freq', '1kHz'), EVERY_CHANNEL)] + [
    (('--pwm', pwm, '--duty', duty, '--freq', freq), EVERY_CHANNEL)
    for pwm, freq in (('fast', '25kHz'), ('phase', '100Hz')) for duty in ('0', '30', '100')]
# The timers whose waves no simulator runs, by part, with the channels each
# wave must be answered on (and on none other): Timer4's square wave on
# OC4A, both its PWMs on OC4A, OC4B and OC4D; Timer1 of the ATtiny25/45/85
# (whose interrupt avr8js runs on the ATtiny85) has its square wave on OC1A,
# its PWM on OC1A and OC1B, and no phase-correct PWM, from either clock.
TINY85_TIMER1 = {'1': {'toggle': 'A', 'fast': 'AB', 'phase': ''}}
# Every timer of the ATmega328PB, which no simulator models: the square
# wave and both PWMs on OCnA and OCnB (Timer3 and Timer4 have no OCnC).
MEGA328PB_TIMER = {'toggle': 'AB', 'fast': 'AB', 'phase': 'AB'}
COMPILED_WITH_WAVES = {'atmega32u4': {'4': {'toggle': 'A', 'fast': 'ABD', 'phase': 'ABD'}},
                       'attiny25': TINY85_TIMER1, 'attiny45': TINY85_TIMER1,
                       'attiny85': TINY85_TIMER1,
                       'atmega328pb': {timer: MEGA328PB_TIMER for timer in '13420'}}
# The parts among those whose classic timers' waves say how they are
# proven only when asked: their waves are asked with --proof compiled.
PROOF_ASKED = {'atmega328pb'}
# The timers that also count a PLL for their waves (--pll).
PLL_TIMERS = {('attiny25', '1'), ('attiny45', '1'), ('attiny85', '1')}
# The parts simavr has no model of (nor one of a sibling that runs the same
# bytes): their timers are compiled, and their waves are written as their
# siblings' are, built here like every other.
UNMODELLED_PARTS = {'atmega162', 'atmega8515', 'atmega8535', 'atmega48pb', 'atmega88pb',
                    'atmega168pb', 'atmega644a', 'atmega2561'}
# The line a fragment of a timer no simulator runs carries (texts.h).
NOT_SIMULATED = '未在模拟器中运行'
# The pin line of a classic wave's fragment, its channel letter grouped.
PIN_LINE = re.compile(r'^//引脚:OC\d([A-D]?) = P[A-L]\d$', re.M)


def proof_faults(text, label, mcu, timer, proofs):
    """Whether a wave's fragment says it is not simulated exactly where
    --list-waves (proofs) calls it compiled; a wave from the PLL is always
    compiled."""
    mode = 'toggle' if '--output' in label else label.split('--pwm ')[1].split()[0]
    pin = PIN_LINE.search(text)
    if pin is None:
        return [f'{label}: no pin line']
    compiled = '--pll' in label or \
        proofs.get((mcu, timer, mode, pin.group(1) or '-')) != 'simulated'
    if compiled != (NOT_SIMULATED in text):
        return [f'{label}: says it is {"not " * (NOT_SIMULATED in text)}simulated, but '
                f'--list-waves has it {"compiled" if compiled else "simulated"}']
    return []


class Toolchain(NamedTuple):
    """Where avr-gcc runs: this machine's, Debian 12's avr-gcc 5.4 with
    avr-libc 2.0 (root None), or Debian 13's avr-gcc 14 with avr-libc
    2.2.1 in the folder root, by chroot (scripts/lib/avr-trixie.sh)."""
    root: Path = None

    def avr_gcc(self, args, cwd=None, input_text=None):
        """avr-gcc args, in cwd (a folder under root for Debian 13's)."""
        if self.root is None:
            return subprocess.run(['avr-gcc', *args], cwd=cwd, input=input_text,
                                  capture_output=True, text=True)
        inner = '/' + str(Path(cwd or self.root).relative_to(self.root))
        return subprocess.run(
            ['chroot', str(self.root), '/usr/bin/env', '-i', 'PATH=/usr/bin:/bin', 'LC_ALL=C',
             '/bin/sh', '-c', 'cd "$1" && shift && exec avr-gcc "$@"', 'sh', inner, *args],
            input=input_text, capture_output=True, text=True)

    def outside(self, path):
        """A path avr-gcc names, as this machine reaches it."""
        return Path(path) if self.root is None else self.root / path.lstrip('/')

    def workdir(self):
        """A scratch folder avr-gcc can reach."""
        return tempfile.TemporaryDirectory(dir=None if self.root is None else self.root / 'tmp')


DEBIAN_12 = Toolchain()


@functools.lru_cache(maxsize=None)
def io_headers(toolchain, mcu):
    """The avr/iom*.h files that <avr/io.h> includes for -mmcu=mcu, in order;
    none where the toolchain has no header for the part."""
    deps = toolchain.avr_gcc([f'-mmcu={mcu}', '-M', '-x', 'c', '-'],
                             input_text='#include <avr/io.h>\n')
    if deps.returncode != 0:
        return ()
    paths = deps.stdout.replace('\\\n', ' ').split()[1:]
    return tuple(toolchain.outside(p) for p in paths
                 if re.search(r'/avr/io(m|tn)[^/]*\.h$', p))


@functools.lru_cache(maxsize=None)
def header_lines(header):
    """The lines of one header file; several parts share some (iomxx0_1.h)."""
    return tuple(header.read_text().splitlines())


def comment_text(line):
    match = COMMENT.search(line)
    if not match or line.lstrip().startswith('#'):
        return None
    return ' '.join(match.group(0).strip('/* ').lower().split())


def fragment_names(text):
    """What a fragment names: {register: bits set in it, or read}, and its
    vector."""
    writes, vector = {}, None
    for line in text.splitlines():
        if m := ASSIGNMENT.match(line) or WAIT.match(line):
            writes.setdefault(m.group(1), set()).update(re.findall(r'_BV\((\w+)\)', m.group(2)))
        elif m := HANDLER.match(line):
            vector = m.group(1)
    return writes, vector


class HeaderFacts(NamedTuple):
    """What a part's header defines: its registers, for each bit name the
    registers it is defined under, and its interrupt vectors."""
    registers: frozenset
    owner: dict
    vectors: frozenset


@functools.lru_cache(maxsize=None)
def header_facts(toolchain, mcu):
    """The HeaderFacts of the header that avr-gcc -mmcu=mcu picks.

    Bit definitions belong to the register named last before them: by its
    #define, or by a comment that names it ("/* TIMSK1 */") or repeats the
    description written above its #define, as the ATmega8515 header does
    ("/* Timer/Counter Interrupt MaSK register */")."""
    lines = []
    for header in io_headers(toolchain, mcu):
        lines += header_lines(header)
    registers = {m.group(1) for line in lines if (m := SFR.match(line))}
    described, last = {}, None
    for line in lines:
        if m := SFR.match(line):
            if last:
                described.setdefault(last, set()).add(m.group(1))
            last = None
        elif (text_ := comment_text(line)) is not None:
            last = text_
        elif line.strip():
            last = None
    # A comment right under a register's #define does not override it: the
    # ATmega48/88/168/328 header labels TCCR0B's bits "/* TCCR0A */".
    owner, current, vectors, just_defined = {}, None, set(), False
    for line in lines:
        if m := SFR.match(line):
            current = m.group(1)
            just_defined = True
            continue
        if m := BIT.match(line):
            owner.setdefault(m.group(1), set()).add(current)
        elif m := VECTOR.match(line):
            vectors.add(m.group(1))
        elif (text_ := comment_text(line)) is not None and not just_defined:
            named = set(re.findall(r'\w+', text_.upper())) & registers
            if len(described.get(text_, ())) == 1:
                named = described[text_]
            if len(named) == 1:
                current = next(iter(named))
        just_defined = just_defined and not line.strip()
    return HeaderFacts(frozenset(registers),
                       {bit: frozenset(names) for bit, names in owner.items()},
                       frozenset(vectors))


def header_faults(toolchain, mcu, text, wants_vector=True):
    """What the part's header does not confirm of the fragment; empty when
    all is there."""
    registers, owner, vectors = header_facts(toolchain, mcu)
    writes, vector = fragment_names(text)
    faults = [f'no register {r}' for r in writes if r not in registers]
    for register, bits in writes.items():
        for bit in sorted(bits):
            # avr/portpins.h makes PB3 and PORTB3 one name, whichever the
            # header defines.
            alias = re.sub(r'^P([A-L]\d)$', r'PORT\1', bit)
            if register not in owner.get(bit, set()) | owner.get(alias, set()):
                faults.append(f'{bit} found in {sorted(owner.get(bit, []), key=str)}, '
                              f'not {register}')
    if not writes:
        faults.append('no set-up lines in the fragment')
    if wants_vector and vector not in vectors:
        faults.append(f'no vector {vector}')
    return faults


def build(toolchain, mcu, fragments, labels, workdir, name='program'):
    """avr-gcc's complaints about fragments built and linked as one
    program (fragment_program.py), each named by its label; None when it
    builds."""
    source, headers = write_program(workdir, fragments, name)
    result = toolchain.avr_gcc(
        [f'-mmcu={mcu}', '-std=gnu99', '-Os', '-Wall', '-Wextra', '-Werror', source, '-o',
         f'{name}.elf'], cwd=workdir)
    return None if result.returncode == 0 else blame(result.stderr.strip(), headers, labels)


def fragment(cli, mcu, timer, case):
    timer_option = [] if timer is None else ['--timer', timer]
    return subprocess.run([cli, '--mcu', mcu, *timer_option, *case], capture_output=True,
                          text=True, check=True).stdout


# Timers whose outputs the part does not bond out: Timers 4 and 5 of the
# 64-pin ATmega1281/2561, which have no ports H and L.
NO_PINS = {'4': ('atmega1281', 'atmega2561'), '5': ('atmega1281', 'atmega2561')}


def wave_fragments(cli, mcu, timer, waves=WAVES, answered=None, extra=()):
    """The distinct wave fragments of one timer, with their labels; a wave
    the timer cannot put out (no such pin, no such mode) is a message, left
    out. Each (wave, channel) run that was answered goes into answered.
    extra goes on every command line (--pll)."""
    found = {}
    for wave, channels in waves:
        wave = (*wave, *extra)
        for channel in channels:
            run = subprocess.run([cli, '--mcu', mcu, '--timer', timer, *wave, *channel, '16000000'],
                                 capture_output=True, text=True)
            if run.returncode == 1:
                continue
            if run.returncode != 0:
                raise RuntimeError(f'{mcu} timer {timer} {wave} {channel}: {run.stderr}')
            found.setdefault(run.stdout, f'{mcu} timer {timer} {" ".join(wave + channel)}')
            if answered is not None:
                answered.add((wave, channel))
    return found


def answer_faults(mcu, timer, channels_of, answered, extra=()):
    """The COMPILED_WAVES runs of a timer answered where they should not
    be, or refused where they should be answered: each wave (its mode, the
    option's value) on its default channel and on those channels_of names;
    a mode with no channel there is refused on every one."""
    wanted = {((*wave, *extra), channel) for wave, channels in COMPILED_WAVES
              for channel in channels
              if channels_of.get(wave[1], '') and (not channel or channel[1] in channels_of[wave[1]])}
    label = f'{mcu} timer {timer}'
    return ([f'{label} {" ".join(wave + channel)}: refused' for wave, channel
             in sorted(wanted - answered)] +
            [f'{label} {" ".join(wave + channel)}: answered, on no pin it has' for wave, channel
             in sorted(answered - wanted)])


def part_runs(index, mcu, timers):
    """The (timer, case) runs of the part at index in the listing: Timer1 as
    the Windows program writes it, then every timer by number, each once
    with a target it reaches and once with a software count; a timer proven
    by compiling alone with each of its divisors."""
    def cases_of(number):
        if number == '1' and mcu in ('attiny25', 'attiny45', 'attiny85'):
            return CASES_TINY85_TIMER1
        if number == '4' and mcu == 'atmega32u4':
            return CASES_32U4_TIMER4
        return CASES_8 if number in ('0', '2') else CASES_16

    runs = [(None, cases_of('1')[index % len(cases_of('1'))])] if '1' in timers else []
    for number, proof in timers.items():
        cases = cases_of(number)
        if proof == 'compiled':
            runs += [(number, case) for case in cases]
        else:
            runs.append((number, cases[(index + int(number)) % len(cases)]))
        runs.append((number, COUNTED))
    return runs


def check_part(cli, toolchain, index, mcu, timers, wave_proofs):
    """The failures of one part ({timer: proof}), in the order of its runs,
    and how many fragments were checked; avr-gcc, of toolchain, works in a
    folder of the part's own. wave_proofs is listed_waves()."""
    failures = [] if timers else [f'{mcu}: no timers listed']
    runs = part_runs(index, mcu, timers)
    with toolchain.workdir() as tmp:
        workdir = Path(tmp)
        texts, labels = [], []
        for timer, case in runs:
            text = fragment(cli, mcu, timer, case)
            label = f'{mcu} timer {timer or "(default)"} {" ".join(case)}'
            for fault in header_faults(toolchain, mcu, text):
                failures.append(f'{label}: header: {fault}')
            texts.append(text)
            labels.append(label)
        if texts and (errors := build(toolchain, mcu, texts, labels, workdir)) is not None:
            failures.append(f'{mcu}: avr-gcc:\n{errors}')
        waves = {}
        for timer, proof in timers.items():
            if mcu in UNMODELLED_PARTS:
                waves.update(wave_fragments(cli, mcu, timer))
                continue
            channels_of = COMPILED_WITH_WAVES.get(mcu, {}).get(timer)
            if proof == 'compiled' or channels_of is not None:
                with_waves = channels_of is not None
                timer_waves = {}
                asked = ('--proof', 'compiled') if mcu in PROOF_ASKED else ()
                for extra in [asked] + [('--pll',)] * ((mcu, timer) in PLL_TIMERS):
                    answered = set()
                    found = wave_fragments(cli, mcu, timer,
                                           COMPILED_WAVES if with_waves else WAVES, answered,
                                           extra)
                    if with_waves:
                        failures += answer_faults(mcu, timer, channels_of, answered, extra)
                    timer_waves.update(found)
                if timer_waves and not with_waves:
                    failures.append(f'{mcu} timer {timer}: a wave on a timer simavr does not run')
                for text, label in timer_waves.items():
                    failures += proof_faults(text, label, mcu, timer, wave_proofs)
                waves.update(timer_waves)
                continue
            timer_waves = wave_fragments(cli, mcu, timer)
            if not timer_waves and mcu not in NO_PINS.get(timer, ()):
                failures.append(f'{mcu} timer {timer}: no wave on any pin')
            waves.update(timer_waves)
        for text, label in waves.items():
            for fault in header_faults(toolchain, mcu, text, wants_vector=False):
                failures.append(f'{label}: header: {fault}')
        if waves and (errors := build(toolchain, mcu, list(waves), list(waves.values()),
                                      workdir, 'waves')) is not None:
            failures.append(f'{mcu} waves: avr-gcc:\n{errors}')
    return failures, len(runs) + len(waves)


def blind_check(cli, toolchain, mcu):
    """A failure when the checks cannot fail: the ATmega8 fragment does not
    build for mcu, whose header has no TIMSK (the ATmega328P's, and the
    ATmega328PB's in Debian 13), and its header does not confirm it."""
    wrong = fragment(cli, 'atmega8', None, CASES_16[3])
    with toolchain.workdir() as tmp:
        if (build(toolchain, mcu, [wrong], ['wrong'], Path(tmp)) is None or
                not header_faults(toolchain, mcu, wrong)):
            return [f'{mcu}: the ATmega8 (TIMSK) fragment passes; the check is blind']
    return []


def debian_13(trixie):
    """Debian 13's Toolchain, or None when it is not made."""
    if trixie is None or subprocess.run(['bash', trixie, 'check']).returncode != 0:
        return None
    root = subprocess.run(['bash', trixie, 'path'], capture_output=True, text=True,
                          check=True).stdout.strip()
    return Toolchain(Path(root))


def main():
    cli = sys.argv[1]
    trixie = sys.argv[2] if len(sys.argv) > 2 else None
    # The watchdog is tests/cli_clock_timers_test.py's.
    parts = [(mcu, {timer: proof for timer, proof in timers.items() if timer.isdigit()})
             for mcu, timers in listed_timers(cli).items()
             if all(timer.isdigit() or timer == 'wdt' for timer in timers)]
    # Debian 12's toolchain where its avr-libc has the part's header, else
    # Debian 13's.
    newer = [mcu for mcu, _ in parts if not io_headers(DEBIAN_12, mcu)]
    failures, checked = blind_check(cli, DEBIAN_12, 'atmega328p'), 0
    toolchain_of = dict.fromkeys((mcu for mcu, _ in parts), DEBIAN_12)
    if newer and (trixie_toolchain := debian_13(trixie)) is None:
        failures.append(f'FAIL: {" ".join(newer)}: no header in Debian 12\'s avr-libc, and the '
                        'Debian 13 AVR toolchain is not made; as root: '
                        f'bash {trixie or "scripts/lib/avr-trixie.sh"} ensure')
        parts = [(mcu, timers) for mcu, timers in parts if mcu not in newer]
    elif newer:
        toolchain_of.update(dict.fromkeys(newer, trixie_toolchain))
        failures += blind_check(cli, trixie_toolchain, newer[0])
    wave_proofs = listed_waves(cli)
    # map() gives the results in the order of the parts, and raises what a
    # part raised (kalvo-cli failing, avr-gcc missing) as a plain loop would.
    with ThreadPoolExecutor(max_workers=len(os.sched_getaffinity(0))) as pool:
        results = pool.map(
            lambda item: check_part(cli, toolchain_of[item[1][0]], item[0], *item[1],
                                    wave_proofs),
            enumerate(parts))
        for part_failures, part_checked in results:
            failures += part_failures
            checked += part_checked
    for failure in failures:
        print(failure)
    print(f'{len(parts)} parts, {checked} fragments checked, {len(failures)} failures')
    return 1 if failures or not parts else 0


if __name__ == '__main__':
    sys.exit(main())
