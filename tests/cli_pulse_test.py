#!/usr/bin/env python3
"""kalvo-cli's PWM asked for by its pulse (--pulse, --pulse-range), held
against a brute force written here: every prescaler of every timer tried,
every step count near the wanted one weighed exactly (Fractions), and the
choice between equal errors made by the rule the manual gives for a range
of pulses: the finest step of the duty on a pin the board brings out and a
timer that keeps millis(), then what the timer costs the board's core,
then the smaller prescaler, then the --timer any order.

The timers' TOP ranges and prescalers are the datasheets', as
reference/wave_reference.py writes them down apart from core/; the board
costs are docs/boards.md's table. Nothing is read from kalvo-cli to decide
what it must answer.

Two sets of command lines:
- a table worked by hand (the Uno servo of the manual, a Nano Every fast
  PWM whose finest step is TCA0's, which clocks millis(), so that TCB0
  stays the choice, phase-correct steps of twice the prescaler);
- a few hundred seeded random questions on the Uno, the Nano Every and the
  bare ATmega328P and ATmega2560, each frequency aimed at a random
  setting of a random timer, so that equal errors are common, with random
  pulses and ranges within the period.
Each must give the model's timer, prescaler and TOP, high steps, pulse
(pulse_s_text) and range (steps, step_us).

Usage: cli_pulse_test.py KALVO_CLI
"""

import json
import math
import random
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor
from fractions import Fraction
from pathlib import Path
from typing import NamedTuple

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / 'reference'))
from wave_reference import PARTS  # noqa: E402

SEED = 20270103
RANDOM_RUNS = 300
CLOCKS = (8000000, 12000000, 14745600, 16000000, 20000000)

# docs/boards.md: what each timer costs the sketch, 0 free, 1 a library
# (tone(), Servo), 2 PWM pins, 3 millis() or its clock; a pin the board
# does not bring out costs past all (4). Keyed by the timer's JSON name.
MILLIS, PWM, LIBRARY, OFF_BOARD = 3, 2, 1, 4
BOARDS = {
    'uno': ('atmega328p', {0: MILLIS, 1: PWM, 2: PWM}),
    # TCB2 and TCB3 drive pins the Nano Every does not bring out.
    'nano-every': ('atmega4809', {'TCA0': MILLIS, 'TCB0': PWM, 'TCB1': PWM,
                                  'TCB2': OFF_BOARD, 'TCB3': OFF_BOARD}),
    None: None,
}
BARE_PARTS = ('atmega328p', 'atmega2560')


class Question(NamedTuple):
    board: object
    mcu: str
    clock: int
    mode: str
    freq: str
    pulse: str
    pulse_range: object  # 'A:B' or None


class Setting(NamedTuple):
    timer: object
    prescaler: int
    top: int
    high: int
    pulse_s: str
    range_steps: object
    step_us: object


def decimal(text):
    """'1.5ms' -> Fraction(3, 2000) seconds; 'us', 'ms', 's' or ms by default."""
    for unit, scale in (('us', Fraction(1, 10 ** 6)), ('ms', Fraction(1, 1000)), ('s', 1)):
        if text.endswith(unit):
            return Fraction(text[:-len(unit)]) * scale
    return Fraction(text) / 1000


def hertz(text):
    """'40kHz' -> Fraction(40000)."""
    for unit, scale in (('MHz', 10 ** 6), ('kHz', 1000), ('Hz', 1)):
        if text.endswith(unit):
            return Fraction(text[:-len(unit)]) * scale
    return Fraction(text)


def rounded(value, decimals):
    """The exact decimal of value, rounded half up to `decimals` places."""
    scaled = math.floor(value * 10 ** decimals + Fraction(1, 2))
    whole, fraction = divmod(scaled, 10 ** decimals)
    return f'{whole}.{fraction:0{decimals}d}' if decimals else str(whole)


def trimmed(text):
    return text.rstrip('0').rstrip('.') if '.' in text else text


def timers_of(question):
    """The timers tried, in the --timer any order: a part simavr runs keeps
    to its simulated timers."""
    timers = [t for t in PARTS[question.mcu] if not t.named_only]
    if any(t.simulated for t in timers):
        timers = [t for t in timers if t.simulated]
    return timers


