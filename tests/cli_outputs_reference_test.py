#!/usr/bin/env python3
"""kalvo-cli's choice for several PWM outputs of one timer at once (a list
of duties in --duty, the channels in --channel or the pins in --pin), held
against a brute force over every timer and prescaler with
reference/wave_reference.py's shapes (a model that shares no code with
core/) and the datasheets' pins:
- the ATmega328P: OC1A PB1, OC1B PB2, OC2A PB3, OC2B PD3, OC0A PD6, OC0B
  PD5;
- the ATmega2560: OC1A to OC1C PB5 to PB7, OC3A to OC3C PE3 to PE5, OC4A to
  OC4C PH3 to PH5, OC5A to OC5C PL3 to PL5, OC2A PB4, OC2B PH6, OC0A PB7,
  OC0B PG5.
The outputs share one TOP and prescaler, so a timer serves them only where
every one has the same shape: a 16-bit timer's PWM keeps TOP in ICRn for
all of its channels, an 8-bit timer's variable TOP is OCRnA, so its
channel A (fixed at 0xFF) and channel B cannot be asked together. Without
a list of channels or pins, the timer's first channels (A, B, C) that share
channel A's shape. The smallest error wins, then the smaller prescaler,
then the part's order; each duty is rounded as one alone is. A run agrees
when kalvo-cli refuses exactly where no timer serves, and otherwise gives
the model's timer, prescaler, TOP and, for each output in the order asked,
its pin, compare value and high steps.

Usage: cli_outputs_reference_test.py KALVO_CLI
"""

import json
import random
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / 'reference'))
from wave_reference import (PARTS, best_steps, decimal_value, duty_fields,  # noqa: E402
                            error)

# (timer, channel) -> port pin.
PINS = {
    'atmega328p': {(1, 'A'): 'PB1', (1, 'B'): 'PB2', (2, 'A'): 'PB3', (2, 'B'): 'PD3',
                   (0, 'A'): 'PD6', (0, 'B'): 'PD5'},
    'atmega2560': {**{(1, c): f'PB{5 + i}' for i, c in enumerate('ABC')},
                   **{(3, c): f'PE{3 + i}' for i, c in enumerate('ABC')},
                   **{(4, c): f'PH{3 + i}' for i, c in enumerate('ABC')},
                   **{(5, c): f'PL{3 + i}' for i, c in enumerate('ABC')},
                   (2, 'A'): 'PB4', (2, 'B'): 'PH6', (0, 'A'): 'PB7', (0, 'B'): 'PG5'},
}
CLOCK = 16000000
SEED = 20270104
RUNS = 300


def outputs_of(mcu, timer, wave, count, channels, pins):
    """The channels of `timer` that serve the outputs asked, in order, with
    their shared shape; None where the timer cannot."""
    if pins is not None:
        by_pin = {pin: c for (t, c), pin in PINS[mcu].items() if t == timer.name}
        if any(pin not in by_pin for pin in pins):
            return None
        channels = [by_pin[pin] for pin in pins]
    if channels is None:
        first = timer.shape(wave, 'A')
        channels = [c for c in 'ABC' if (timer.name, c) in PINS[mcu]
                    and timer.shape(wave, c) is first][:count]
        if len(channels) < count:
            return None
    shapes = {timer.shape(wave, c) for c in channels}
    if None in shapes or len(shapes) != 1 or any((timer.name, c) not in PINS[mcu] for c in channels):
        return None
    return channels, shapes.pop()


def model(mcu, wave, freq, duties, timer_option, channels, pins):
    wanted = CLOCK / decimal_value(freq, {'Hz': 1})
    best = None
    for index, timer in enumerate(PARTS[mcu]):
        if timer_option is not None and timer.option != timer_option:
            continue
        served = outputs_of(mcu, timer, wave, len(duties), channels, pins)
        if served is None:
            continue
        chosen_channels, shape = served
        for prescaler in timer.prescalers:
            steps = best_steps(shape, prescaler, wanted)
            if steps is None:
                continue
            key = (error(wanted, prescaler * shape.factor * steps), prescaler, index)
            if best is None or key < best[0]:
                best = (key, timer, shape, prescaler, steps, chosen_channels)
    if best is None:
        return None
    _, timer, shape, prescaler, steps, chosen_channels = best
    outputs = []
    for channel, duty in zip(chosen_channels, duties):
        value, high, _ = duty_fields(shape, decimal_value(duty, {'': 1}), steps)
        outputs.append((channel, PINS[mcu][(timer.name, channel)], value, high))
    return timer.name, prescaler, steps - shape.over_top, tuple(outputs)


def cli(program, mcu, wave, freq, duties, timer, channels, pins):
    args = [program, '--mcu', mcu, '--pwm', wave, '--freq', freq, '--duty', ','.join(duties),
            '--json']
    if timer is not None:
        args += ['--timer', timer]
    if channels is not None:
        args += ['--channel', ','.join(channels)]
    if pins is not None:
        args += ['--pin', ','.join(pins)]
    args.append(str(CLOCK))
    run = subprocess.run(args, capture_output=True, text=True)
    try:
        reply = json.loads(run.stdout)
    except ValueError:
        return f'exit {run.returncode}, no JSON: {(run.stdout + run.stderr).strip()[:200]}', args
    if run.returncode == 1 and 'error' in reply:
        return None, args
    if run.returncode != 0:
        return f'exit {run.returncode}: {run.stdout[:200]}', args
    outputs = tuple((o['channel'], o['pin'], o['compare'], o['duty_high_steps'])
                    for o in reply['channels'])
    return (reply['timer'], reply['prescaler'], reply['top'], outputs), args


def main():
    program = sys.argv[1]
    rng = random.Random(SEED)
    # Worked by hand: ICR1 639, OCR1A 159, OCR1B 479.
    questions = [('atmega328p', 'fast', '25000Hz', ['25', '75'], '1', None, None)]
    for _ in range(RUNS):
        mcu = rng.choice(list(PINS))
        wave = rng.choice(('fast', 'phase'))
        freq = f'{10 ** rng.uniform(0, 6):.3f}Hz'
        timer = rng.choice([None] + [t.option for t in PARTS[mcu]])
        letters = sorted({c for t, c in PINS[mcu] if timer is None or str(t) == timer})
        count = rng.randint(2, len(letters))
        duties = [str(rng.choice((0, 1, 12.5, 50, 99, 100, rng.randint(0, 100))))
                  for _ in range(count)]
        how = rng.choice(('first', 'channels', 'pins'))
        channels = rng.sample(letters, count) if how == 'channels' else None
        pins = None
        if how == 'pins':
            # The pins of one timer, in a random order, so that no usage
            # error (pins of different timers) is asked.
            owner = int(timer) if timer is not None else rng.choice(
                sorted({t for t, _ in PINS[mcu]}))
            own = [pin for (t, _), pin in PINS[mcu].items() if t == owner]
            if len(own) < count:
                continue
            pins = rng.sample(own, count)
        questions.append((mcu, wave, freq, duties, timer, channels, pins))
    failures, answered = [], 0
    for question in questions:
        expected = model(*question)
        got, args = cli(program, *question)
        answered += expected is not None
        if got != expected:
            failures.append(f'{" ".join(args[1:])}\n  wanted {expected}, got {got}')
    for failure in failures[:20]:
        print('FAIL', failure)
    print(f'{len(questions)} questions, {answered} answered, {len(failures)} disagreements')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
