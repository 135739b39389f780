#!/usr/bin/env python3
"""kalvo-cli's choice for a measurement, held to a model written apart.

The model knows each part's capture inputs from the datasheets and headers
(a table below, not the core's), each design's divisors and counts, and
the rule: per input the smallest divisor with which the slow end's ticks
(the ceiling: an edge anywhere in a tick) fit the count, 16 bits or, on a
classic timer, 32 with the overflow interrupt, while the fast end lasts at
least the handler's cycles (64 for a 16-bit difference or a TCB, 128 with
the 32-bit count); between inputs the finer tick, then the count without
the overflow interrupt, then the earlier input. Random ranges of every
kind are asked of kalvo-cli --json; the timer, prescaler, count, ticks at
both ends and the longest interval must agree, and a range the model finds
no setting for must be refused naming the same end.

Usage: cli_capture_reference_test.py KALVO_CLI
"""

import json
import random
import subprocess
import sys
from fractions import Fraction

CLASSIC = [1, 8, 64, 256, 1024]
# part: (pin asked or None, [(timer key, divisors, extendable)])
PARTS = {
    'atmega328p': (None, [('1', CLASSIC, True)]),
    'atmega8': (None, [('1', CLASSIC, True)]),
    'atmega328pb': (None, [('1', CLASSIC, True), ('3', CLASSIC, True), ('4', CLASSIC, True)]),
    'atmega2560': (None, [('4', CLASSIC, True), ('5', CLASSIC, True)]),
    'attiny84': (None, [('1', CLASSIC, True)]),
    # A TCB: CLK_PER or CLK_PER / 2; the tinyAVR 0/1 errata allow CLK_PER only.
    'atmega4809': ('PA2', [(f'TCB{n}', [1, 2], False) for n in range(4)]),
    'attiny1614': ('PA5', [('TCB0', [1], False), ('TCB1', [1], False)]),
    'avr128da48': ('PA2', [(f'TCB{n}', [1, 2], False) for n in range(4)]),
}
UNITS = {'s': 1, 'ms': Fraction(1, 1000), 'us': Fraction(1, 1000000),
         'Hz': 1, 'kHz': 1000, 'MHz': 1000000}


def cycles(text, clock):
    """An end of a range in system cycles: clock x seconds, or clock / Hz."""
    for unit in sorted(UNITS, key=len, reverse=True):
        if text.endswith(unit):
            value = Fraction(text[:-len(unit)]) * UNITS[unit]
            return clock / value if 'Hz' in unit else clock * value
    raise ValueError(text)


def model(mcu, clock, kind, first, second):
    _, inputs = PARTS[mcu]
    a, b = cycles(first, clock), cycles(second, clock)
    fast, slow = min(a, b), max(a, b)
    best, fast_reached, slow_reached = None, False, False
    for order, (timer, divisors, extendable) in enumerate(inputs):
        for divisor in divisors:
            found = None
            for extended in ([False, True] if extendable else [False]):
                handler = 128 if extended else 64
                most = (1 << 32) - 1 if extended else (1 << 16) - 1
                ticks = -(-slow.numerator // (slow.denominator * divisor))
                fast_reached |= fast >= handler
                slow_reached |= ticks <= most
                if fast >= handler and ticks <= most:
                    found = (divisor, extended, order, timer, most)
                    break
            if found:
                if best is None or found[:3] < best[:3]:
                    best = found
                break
    if best is None:
        return {'end': 'fast' if not fast_reached else 'slow' if not slow_reached else 'both'}
    divisor, extended, _, timer, most = best
    return {'timer': timer, 'prescaler': divisor, 'count_bits': 32 if extended else 16,
            'fast': fast / divisor, 'slow': slow / divisor,
            'longest': Fraction(most * divisor, clock)}


def rounded(value, decimals):
    scaled = value * 10 ** decimals
    return (scaled.numerator * 2 + scaled.denominator) // (2 * scaled.denominator)


def asked(cli, mcu, clock, kind, first, second):
    pin, _ = PARTS[mcu]
    run = subprocess.run([cli, '--json', '--lang', 'en', '--mcu', mcu, '--capture', kind,
                          '--range', f'{first}:{second}', *(['--pin', pin] if pin else []),
                          str(clock)], capture_output=True, text=True)
    return run.returncode, json.loads(run.stdout)


def random_range(rng, kind, clock):
    """Two ends around what the timers measure: a fast end of some tens to
    some tens of thousands of cycles (the handlers' 64 and 128 among them),
    a slow end up to 10^5 times longer, written in the units a user would."""
    fast = 10 ** rng.uniform(1.5, 4.5)
    slow = fast * 10 ** rng.uniform(0, 5)
    if kind == 'freq' or (kind == 'period' and rng.random() < 0.5):
        return [f'{clock / c:.3f}'.rstrip('0').rstrip('.') + 'Hz'
                for c in (slow, fast)]
    return [f'{c / clock * 1e6:.3f}'.rstrip('0').rstrip('.') + 'us' for c in (fast, slow)]


def value(end):
    for unit in sorted(UNITS, key=len, reverse=True):
        if end.endswith(unit):
            return Fraction(end[:-len(unit)]) * UNITS[unit]
    raise ValueError(end)


def main():
    cli = sys.argv[1]
    rng = random.Random(41)
    failures, answered, refused = [], 0, 0
    for _ in range(400):
        mcu = rng.choice(sorted(PARTS))
        clock = rng.choice([1000000, 8000000, 16000000, 20000000, 24000000])
        kind = rng.choice(['period', 'freq', 'pulse'])
        first, second = random_range(rng, kind, clock)
        if value(first) == 0 or value(first) > value(second):
            continue
        want = model(mcu, clock, kind, first, second)
        status, got = asked(cli, mcu, clock, kind, first, second)
        label = f'{mcu} {clock} {kind} {first}:{second}'
        if 'end' in want:
            refused += 1
            text = got.get('error', {}).get('text', '')
            words = {'fast': "fast end cannot", 'slow': "slow end cannot", 'both': 'in one setting'}
            if status != 1 or words[want['end']] not in text:
                failures.append(f'{label}: the model finds no setting ({want["end"]}), kalvo-cli: {got}')
            continue
        answered += 1
        if status != 0:
            failures.append(f'{label}: the model takes {want}, kalvo-cli: {got}')
            continue
        checks = [
            (str(got['timer']), want['timer']),
            (got['prescaler'], want['prescaler']),
            (got['count_bits'], want['count_bits']),
            (got['fast_end_ticks_text'].replace('.', ''), str(rounded(want['fast'], 3))),
            (got['slow_end_ticks_text'].replace('.', ''), str(rounded(want['slow'], 3))),
            (got['longest_s_text'].replace('.', ''), str(rounded(want['longest'], 9))),
        ]
        for have, should in checks:
            if str(have).lstrip('0') != str(should).lstrip('0'):
                failures.append(f'{label}: {have} where the model has {should}')
    for failure in failures[:20]:
        print(failure)
    print(f'{answered} answered, {refused} refused, {len(failures)} disagreements')
    # The draw must reach both sides of the rule.
    return 1 if failures or answered < 100 or refused < 20 else 0


if __name__ == '__main__':
    sys.exit(main())