def nearest_steps(shape, prescaler, wanted):
    """The step count of one prescaler, by weighing every count around the
    wanted one (the error falls to it and rises after it, so no count
    further off can tie), or None where the nearest lies outside the
    timer's range or under half a step."""
    if shape.min_top == shape.max_top:
        return shape.min_steps
    exact = wanted / (prescaler * shape.factor)
    if exact < Fraction(1, 2):
        return None
    counts = range(max(1, math.floor(exact) - 3), math.ceil(exact) + 4)
    best = min(counts, key=lambda c: (abs(exact - c) / c, c))
    return best if shape.min_steps <= best <= shape.max_steps else None


def expected(question):
    """The setting kalvo-cli must choose and its pulse figures, or None."""
    costs = BOARDS[question.board][1] if question.board else {}
    wanted = Fraction(question.clock) / hertz(question.freq)
    candidates = []
    for index, timer in enumerate(timers_of(question)):
        shape = timer.shape(question.mode, None)
        if shape is None:
            continue
        for prescaler in timer.prescalers:
            steps = nearest_steps(shape, prescaler, wanted)
            if steps is None:
                continue
            cycles = prescaler * shape.factor * steps
            error = abs(wanted - cycles) / cycles
            cost = costs.get(timer.name, 0)
            step = prescaler * shape.factor
            if question.pulse_range:
                key = (error, cost == OFF_BOARD, cost == MILLIS, step, cost, prescaler, index)
            else:
                key = (error, cost, prescaler, index)
            candidates.append((key, timer, shape, prescaler, steps))
    if not candidates:
        return None
    _, timer, shape, prescaler, steps = min(candidates, key=lambda c: c[0])
    step = prescaler * shape.factor
    pulse_cycles = decimal(question.pulse) * question.clock
    high = min(math.floor(pulse_cycles / step + Fraction(1, 2)), steps)
    pulse_s = rounded(Fraction(high * step, question.clock), 9)
    range_steps = step_us = None
    if question.pulse_range:
        low, up = (decimal(end) * question.clock for end in question.pulse_range.split(':'))
        range_steps = max(math.floor(up / step) - math.ceil(low / step), 0)
        step_us = trimmed(rounded(Fraction(step * 10 ** 6, question.clock), 6))
    return Setting(timer.name, prescaler, steps - shape.over_top, high, pulse_s, range_steps,
                   step_us)


def command(question):
    args = ['--json', '--table-only', '--pwm', question.mode, '--freq', question.freq,
            '--pulse', question.pulse]
    args += ['--board', question.board] if question.board else ['--mcu', question.mcu]
    if question.pulse_range:
        args += ['--pulse-range', question.pulse_range]
    return args + [str(question.clock)]


def answered(cli, question):
    run = subprocess.run([cli, *command(question)], capture_output=True, text=True)
    if run.returncode != 0:
        return None, run.stdout + run.stderr
    # The decimals as written, not as a double reads them.
    answer = json.loads(run.stdout, parse_float=str)
    pulse_range = answer.get('pulse_range')
    return Setting(answer['timer'], answer['prescaler'], answer['top'],
                   answer['duty_high_steps'], answer['pulse_s_text'],
                   pulse_range['steps'] if pulse_range else None,
                   str(pulse_range['step_us']) if pulse_range else None), run.stdout


