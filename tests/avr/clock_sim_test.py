#!/usr/bin/env python3
"""The periodic clocks in simavr 1.6, held to their proof claims.

Timer2 (Timer0 of the ATmega64/128) from a 32.768 kHz crystal: simavr
models the asynchronous clock (AS2) itself, so on each part it knows the
handler's port write must come every N x (TOP + 1) / 32768 s, in system
cycles N x (TOP + 1) x CLOCK / 32768 (within a cycle where that is no whole
number), with N and TOP as the fragment prints them; the fragment claims
"simulated" (--proof compiled makes it say) exactly on the parts so
measured.

The watchdog's interrupt is measured too, and must stay unclaimed while
simavr takes only its first time-out (simavr 1.6: the first at 2K cycles of
128 kHz, none after, so the periodic interrupt is not what it runs).

Usage: clock_sim_test.py KALVO_CLI KALVO_AVR_PROBE IDLE_MAIN_C
"""

import re
import subprocess
import sys
import tempfile
from fractions import Fraction
from pathlib import Path

CLOCK = 1000000  # more than four times 32.768 kHz, and few cycles to run
ASYNC_TIMER = {mcu: '2' for mcu in (
    'atmega8 atmega8a atmega16 atmega16a atmega32 atmega32a atmega8535 atmega162 '
    'atmega48 atmega48a atmega48p atmega48pa atmega48pb atmega88 atmega88a atmega88p '
    'atmega88pa atmega88pb atmega168 atmega168a atmega168p atmega168pa atmega168pb '
    'atmega328 atmega328p atmega164a atmega164p atmega164pa atmega324a atmega324p '
    'atmega324pa atmega644 atmega644a atmega644p atmega644pa atmega1284 atmega1284p '
    'atmega640 atmega1280 atmega1281 atmega2560 atmega2561').split()}
ASYNC_TIMER.update({mcu: '0' for mcu in 'atmega64 atmega64a atmega128 atmega128a'.split()})
# N 1 TOP 255, N 8 TOP 40 (not a whole number of system cycles), N 128 TOP 255.
TARGETS = ['7.8125ms', '10ms', '1s']
SIMULATED = 'run in the simavr simulator'


def fragment(cli, mcu, timer, target, clock=('--timer-clock', 'tosc32k')):
    return subprocess.run([cli, '--lang', 'en', '--proof', 'compiled', '--mcu', mcu, '--timer',
                           timer, *clock, '--period', target, str(CLOCK)],
                          capture_output=True, text=True, check=True).stdout


def measured(probe, idle_main, mcu, text, writes, cycles):
    """The cycles between the handler's port writes, or None where simavr
    has no model of the part."""
    body = text[:text.rindex('\n}\n')] + '\n  PORTB^=_BV(PB0);\n}\n'
    with tempfile.TemporaryDirectory() as work:
        source = Path(work) / 'fragment.c'
        source.write_text('#include <avr/io.h>\n#include <avr/interrupt.h>\n' + body)
        elf = Path(work) / 'fragment.elf'
        subprocess.run(['avr-gcc', f'-mmcu={mcu}', '-Os', '-Wall', '-Wextra', '-Werror',
                        str(source), idle_main, '-o', str(elf)], check=True)
        run = subprocess.run([probe, str(elf), mcu, str(CLOCK), str(writes), str(cycles)],
                             capture_output=True, text=True)
    if run.returncode == 2 and 'has no part' in run.stderr:
        return None
    at = [int(c) for c in re.findall(r'^PORTB (\d+)$', run.stdout, re.MULTILINE)]
    return [b - a for a, b in zip(at, at[1:])]


def expected_cycles(text):
    prescaler = int(re.search(r'Prescaler: (\d+)', text).group(1))
    top = int(re.search(r'//CTC TOP: 0x([0-9A-F]+)', text).group(1), 16)
    return Fraction(prescaler * (top + 1) * CLOCK, 32768)


def main():
    cli, probe, idle_main = sys.argv[1:4]
    faults, simulated = [], []
    for mcu, timer in ASYNC_TIMER.items():
        runs = 0
        for target in TARGETS:
            text = fragment(cli, mcu, timer, target)
            expected = expected_cycles(text)
            gaps = measured(probe, idle_main, mcu, text, 5, int(6 * expected) + 100000)
            if gaps is None:
                break
            runs += 1
            if len(gaps) != 4 or any(abs(gap - expected) > 1 for gap in gaps) or \
                    abs(sum(gaps) - 4 * expected) > 1:
                faults.append(f'{mcu} --timer {timer} {target}: gaps {gaps}, expected '
                              f'{float(expected)} cycles')
        measured_all = runs == len(TARGETS)
        if measured_all:
            simulated.append(mcu)
        claims = SIMULATED in fragment(cli, mcu, timer, '1s')
        if claims != measured_all:
            faults.append(f'{mcu} Timer{timer} from the crystal: '
                          f'{"claims" if claims else "does not claim"} simavr, which '
                          f'{"ran" if measured_all else "did not run"} it')
    # The watchdog: simavr 1.6 takes its first time-out only.
    text = fragment(cli, 'atmega328p', 'wdt', '16ms', clock=())
    gaps = measured(probe, idle_main, 'atmega328p', text, 3, 20 * 2048 * CLOCK // 128000)
    periodic = gaps is not None and len(gaps) == 2
    if periodic or SIMULATED in text:
        faults.append(f'atmega328p wdt: simavr {"repeats" if periodic else "does not repeat"} '
                      f'its interrupt (gaps {gaps}); the claim says '
                      f'{"simulated" if SIMULATED in text else "compiled"}: make them agree')
    for fault in faults:
        print(fault)
    print(f'Timer2 from the crystal measured in simavr on {len(simulated)} parts: '
          f'{" ".join(simulated)}; {len(faults)} failures')
    return 1 if faults or not simulated else 0


if __name__ == '__main__':
    sys.exit(main())
