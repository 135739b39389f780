#!/usr/bin/env python3
"""Measurements of a signal in simavr 1.6, held to their proof claims.

For each classic part with input capture that simavr knows by name, and
each kind of measurement, kalvo-cli's fragment is built with the firmware
of capture_main.c, which reads the latest measurement again and again
through the fragment's own KalvoTicks() and its conversion. The probe
drives the capture pin with edges at known cycles and samples what the
firmware read: every interval must come out exactly (the divisor is 1, so
a tick is a cycle), and the conversion as this test works it out with
exact fractions, rounded to the nearest with a half up.

The 32-bit count is driven across the counter's wraps: a calibration run
reads the count the fragment kept at a known edge, which gives the cycle
the counter started at, and edges are then put a few cycles before and
after wraps, where the capture and the overflow race.

A fragment claims "simulated" exactly where its part and timer were so
measured.

Usage: capture_sim_test.py KALVO_CLI KALVO_AVR_CAPTURE_PROBE CAPTURE_MAIN_C
"""

import re
import subprocess
import sys
import tempfile
from fractions import Fraction
from pathlib import Path

SIMULATED = 'run in the simavr simulator'
# The simavr model each part runs on where simavr has none of its own: a
# sibling whose build of the same firmware is byte for byte the part's
# (checked), as the proof sweep runs them (tests/avr/proof_sweep_test.cpp).
SIBLING = {'atmega8a': 'atmega8', 'atmega16a': 'atmega16', 'atmega32a': 'atmega32',
           'atmega48a': 'atmega48', 'atmega88a': 'atmega88', 'atmega168a': 'atmega168',
           'atmega164a': 'atmega164p', 'atmega644pa': 'atmega644p', 'atmega640': 'atmega1280'}
# A sample comes this long after the edge that completes a measurement:
# simavr takes the capture's interrupt, then the firmware's loop reads it
# and converts it (a 64-bit division takes some thousands of cycles).
SETTLE = 12000

# (part, CLOCK, kind, range, extra options). Every classic capture input
# simavr runs, the 16- and 32-bit counts, both edges, a pulse each way.
CASES = [
    ('atmega328p', 16000000, 'period', '50Hz:20kHz', []),
    ('atmega328p', 16000000, 'freq', '1kHz:20kHz', []),
    ('atmega328p', 16000000, 'pulse', '1ms:2ms', []),
    ('atmega328p', 16000000, 'pulse', '1ms:2ms', ['--edge', 'falling']),
    ('atmega328p', 16000000, 'period', '10ms:40ms', ['--edge', 'falling', '--noise-canceller']),
    ('atmega328p', 16000000, 'pulse', '1ms:20ms', []),
    ('atmega8', 8000000, 'period', '1kHz:10kHz', []),
    ('atmega8', 8000000, 'period', '1Hz:10kHz', []),
    ('atmega16', 8000000, 'pulse', '100us:5ms', []),
    ('atmega32', 8000000, 'freq', '10Hz:1kHz', []),
    ('atmega48', 8000000, 'period', '1ms:100ms', []),
    ('atmega88', 8000000, 'pulse', '20us:2ms', []),
    ('atmega168', 8000000, 'freq', '100Hz:10kHz', []),
    ('atmega164p', 20000000, 'period', '1ms:100ms', []),
    ('atmega324p', 20000000, 'pulse', '10us:1ms', []),
    ('atmega644', 20000000, 'freq', '10Hz:10kHz', []),
    ('atmega1284p', 20000000, 'period', '50Hz:20kHz', []),
    ('atmega2560', 16000000, 'period', '50Hz:20kHz', ['--timer', '4']),
    ('atmega2560', 16000000, 'pulse', '1ms:2ms', ['--timer', '5']),
    ('attiny2313', 8000000, 'period', '1kHz:10kHz', []),
]
# Every other classic part with capture that simavr runs by name, once: a
# 32-bit period, the wraps raced.
CASES += [(mcu, 8000000, 'period', '50Hz:20kHz', extra) for mcu, extra in (
    [(mcu, []) for mcu in (
        'atmega8a atmega16a atmega32a atmega48a atmega48p atmega48pa atmega88a atmega88p '
        'atmega88pa atmega168a atmega168p atmega168pa atmega328 atmega164a atmega164pa '
        'atmega324a atmega324pa atmega644a atmega644p atmega644pa atmega1284 attiny2313a '
        'attiny4313').split()]
    + [(mcu, ['--timer', timer]) for mcu in ('atmega640', 'atmega1280') for timer in '45'])]
# simavr 1.6 runs these parts, but their capture unit captures nothing
# there: their fragments stay "compiled", and this test fails once simavr
# measures them, so that the claim can follow.
UNMODELLED = [(mcu, 8000000, 'period', '1Hz:1kHz', []) for mcu in (
    'attiny24 attiny24a attiny44 attiny44a attiny84 attiny84a').split()]