# Worked by hand from the datasheets' formulas.
FIXED = [
    # 20 ms = 320000 cycles: prescaler 8, ICR1 39999; 1.5 ms = 3000 steps of 0.5 us.
    (Question('uno', 'atmega328p', 16000000, 'fast', '50Hz', '1.5ms', '1ms:2ms'),
     Setting(1, 8, 39999, 3000, '0.001500000', 2000, '0.5')),
    # Phase-correct: 2 x 8 x 20000; a step is 16 cycles, 1 us.
    (Question('uno', 'atmega328p', 16000000, 'phase', '50Hz', '1.5ms', '1ms:2ms'),
     Setting(1, 8, 20000, 1500, '0.001500000', 1000, '1')),
    # 40 kHz = 400 cycles: TCB0 at /2 (TOP 199) and TCA0 at /1 (PER 399) are
    # exact; the board's cost takes TCB0, and so does a range: TCA0's finer
    # step (1/16 us) would stop millis(), which comes first. On the bare
    # part the finest step is TCA0's.
    (Question('nano-every', 'atmega4809', 16000000, 'fast', '40kHz', '10us', None),
     Setting('TCB0', 2, 199, 80, '0.000010000', None, None)),
    (Question('nano-every', 'atmega4809', 16000000, 'fast', '40kHz', '10us', '5us:20us'),
     Setting('TCB0', 2, 199, 80, '0.000010000', 120, '0.125')),
    (Question(None, 'atmega4809', 16000000, 'fast', '40kHz', '10us', '5us:20us'),
     Setting('TCA0', 1, 399, 160, '0.000010000', 240, '0.0625')),
    # 1.23456 ms = 19752.96 cycles, 2469.12 steps of 8: 2469 high, 19752
    # cycles; 1.2 us to 2.4 us holds the pulses of 3 and 4 steps, one step.
    (Question('uno', 'atmega328p', 16000000, 'fast', '50Hz', '1234.56us', '0.0012ms:0.0024ms'),
     Setting(1, 8, 39999, 2469, '0.001234500', 1, '0.5')),
]


def random_questions(rng):
    questions = []
    while len(questions) < RANDOM_RUNS:
        board = rng.choice(list(BOARDS))
        mcu = BOARDS[board][0] if board else rng.choice(BARE_PARTS)
        mode = rng.choice(('fast', 'phase'))
        clock = rng.choice(CLOCKS)
        # Aim at a setting of a random timer: CLOCK / (N x factor x steps),
        # written with up to six decimals of a hertz.
        timer = rng.choice(timers_of(Question(board, mcu, clock, mode, '', '', None)))
        shape = timer.shape(mode, None)
        if shape is None:
            continue
        steps = rng.randint(shape.min_steps, min(shape.max_steps, shape.min_steps + 2000))
        cycles = rng.choice(timer.prescalers) * shape.factor * steps
        freq = f'{rounded(Fraction(clock, cycles), 6)}Hz'
        period_us = Fraction(10 ** 6) / hertz(freq)
        pulse_us = period_us * Fraction(rng.randint(0, 10 ** 6), 10 ** 6)
        pulse = f'{rounded(pulse_us, 3)}us'
        if decimal(pulse) * hertz(freq) > 1:
            continue
        pulse_range = None
        if rng.random() < 0.8:
            ends = sorted(rng.sample(range(0, 10 ** 6 + 1), 2))
            low, up = (rounded(Fraction(math.floor(period_us * e / 1000), 1000), 3) + 'us'
                       for e in ends)
            if decimal(low) < decimal(up):
                pulse_range = f'{low}:{up}'
        questions.append(Question(board, mcu, clock, mode, freq, pulse, pulse_range))
    return questions


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    cli = sys.argv[1]
    rows = [(f'by hand: {q}', q, s) for q, s in FIXED]
    # The brute force holds to the hand-worked rows too.
    failures = [f'{name}: the model gives {expected(q)}' for name, q, s in rows
                if expected(q) != s]
    rows += [(f'random {i}: {q}', q, expected(q))
             for i, q in enumerate(random_questions(random.Random(SEED)))]
    with ThreadPoolExecutor(max_workers=4) as pool:
        results = list(pool.map(lambda row: answered(cli, row[1]), rows))
    answers = 0
    for (name, question, want), (got, output) in zip(rows, results):
        answers += got is not None
        if got != want:
            failures.append(f'{name}\n  kalvo-cli {" ".join(command(question))}\n'
                            f'  expected {want}\n  got      {got}\n  {output[:400]}')
    for failure in failures:
        print('FAIL', failure)
    print(f'{len(rows)} questions, {answers} answered, {len(failures)} failures')
    if answers < len(rows) * 3 // 4:
        print('FAIL too few answers: the random questions do not reach the planner')
        sys.exit(1)
    sys.exit(1 if failures else 0)


if __name__ == '__main__':
    main()
