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
    """{mcu: [timer]} for the parts whose timers are all TCA and TCB."""
    return {mcu: list(timers) for mcu, timers in listed_timers(cli).items()
            if all(re.fullmatch(r'tc[ab]\d', timer) for timer in timers)}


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


def build_part(root, mcu, texts, labels):
    """avr-gcc's complaints about a part's fragments, built and linked as
    one program (fragment_program.py) inside the Debian 13 folder; None
    when it builds. A misspelled vector is avr-gcc's warning, so -Werror's
    error."""
    work = Path(tempfile.mkdtemp(prefix='kalvo-newer-', dir=root / 'tmp'))
    try:
        source, headers = write_program(work, texts)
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
    for timer in timers:
        for run in runs_of(timer):
            text, error = fragment(cli, mcu, timer, run)
            label = f'{mcu} {timer} {" ".join(run)}'
            if text is None:
                failures.append(f'{label}: kalvo-cli: {error}')
                continue
            failures += [f'{label}: {fault}' for fault in content_faults(timer, run, text)]
            texts.append(text)
            labels.append(label)
    if texts and (errors := build_part(root, mcu, texts, labels)) is not None:
        failures.append(f'{mcu}: avr-gcc:\n{errors}')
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