def cli_run(cli, mcu, clock, kind, span, extra):
    return subprocess.run([cli, '--lang', 'en', '--proof', 'compiled', '--mcu', mcu, '--capture',
                           kind, '--range', span, *extra, str(clock)],
                          capture_output=True, text=True, check=True).stdout


def header(text, pattern):
    found = re.search(pattern, text, re.MULTILINE)
    assert found, f'no line {pattern!r} in\n{text}'
    return found


def half_up(value):
    return (value.numerator * 2 + value.denominator) // (2 * value.denominator)


def converted(kind, ticks, clock, divisor):
    if ticks == 0:
        return 0
    if kind == 'freq':
        return half_up(Fraction(clock * 1000, divisor * ticks))
    return half_up(Fraction(ticks * divisor * 1000000, clock))


def build(work, mcu, kind, name):
    elf = Path(work) / name
    convert = 'KalvoMillihertz' if kind == 'freq' else 'KalvoMicroseconds'
    subprocess.run(['avr-gcc', f'-mmcu={mcu}', '-Os', '-Wall', '-Wextra', '-Werror',
                    f'-DKALVO_CONVERT={convert}', f'-I{work}', CAPTURE_MAIN, '-o', str(elf)],
                   check=True)
    image = Path(work) / (name + '.bin')
    subprocess.run(['avr-objcopy', '-O', 'binary', str(elf), str(image)], check=True)
    return elf, image.read_bytes()


class Firmware:
    def __init__(self, work, mcu, text, kind):
        self.mcu = SIBLING.get(mcu, mcu)
        Path(work, 'fragment.h').write_text(text)
        self.elf, image = build(work, mcu, kind, 'capture.elf')
        if self.mcu != mcu:
            _, sibling = build(work, self.mcu, kind, 'sibling.elf')
            assert image == sibling, f'{mcu}: its firmware is not {self.mcu}\'s'
        symbols = subprocess.run(['avr-nm', str(self.elf)], capture_output=True, text=True,
                                 check=True).stdout
        self.symbols = {name: int(address, 16) - 0x800000
                        for address, _, name in (line.split() for line in symbols.splitlines())
                        if name.startswith('kalvo')}

    def run(self, clock, pin, address, steps):
        """The samples (cycle, a, b), or None where simavr lacks the part."""
        run = subprocess.run([PROBE, str(self.elf), self.mcu, str(clock), pin[0], str(pin[1]),
                              str(address), *steps], capture_output=True, text=True)
        if run.returncode == 2 and 'has no part' in run.stderr:
            return None
        assert run.returncode == 0, run.stderr
        self.edges = {int(line.split()[1]): int(line.split()[2])
                      for line in run.stdout.splitlines() if line.startswith('EDGE')}
        return [tuple(int(v) for v in line.split()[1:])
                for line in run.stdout.splitlines() if line.startswith('SAMPLE')]


def edge_train(start, intervals, kind, falling):
    """Edges for each interval in turn, and the samples that read each: a
    period's edges of one kind with the other between; a pulse's start and
    end edges with a long rest between pulses."""
    active = 0 if falling else 1
    # The pin rests at the other level first, so that the first edge is one.
    steps, checks, at = [f'E:{start // 2}:{1 - active}'], [], start
    if kind == 'pulse':
        for width in intervals:
            steps += [f'E:{at}:{active}', f'E:{at + width}:{1 - active}']
            checks.append((at + width + SETTLE, at, at + width))
            at += width + SETTLE + 500
        return steps, checks
    steps.append(f'E:{at}:{active}')
    for i, interval in enumerate(intervals):
        steps.append(f'E:{at + interval // 2}:{1 - active}')
        begin = at
        at += interval
        steps.append(f'E:{at}:{active}')
        # Read during the next interval, which is long enough for it.
        if i + 1 < len(intervals) and intervals[i + 1] > SETTLE + 100:
            checks.append((at + SETTLE, begin, at))
    return steps, checks


def check_case(mcu, clock, kind, span, extra):
    text = cli_run(CLI, mcu, clock, kind, span, extra)
    divisor = int(header(text, r'Prescaler: (\d+)').group(1))
    assert divisor == 1, f'{mcu} {span}: a tick is not a cycle (prescaler {divisor})'
    port, bit = header(text, r'^//Measures: .* on ICP\d = P([A-L])(\d)').groups()
    extended = '//Count: 32 bits' in text
    slow = int(header(text, r'ticks at the slow end').string and
               re.search(r'Range: \S+: (\d+)', text).group(1))
    fast = int(re.search(r'at the slow end, (\d+) at the fast end', text).group(1))
    falling = '--edge' in extra
    with tempfile.TemporaryDirectory() as work:
        firmware = Firmware(work, mcu, text, kind)
        pin = (port, int(bit))
        intervals = [fast, 4 * SETTLE, slow, 3 * SETTLE, (fast + slow) // 2, 2 * SETTLE,
                     fast + 1, 5 * SETTLE]
        if extended:
            intervals += [65535, 65536, 65537, 3 * 65536 + 17, 70000]
        steps, checks = edge_train(200000, intervals, kind, falling)
        samples = firmware.run(clock, pin, firmware.symbols['kalvoSeen'],
                               steps + [f'S:{c}' for c, _, _ in checks])
        if samples is None:
            return None
        assert len(samples) == len(checks)
        for (cycle, ticks, value), (_, begin, end) in zip(samples, checks):
            interval = firmware.edges[end] - firmware.edges[begin]
            assert ticks == interval, f'{mcu} {kind} {span}: {ticks} ticks for {interval} at {cycle}'
            want = converted(kind, ticks, clock, divisor)
            assert value == want, f'{mcu} {kind} {span}: {value} for {ticks} ticks, not {want}'
        if extended and kind != 'pulse':
            check_wraps(firmware, clock, pin, falling)
    return text


