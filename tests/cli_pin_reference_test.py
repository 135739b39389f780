#!/usr/bin/env python3
"""kalvo-cli's choice of timer, prescaler, TOP and duty for a wave asked on
a pin (--pin), held against a brute force over every timer whose output is
on that pin, with reference/wave_reference.py's shapes and prescalers (a
model that shares no code with core/) and a table of the pins written here
from the datasheets' pin descriptions:
- the ATmega328P: OC0A PD6, OC0B PD5, OC1A PB1, OC1B PB2, OC2A PB3, OC2B
  PD3;
- the ATmega2560: OC0A PB7 (beside OC1C), OC0B PG5, OC1A PB5, OC1B PB6,
  OC2A PB4, OC2B PH6, OC3A to OC3C PE3 to PE5, OC4A to OC4C PH3 to PH5, OC5A
  to OC5C PL3 to PL5.
Every pin, each wave mode and a few hundred seeded random frequencies and
duties: the smallest error wins, then the smaller prescaler, then the
part's order (--proof compiled tries every timer). A run agrees when
kalvo-cli refuses exactly where no timer on the pin has a setting, and
otherwise gives the model's timer, prescaler, TOP and duty.

Usage: cli_pin_reference_test.py KALVO_CLI
"""

import json
import random
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / 'reference'))
from wave_reference import (PARTS, Request, best_steps, duty_fields, duty_percent,  # noqa: E402
                            error, wanted_cycles)

PINS = {
    'atmega328p': {'PD6': {'0': 'A'}, 'PD5': {'0': 'B'}, 'PB1': {'1': 'A'}, 'PB2': {'1': 'B'},
                   'PB3': {'2': 'A'}, 'PD3': {'2': 'B'}},
    'atmega2560': {'PB7': {'0': 'A', '1': 'C'}, 'PG5': {'0': 'B'}, 'PB5': {'1': 'A'},
                   'PB6': {'1': 'B'}, 'PB4': {'2': 'A'}, 'PH6': {'2': 'B'},
                   'PE3': {'3': 'A'}, 'PE4': {'3': 'B'}, 'PE5': {'3': 'C'},
                   'PH3': {'4': 'A'}, 'PH4': {'4': 'B'}, 'PH5': {'4': 'C'},
                   'PL3': {'5': 'A'}, 'PL4': {'5': 'B'}, 'PL5': {'5': 'C'}},
}
CLOCK = 16000000
SEED = 20270103
RUNS = 300


def model(mcu, pin, request):
    """(timer, prescaler, top, duty fields) of the best setting on the pin,
    or None."""
    best = None
    for index, timer in enumerate(PARTS[mcu]):
        channel = PINS[mcu][pin].get(timer.option)
        shape = timer.shape(request.wave, channel) if channel else None
        if shape is None:
            continue
        wanted = wanted_cycles(request)
        for prescaler in timer.prescalers:
            steps = best_steps(shape, prescaler, wanted)
            if steps is None:
                continue
            key = (error(wanted, prescaler * shape.factor * steps), prescaler, index)
            if best is None or key < best[0]:
                best = (key, timer, shape, prescaler, steps)
    if best is None:
        return None
    _, timer, shape, prescaler, steps = best
    return (timer.name, prescaler, steps - shape.over_top,
            *duty_fields(shape, duty_percent(request), steps))


def cli(program, mcu, pin, request):
    args = [program, '--mcu', mcu, '--proof', 'compiled', '--pin', pin, '--json']
    args += ['--output', 'toggle'] if request.wave == 'toggle' else ['--pwm', request.wave,
                                                                    '--duty', request.duty]
    args += ['--freq', request.freq, str(CLOCK)]
    run = subprocess.run(args, capture_output=True, text=True)
    try:
        reply = json.loads(run.stdout)
    except ValueError:
        return f'exit {run.returncode}, no JSON: {(run.stdout + run.stderr).strip()[:200]}', args
    if run.returncode == 1 and 'error' in reply:
        return None, args
    if run.returncode != 0:
        return f'exit {run.returncode}: {run.stdout[:200]}', args
    return (reply['timer'], reply['prescaler'], reply['top'], reply['duty_value'],
            reply['duty_high_steps'], reply['duty_steps']), args


def main():
    program = sys.argv[1]
    rng = random.Random(SEED)
    questions = []
    for mcu, pins in PINS.items():
        for pin in pins:
            for wave in ('toggle', 'fast', 'phase'):
                questions.append((mcu, pin, Request(mcu, CLOCK, wave, freq='1kHz', duty='25')))
    for _ in range(RUNS):
        mcu = rng.choice(list(PINS))
        pin = rng.choice(list(PINS[mcu]))
        wave = rng.choice(('toggle', 'fast', 'phase'))
        freq = f'{10 ** rng.uniform(0, 6):.3f}Hz'
        duty = str(rng.choice((0, 1, 12.5, 25, 50, 99, 100, rng.randint(0, 100))))
        questions.append((mcu, pin, Request(mcu, CLOCK, wave, freq=freq, duty=duty)))
    failures, answered = [], 0
    for mcu, pin, request in questions:
        expected = model(mcu, pin, request)
        got, args = cli(program, mcu, pin, request)
        answered += expected is not None
        if got != expected:
            failures.append(f'{" ".join(args[1:])}\n  wanted {expected}, got {got}')
    for failure in failures[:20]:
        print('FAIL', failure)
    print(f'{len(questions)} questions on {sum(len(p) for p in PINS.values())} pins, '
          f'{answered} answered, {len(failures)} disagreements')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