def check_wraps(firmware, clock, pin, falling):
    """Edges a few cycles either side of the counter's wraps: the count
    kept at the first tells when the counter started."""
    active = 0 if falling else 1
    first = 300000
    steps = [f'E:{first // 2}:{1 - active}', f'E:{first}:{active}', f'S:{first + SETTLE}']
    kept = firmware.run(clock, pin, firmware.symbols['kalvoLastEdge'], steps)
    started = firmware.edges[first] - kept[0][1]
    steps, edges, at = [f'E:{first // 2}:{1 - active}', f'E:{first}:{active}'], [first], first
    for k, offset in enumerate(range(-6, 7)):
        wrap = started + ((at - started) // 65536 + 3 + k % 2) * 65536
        edge = wrap + offset
        steps += [f'E:{(at + edge) // 2}:{1 - active}', f'E:{edge}:{active}', f'S:{edge + SETTLE}']
        edges.append(edge)
        at = edge
    samples = firmware.run(clock, pin, firmware.symbols['kalvoSeen'], steps)
    assert len(samples) == len(edges) - 1
    for (cycle, ticks, _), before, edge in zip(samples, edges, edges[1:]):
        interval = firmware.edges[edge] - firmware.edges[before]
        assert ticks == interval, (
            f'{firmware.mcu}: {ticks} ticks, not {interval}, for an edge '
            f'{firmware.edges[edge] - started} cycles after the start')


def captures_nothing(mcu, clock, kind, span, extra):
    text = cli_run(CLI, mcu, clock, kind, span, extra)
    port, bit = header(text, r'^//Measures: .* on ICP\d = P([A-L])(\d)').groups()
    with tempfile.TemporaryDirectory() as work:
        firmware = Firmware(work, mcu, text, kind)
        steps, checks = edge_train(200000, [8000, 4 * SETTLE, 9000, 3 * SETTLE], kind, False)
        samples = firmware.run(clock, (port, int(bit)), firmware.symbols['kalvoSeen'],
                               steps + [f'S:{c}' for c, _, _ in checks])
    return samples is None or all(ticks == 0 for _, ticks, _ in samples)


def main():
    for case in UNMODELLED:
        assert captures_nothing(*case), f'{case[0]}: simavr measures it now: claim it'
        assert SIMULATED not in cli_run(CLI, *case), f'{case[0]} claims a simulation'
        mcu, clock, kind, span, extra = case
        only = subprocess.run([CLI, '--lang', 'en', '--proof', 'simulated', '--mcu', mcu,
                               '--capture', kind, '--range', span, *extra, str(clock)],
                              capture_output=True, text=True)
        assert only.returncode == 1 and 'compiling only' in only.stderr, (
            f'{mcu}: --proof simulated answered a measurement no simulator ran')
        print(f'{case[0]}: simavr captures nothing; claimed compiled')
    measured = set()
    for case in CASES:
        text = check_case(*case)
        mcu = case[0]
        if text is None:
            print(f'{mcu}: simavr has no model; the fragment must not claim simulated')
            text = cli_run(CLI, mcu, case[1], case[2], case[3], case[4])
            assert SIMULATED not in text, f'{mcu} claims a simulation that did not run'
            continue
        timer = header(text, r'^//Timer: (\S+)').group(1)
        measured.add((mcu, timer))
        print(f'{mcu} timer {timer} {case[2]} {case[3]} {" ".join(case[4])}: measured')
    # Every claim of "simulated" is one measured above, and every timer
    # measured above claims it.
    for mcu, clock, kind, span, extra in CASES:
        text = cli_run(CLI, mcu, clock, kind, span, extra)
        timer = header(text, r'^//Timer: (\S+)').group(1)
        claims = SIMULATED in text
        assert claims == ((mcu, timer) in measured), f'{mcu} timer {timer}: claim {claims}'
    print('ok')


if __name__ == '__main__':
    CLI, PROBE, CAPTURE_MAIN = sys.argv[1:4]
    main()
