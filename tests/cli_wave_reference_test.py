#!/usr/bin/env python3
"""kalvo-cli's choice of timer, prescaler, TOP and duty for a wave on a pin,
held against reference/wave_reference.py, a second model that tries every
count exactly (Fractions) and shares no code with core/.

Three sets of command lines:
- a table of targets worked by hand, each with its answer or its refusal;
  the model is held to the same rows, so that it cannot drift with the CLI;
- the ends of every TOP range, for every timer of each part and every wave
  it offers: an exact TOP of minTop and maxTop (must be answered there),
  maxTop + 1 (must move to the next prescaler, or be refused at the last),
  and the targets either side of the point where one step under minTop
  becomes the nearer count, at the first and the last prescaler;
- a few hundred seeded random targets, most aimed near a setting of a
  random timer and prescaler, written as --freq or --period in each unit
  and with up to nine digits after the point, with random duties, named
  timers and channels, some of which the timer lacks.
A run agrees when the CLI refuses (exit 1, a JSON error) exactly where the
model finds no setting, and otherwise gives the model's prescaler, TOP,
duty value, high steps and step count, and its timer where none was named.

Three groups, all run by default: the classic parts (ATmega328P,
ATmega2560, ATmega32U4 with its Timer4, and ATmega328PB with its Timer3
and Timer4), the newer parts' TCA and TCB
(ATmega4809, ATmega4808, AVR128DA64, ATtiny3227), and Timer1 of the
ATtiny85 and ATtiny45, from the system clock and from the PLL (--pll);
--only classic, --only new or --only tiny runs one.

Usage: cli_wave_reference_test.py KALVO_CLI [--only classic|new|tiny]
"""

import json
import math
import random
import shlex
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor
from fractions import Fraction
from pathlib import Path
from typing import NamedTuple

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / 'reference'))
from wave_reference import PARTS, PLL_HZ, WAVES, Answer, Request, choose  # noqa: E402

GROUPS = {'classic': ('atmega328p', 'atmega2560', 'atmega32u4', 'atmega328pb'),
          'new': ('atmega4809', 'atmega4808', 'avr128da64'),
          'tiny': ('attiny85', 'attiny45')}
SEED = 20261216
RANDOM_RUNS = 200  # per group
# Crystal and RC clocks people build with, and round ones.
CLOCKS = (1000000, 1843200, 3686400, 4000000, 7372800, 8000000, 10000000, 11059200, 12000000,
          14745600, 16000000, 18432000, 20000000, 24000000)
# A clock of 1 MHz makes a period in µs the wanted count of cycles, and
# three digits after the point write any thousandth of a cycle exactly.
EDGE_CLOCK = 1000000
REFUSED = 'refused'
R = Request
A = Answer


class Row(NamedTuple):
    name: str
    group: str
    request: Request
    expected: object  # an Answer, REFUSED, or None where the model decides


# Worked by hand from the period formulas, not read from either program.
FIXED = [
    Row('Uno fan PWM, 640 steps at /1', 'classic',
        R('atmega328p', 16000000, 'fast', freq='25kHz', duty='25'), A(1, 1, 639, 159, 160, 640)),
    Row('38 kHz: 211 steps (-2245 ppm) beat 210 (+2506 ppm)', 'classic',
        R('atmega328p', 16000000, 'toggle', freq='38kHz'), A(1, 1, 210, None, None, None)),
    Row('24/7 cycles ties 3 steps with 4; the tie takes 3, under TOP 3', 'classic',
        R('atmega328p', 24000000, 'fast', freq='7MHz', timer='1'), REFUSED),
    Row('3.429 cycles: 4 steps are nearer than 3', 'classic',
        R('atmega328p', 1000000, 'fast', period='3.429us', timer='1'), A(1, 1, 3, 1, 2, 4)),
    Row('phase: 4.8 cycles ties TOP 2 with TOP 3 and is refused', 'classic',
        R('atmega328p', 4800000, 'phase', freq='1MHz', timer='1'), REFUSED),
    Row('square wave of half a step: TOP 0', 'classic',
        R('atmega328p', 1000000, 'toggle', period='1us', timer='1'),
        A(1, 1, 0, None, None, None)),
    Row('square wave under half a step is refused', 'classic',
        R('atmega328p', 1000000, 'toggle', period='0.999us', timer='1'), REFUSED),
    Row('Timer2 on OC2B, 61 Hz: 256.1 steps at /1024', 'classic',
        R('atmega328p', 16000000, 'fast', freq='61Hz', timer='2'), A(2, 1024, 255, 127, 128, 256)),
    Row('Timer2 on OC2B, 60 Hz: 260.4 steps at /1024, past TOP 255', 'classic',
        R('atmega328p', 16000000, 'fast', freq='60Hz', timer='2'), REFUSED),
    Row('OCnA PWM of an 8-bit timer is 0xFF at any error; Timer2 before Timer0', 'classic',
        R('atmega328p', 16000000, 'fast', freq='0.1Hz', channel='A'),
        A(2, 1024, 255, 127, 128, 256)),
    Row('duty 0 holds the pin low, OCR1A 0', 'classic',
        R('atmega328p', 16000000, 'fast', freq='1kHz', duty='0'), A(1, 1, 15999, 0, 0, 16000)),
    Row('fast duty 12.5 % of 4 steps is half a step, up to 1', 'classic',
        R('atmega328p', 16000000, 'fast', freq='4MHz', duty='12.5'), A(1, 1, 3, 0, 1, 4)),
    Row('phase duty 12.5 % of 4 steps is half a step, up to 1', 'classic',
        R('atmega328p', 16000000, 'phase', freq='2MHz', duty='12.5%'), A(1, 1, 4, 1, 1, 4)),
    Row('Timers 1, 3, 4, 5 all exact: Timer1', 'classic',
        R('atmega2560', 16000000, 'toggle', freq='1kHz'), A(1, 1, 7999, None, None, None)),
    Row('OC1C on the ATmega2560', 'classic',
        R('atmega2560', 16000000, 'fast', freq='1kHz', channel='C', duty='75'),
        A(1, 1, 15999, 11999, 12000, 16000)),
    Row('328PB Timer3 fan PWM, 640 steps at /1: ICR3 639, OCR3A 159', 'classic',
        R('atmega328pb', 16000000, 'fast', freq='25kHz', duty='25', timer='3'),
        A(3, 1, 639, 159, 160, 640)),
    Row('328PB Timer4 on OC4B, phase: 1 kHz = 2 x 1 x 8000 steps, 30 % is 2400 high',
        'classic',
        R('atmega328pb', 16000000, 'phase', freq='1kHz', duty='30', timer='4', channel='B'),
        A(4, 1, 8000, 2400, 2400, 8000)),
    Row('no OC3C on the ATmega328PB', 'classic',
        R('atmega328pb', 16000000, 'fast', freq='1kHz', timer='3', channel='C'), REFUSED),
    Row('328PB, no simulated timer: any timer tries all; Timers 1, 3, 4 exact, Timer1',
        'classic', R('atmega328pb', 16000000, 'toggle', freq='1kHz'),
        A(1, 1, 7999, None, None, None)),
    Row('no OCnC on the ATmega328P', 'classic',
        R('atmega328p', 16000000, 'fast', freq='1kHz', channel='C'), REFUSED),
    Row('a square wave on OC3B: TOP in OCR3A, OCR3B = TOP, 16000 cycles = 2 x 8000', 'classic',
        R('atmega2560', 16000000, 'toggle', freq='1kHz', timer='3', channel='B'),
        A(3, 1, 7999, None, None, None)),
    Row('the Uno\'s D3: OC2B toggling at OCR2B = OCR2A = 210, 38 kHz is 421.05 cycles', 'classic',
        R('atmega328p', 16000000, 'toggle', freq='38kHz', timer='2', channel='B'),
        A(2, 1, 210, None, None, None)),
    Row('Timer1 fast, 65537 cycles: 8192.1 steps at /8', 'classic',
        R('atmega328p', 1000000, 'fast', period='65537us', timer='1'),
        A(1, 8, 8191, 4095, 4096, 8192)),
    Row('Timer1 fast, 65536.5 steps at /1024: 65537 is nearer, refused', 'classic',
        R('atmega328p', 1000000, 'fast', period='67109376us', timer='1'), REFUSED),
    Row('Leonardo fan PWM on Timer4, 640 steps at /1: OCR4C 639', 'classic',
        R('atmega32u4', 16000000, 'fast', freq='25kHz', duty='25', timer='4'),
        A(4, 1, 639, 159, 160, 640)),
    Row('Timer4 square wave, 1 kHz: 16000 cycles = 2 x 8 x 1000 steps', 'classic',
        R('atmega32u4', 16000000, 'toggle', freq='1kHz', timer='4'),
        A(4, 8, 999, None, None, None)),
    Row('OC4D at 100 %: 16000 cycles = 16 x 1000 steps, OCR4D = OCR4C', 'classic',
        R('atmega32u4', 16000000, 'fast', freq='1kHz', timer='4', channel='D', duty='100'),
        A(4, 16, 999, 999, 1000, 1000)),
    Row('OC4B at 0 %: OCR4B 0, the pin held low', 'classic',
        R('atmega32u4', 16000000, 'fast', freq='1kHz', timer='4', channel='B', duty='0'),
        A(4, 16, 999, 0, 0, 1000)),
    Row('Timer4 square wave of 4 steps, the least OCR4C 3', 'classic',
        R('atmega32u4', 1000000, 'toggle', period='8us', timer='4'),
        A(4, 1, 3, None, None, None)),
    Row('Timer4 square wave of 3 steps needs OCR4C 2, read as 3: refused', 'classic',
        R('atmega32u4', 1000000, 'toggle', period='6us', timer='4'), REFUSED),
    Row('Timer4 fast PWM of 1024 steps at /16384', 'classic',
        R('atmega32u4', 16000000, 'fast', period='1.048576s', timer='4'),
        A(4, 16384, 1023, 511, 512, 1024)),
    Row('Timer4 dual slope, 38 kHz: 421.05 cycles, 211 steps each way at /1', 'classic',
        R('atmega32u4', 16000000, 'phase', freq='38kHz', duty='30', timer='4'),
        A(4, 1, 211, 63, 63, 211)),
    Row('Timer4 dual slope, 1 kHz: 16000 cycles = 2 x 8 x 1000 steps, OCR4C 1000', 'classic',
        R('atmega32u4', 16000000, 'phase', freq='1kHz', timer='4'),
        A(4, 8, 1000, 500, 500, 1000)),
    Row('OC4D dual slope at 100 %: OCR4D = OCR4C', 'classic',
        R('atmega32u4', 16000000, 'phase', freq='1kHz', timer='4', channel='D', duty='100'),
        A(4, 8, 1000, 1000, 1000, 1000)),
    Row('OC4B dual slope at 0 %: OCR4B 0, the steady low', 'classic',
        R('atmega32u4', 16000000, 'phase', freq='1kHz', timer='4', channel='B', duty='0'),
        A(4, 8, 1000, 0, 0, 1000)),
    Row('Timer4 dual slope of 6 cycles, the least OCR4C 3; 1.5 steps high round up', 'classic',
        R('atmega32u4', 1000000, 'phase', period='6us', timer='4'), A(4, 1, 3, 2, 2, 3)),
    Row('Timer4 dual slope of 4 cycles needs OCR4C 2, read as 3: refused', 'classic',
        R('atmega32u4', 1000000, 'phase', period='4us', timer='4'), REFUSED),
    Row('Timer4 dual slope at /16384 and OCR4C 1023: 2 x 16384 x 1023 cycles', 'classic',
        R('atmega32u4', 16000000, 'phase', period='2.095104s', timer='4'),
        A(4, 16384, 1023, 512, 512, 1023)),
    Row('Timer4 dual slope one step past OCR4C 1023 at /16384: refused', 'classic',
        R('atmega32u4', 16000000, 'phase', period='2.097152s', timer='4'), REFUSED),
    Row('OC4D dual slope with the compiled timers too: only Timer4 has OC4D', 'classic',
        R('atmega32u4', 16000000, 'phase', freq='38kHz', duty='30', channel='D',
          proof='compiled'), A(4, 1, 211, 63, 63, 211)),
    Row('Timer1 and Timer4 dual slope tie at /1 and TOP 211: Timer1 comes first', 'classic',
        R('atmega32u4', 16000000, 'phase', freq='38kHz', proof='compiled'),
        A(1, 1, 211, 106, 106, 211)),
    Row('Timer4 square wave only on OC4A', 'classic',
        R('atmega32u4', 16000000, 'toggle', freq='1kHz', timer='4', channel='D'), REFUSED),
    Row('OC4D with no timer named: no timer simavr runs has it', 'classic',
        R('atmega32u4', 16000000, 'fast', freq='25kHz', channel='D'), REFUSED),
    Row('OC4D with the compiled timers too: Timer4', 'classic',
        R('atmega32u4', 16000000, 'fast', freq='25kHz', channel='D', proof='compiled'),
        A(4, 1, 639, 319, 320, 640)),
    Row('Timer1 and Timer4 tie at /1 and TOP 639: Timer1 comes first', 'classic',
        R('atmega32u4', 16000000, 'fast', freq='25kHz', proof='compiled'),
        A(1, 1, 639, 319, 320, 640)),
    Row('TCA0 fan PWM, 640 steps at /1', 'new',
        R('atmega4809', 16000000, 'fast', freq='25kHz', duty='25', timer='tca0'),
        A('TCA0', 1, 639, 160, 160, 640)),
    Row('TCB0 38 kHz: 421.05 cycles, 211 steps at /2', 'new',
        R('atmega4809', 16000000, 'fast', freq='38kHz', duty='30', timer='tcb0'),
        A('TCB0', 2, 210, 63, 63, 211)),
    Row('38 kHz on any timer: TCA0 421 steps at /1 (+125 ppm)', 'new',
        R('atmega4809', 16000000, 'fast', freq='38kHz', duty='30'),
        A('TCA0', 1, 420, 126, 126, 421)),
    Row('TCA single slope at PER 65534, 32767.5 steps high round up', 'new',
        R('atmega4809', 13107000, 'fast', freq='200Hz', timer='tca0'),
        A('TCA0', 1, 65534, 32768, 32768, 65535)),
    Row('TCA single slope at 65536 steps moves to /2', 'new',
        R('atmega4809', 16000000, 'fast', freq='244.140625Hz', timer='tca0'),
        A('TCA0', 2, 32767, 16384, 16384, 32768)),
    Row('TCA square wave at CMP0 65535', 'new',
        R('atmega4809', 16000000, 'toggle', freq='122.0703125Hz', timer='tca0'),
        A('TCA0', 1, 65535, None, None, None)),
    Row('TCA square wave at CMP0 0', 'new',
        R('atmega4809', 16000000, 'toggle', freq='8MHz', timer='tca0'),
        A('TCA0', 1, 0, None, None, None)),
    Row('TCA square wave only on WO0', 'new',
        R('atmega4809', 16000000, 'toggle', freq='1kHz', timer='tca0', channel='1'), REFUSED),
    Row('TCA dual slope at PER 65535 and /1024, 100 %', 'new',
        R('atmega4809', 1000000, 'phase', period='134.21568s', timer='tca0', duty='100'),
        A('TCA0', 1024, 65535, 65535, 65535, 65535)),
    Row('TCA dual slope one step past PER 65535 at /1024', 'new',
        R('atmega4809', 1000000, 'phase', period='134.217728s', timer='tca0'), REFUSED),
    Row('the same with no timer named: TCB has no dual slope', 'new',
        R('atmega4809', 1000000, 'phase', period='134.217728s'), REFUSED),
    Row('TCA single slope at 24/7 cycles: the tie takes 3 steps, under PER 3', 'new',
        R('atmega4809', 24000000, 'fast', freq='7MHz', timer='tca0'), REFUSED),
    Row('TCA single slope at 3.429 cycles: PER 3', 'new',
        R('atmega4809', 1000000, 'fast', period='3.429us', timer='tca0'),
        A('TCA0', 1, 3, 2, 2, 4)),
    Row('TCB square wave of 2 steps, CCMPL 1', 'new',
        R('atmega4809', 16000000, 'toggle', freq='8MHz', timer='tcb0'),
        A('TCB0', 1, 1, 1, 1, 2)),
    Row('TCB square wave under 4/3 cycles: 1 step is nearer, under CCMPL 1', 'new',
        R('atmega4809', 1000000, 'toggle', period='1.333us', timer='tcb0'), REFUSED),
    Row('TCB square wave over 4/3 cycles: 2 steps', 'new',
        R('atmega4809', 1000000, 'toggle', period='1.334us', timer='tcb0'),
        A('TCB0', 1, 1, 1, 1, 2)),
    Row('TCB square wave of 255 steps is high for 128; TCA0 is 1/256 off', 'new',
        R('atmega4809', 1000000, 'toggle', period='255us'), A('TCB0', 1, 254, 128, 128, 255)),
    Row('TCB PWM at CCMPL 254 and /2', 'new',
        R('atmega4809', 1000000, 'fast', period='510us', timer='tcb0'),
        A('TCB0', 2, 254, 128, 128, 255)),
    Row('TCB PWM one step past CCMPL 254 at /2', 'new',
        R('atmega4809', 1000000, 'fast', period='512us', timer='tcb0'), REFUSED),
    Row('the same with no timer named: TCA0, 512 steps at /1', 'new',
        R('atmega4809', 1000000, 'fast', period='512us'), A('TCA0', 1, 511, 256, 256, 512)),
    Row('TCB has no dual slope', 'new',
        R('atmega4809', 16000000, 'phase', freq='1kHz', timer='tcb0'), REFUSED),
    Row('TCA1 on WO2 of the AVR128DA64', 'new',
        R('avr128da64', 16000000, 'fast', freq='1kHz', timer='tca1', channel='2', duty='75'),
        A('TCA1', 1, 15999, 12000, 12000, 16000)),
    Row('tinyAVR 2: TCB1 has no dual slope either', 'new',
        R('attiny3227', 16000000, 'phase', freq='1kHz', timer='tcb1'), REFUSED),
    Row('tinyAVR 2: TCB1 at 38 kHz', 'new',
        R('attiny3227', 16000000, 'fast', freq='38kHz', duty='30', timer='tcb1'),
        A('TCB1', 2, 210, 63, 63, 211)),
    # The datasheet's table of PWM frequencies from the PLL: clock
    # selection and OCR1C for each.
    Row('PLL 20 kHz: PCK/16, OCR1C 199', 'tiny',
        R('attiny85', 8000000, 'fast', freq='20kHz', pll=True), A(1, 16, 199, 99, 100, 200)),
    Row('PLL 30 kHz: PCK/16, OCR1C 132', 'tiny',
        R('attiny85', 8000000, 'fast', freq='30kHz', pll=True), A(1, 16, 132, 66, 67, 133)),
    Row('PLL 40 kHz: PCK/8, OCR1C 199', 'tiny',
        R('attiny85', 1000000, 'fast', freq='40kHz', pll=True), A(1, 8, 199, 99, 100, 200)),
    Row('PLL 50 kHz: PCK/8, OCR1C 159', 'tiny',
        R('attiny85', 8000000, 'fast', freq='50kHz', pll=True), A(1, 8, 159, 79, 80, 160)),
    Row('PLL 60 kHz: PCK/8, OCR1C 132', 'tiny',
        R('attiny45', 8000000, 'fast', freq='60kHz', pll=True), A(1, 8, 132, 66, 67, 133)),
    Row('PLL 70 kHz: PCK/4, OCR1C 228', 'tiny',
        R('attiny85', 16000000, 'fast', freq='70kHz', pll=True), A(1, 4, 228, 114, 115, 229)),
    Row('PLL 250 kHz: PCK/1, OCR1C 255', 'tiny',
        R('attiny85', 8000000, 'fast', freq='250kHz', timer='1', pll=True),
        A(1, 1, 255, 127, 128, 256)),
    Row('one step high cannot be made: 0.5 % of 200 steps is two', 'tiny',
        R('attiny85', 8000000, 'fast', freq='20kHz', duty='0.5', pll=True),
        A(1, 16, 199, 1, 2, 200)),
    Row('0.3 % of 200 steps, 0.6, is nearer none than two', 'tiny',
        R('attiny85', 8000000, 'fast', freq='20kHz', duty='0.3', pll=True),
        A(1, 16, 199, 0, 0, 200)),
    Row('OC1B at 100 %: OCR1B = OCR1C', 'tiny',
        R('attiny85', 8000000, 'fast', freq='20kHz', duty='100', channel='B', pll=True),
        A(1, 16, 199, 199, 200, 200)),
    Row('square wave from the system clock, 38 kHz: 105 steps of 2', 'tiny',
        R('attiny85', 8000000, 'toggle', freq='38kHz', timer='1'),
        A(1, 1, 104, None, None, None)),
    Row('square wave from the PLL, 1 kHz: 64000 cycles = 2 x 128 x 250 steps', 'tiny',
        R('attiny85', 8000000, 'toggle', freq='1kHz', pll=True), A(1, 128, 249, None, None, None)),
    Row('square wave of 2 steps, OCR1C 1', 'tiny',
        R('attiny85', 1000000, 'toggle', period='4us', timer='1'), A(1, 1, 1, None, None, None)),
    Row('square wave of 1 step would need OCR1C 0: refused', 'tiny',
        R('attiny85', 1000000, 'toggle', period='2us', timer='1'), REFUSED),
    Row('Timer1 has no phase-correct PWM', 'tiny',
        R('attiny85', 8000000, 'phase', freq='1kHz', timer='1'), REFUSED),
    Row('its square wave only on OC1A', 'tiny',
        R('attiny85', 8000000, 'toggle', freq='1kHz', timer='1', channel='B'), REFUSED),
    Row('no timer named: Timer0, as ever, even with the compiled timers', 'tiny',
        R('attiny85', 8000000, 'fast', freq='250kHz', proof='compiled'),
        A(0, 1, 31, 15, 16, 32)),
    Row('Timer0 counts no PLL', 'tiny',
        R('attiny85', 8000000, 'fast', freq='1kHz', timer='0', pll=True), REFUSED),
]


def command(request):
    """kalvo-cli's arguments for request, --json included."""
    args = ['--mcu', request.mcu]
    args += ['--output', 'toggle'] if request.wave == 'toggle' else ['--pwm', request.wave]
    for option, value in (('--duty', request.duty), ('--timer', request.timer),
                          ('--channel', request.channel), ('--proof', request.proof),
                          ('--freq', request.freq), ('--period', request.period)):
        if value is not None:
            args += [option, value]
    args += ['--pll'] if request.pll else []
    return args + ['--json', str(request.clock)]


def decimal_text(count, places):
    """count / 10**places written out, with no trailing zeros: (12500, 3) is "12.5"."""
    whole, part = divmod(count, 10 ** places)
    part = str(part).rjust(places, '0').rstrip('0') if places else ''
    return f'{whole}.{part}' if part else str(whole)


def period_us(cycles):
    """A period at EDGE_CLOCK of cycles (a thousandth of one at most), in µs."""
    return decimal_text(int(cycles * 1000), 3) + 'us'


def edge_cycles(shape, prescaler):
    """{what: wanted cycles} at the ends of shape's TOP range for prescaler."""
    step = prescaler * shape.factor
    edges = {'exact minTop': step * shape.min_steps, 'exact maxTop': step * shape.max_steps,
             'exact maxTop + 1': step * (shape.max_steps + 1)}
    # Where one step under the range becomes as near as its first count:
    # 2ab / (a + b) cycles between counts a and b; under one step, half a step.
    low = shape.min_steps - 1
    turn = (Fraction(2 * low * shape.min_steps, low + shape.min_steps) if low
            else Fraction(1, 2)) * step
    edges['just below minTop'] = Fraction(math.ceil(turn * 1000) - 1, 1000)
    edges['just at minTop'] = Fraction(math.floor(turn * 1000) + 1, 1000)
    return edges


def edge_rows(group):
    """The TOP range ends of each timer's every wave, named, on its default
    channel, at its first and last prescaler."""
    rows = []
    for mcu in GROUPS[group]:
        for timer in PARTS[mcu]:
            for wave in WAVES:
                shape = timer.shape(wave, None)
                if shape is None or shape.min_top == shape.max_top:
                    continue
                for prescaler in (timer.prescalers[0], timer.prescalers[-1]):
                    for what, cycles in edge_cycles(shape, prescaler).items():
                        request = R(mcu, EDGE_CLOCK, wave, period=period_us(cycles),
                                    timer=timer.option)
                        rows.append(Row(f'{what} at /{prescaler}', group, request, None))
    return rows


def random_channel(rng, mcu, timer, wave):
    """A --channel for the request, or None: one the timer has mostly, now
    and then one it lacks. A TCB, or a newer part's timers all at once, get
    none, as TCB has only its one output."""
    if mcu in GROUPS['new']:
        if timer is None or timer.option.startswith('tcb') or rng.random() < 0.4:
            return None
        return rng.choice(('0', '1', '2') if wave != 'toggle' else ('0', '0', '1'))
    if rng.random() < 0.4:
        return None
    if timer is None:
        return rng.choice(('A', 'B', 'C', 'D'))
    offered = sorted({channel for (w, channel), _ in timer.shapes if w == wave})
    return rng.choice(offered * 4 + ['B', 'C'])


def aimed_cycles(rng, timer, shape):
    """Wanted cycles near a setting of timer: a count at or just past a range
    end, or anywhere in the range, a little off or exactly on it."""
    prescaler = rng.choice(timer.prescalers)
    lo, hi = shape.min_steps, shape.max_steps
    steps = rng.choice((lo, lo - 1 or 1, hi, hi + 1, rng.randint(lo, hi),
                        round(math.exp(rng.uniform(math.log(lo), math.log(hi)))),
                        1 << rng.randint(max(lo, 1).bit_length() - 1, hi.bit_length() - 1)))
    offset = rng.choice((0, 0, Fraction(rng.uniform(-1, 1)) / (2 * steps),
                         Fraction(rng.uniform(-1, 1)) / 10 ** 6))
    return prescaler * shape.factor * steps * (1 + offset), steps


def target_text(rng, clock, cycles):
    """{'freq': text} or {'period': text} for a period of about cycles,
    in a random unit with up to nine digits after the point in hertz or in
    seconds; None when it rounds to nothing."""
    places = rng.choice((9, 9, 6, rng.randint(0, 9)))
    if rng.random() < 0.5:
        unit, shift = rng.choice((('', 0), ('Hz', 0), ('kHz', 3), ('MHz', 6)))
        count = round(clock / cycles * 10 ** places)
        return {'freq': decimal_text(count, places + shift) + unit} if count else None
    unit, shift = rng.choice((('s', 0), ('ms', 3), ('', 3), ('us', 6), ('µs', 6)))
    places = max(places, shift)
    count = round(cycles / clock * 10 ** places)
    return {'period': decimal_text(count, places - shift) + unit} if count else None


def random_duty(rng, steps):
    """A --duty text, or None for the default 50: an exact half step of the
    aimed count where one can be written, else a round or ragged percentage."""
    k = rng.randrange(steps)
    half = Fraction(50 * (2 * k + 1), steps)
    if 10 ** 9 % half.denominator == 0 and rng.random() < 0.5:
        return decimal_text(int(half * 10 ** 9), 9)
    places = rng.choice((0, 1, 3, 6))
    text = rng.choice((None, '0', '100', decimal_text(rng.randint(0, 100 * 10 ** places), places)))
    return text + '%' if text is not None and rng.random() < 0.2 else text


def random_request(rng, mcu):
    timers = PARTS[mcu]
    wave = rng.choice(WAVES)
    # Mostly a timer that has the wave: TCB, most of a newer part's timers,
    # has no dual slope, and one such refusal is much like another.
    offering = [timer for timer in timers if timer.shape(wave, None)] or timers
    named = rng.choice(offering if rng.random() < 0.8 else timers) if rng.random() < 0.6 else None
    channel = random_channel(rng, mcu, named, wave)
    aim = named or rng.choice(timers)
    shape = aim.shape(wave, channel) or aim.shape(wave, None) or aim.shape('fast', None)
    clock = rng.choice(CLOCKS) if rng.random() < 0.7 else rng.randint(1000000, 32000000)
    # Half the time a timer that counts a PLL does, aimed in its cycles.
    pll = aim.pll and rng.random() < 0.5
    target = None
    while target is None:
        if rng.random() < 0.85:
            cycles, steps = aimed_cycles(rng, aim, shape)
        else:
            cycles, steps = Fraction(math.exp(rng.uniform(math.log(0.3), math.log(3e8)))), 100
        target = target_text(rng, PLL_HZ if pll else clock, cycles)
    duty = random_duty(rng, steps) if wave != 'toggle' else None
    # Now and then every timer, the compiled ones (Timer4) with the rest.
    proof = 'compiled' if rng.random() < 0.3 else None
    return R(mcu, clock, wave, duty=duty, timer=named and named.option, channel=channel,
             proof=proof, pll=pll, **target)


def random_rows(group, runs):
    rng = random.Random(f'{SEED} {group}')
    return [Row(f'random {i}', group, random_request(rng, rng.choice(GROUPS[group])), None)
            for i in range(runs)]


def cli_answer(cli, request):
    """kalvo-cli's Answer to request, REFUSED, or a text saying what went wrong."""
    run = subprocess.run([cli, *command(request)], capture_output=True, text=True)
    try:
        reply = json.loads(run.stdout)
    except ValueError:
        return f'exit {run.returncode}, no JSON: {(run.stdout + run.stderr).strip()[:300]}'
    if run.returncode == 1 and 'error' in reply:
        return REFUSED
    if run.returncode != 0 or 'error' in reply:
        return f'exit {run.returncode}: {run.stdout.strip()[:300]}'
    return Answer(reply.get('timer'), reply.get('prescaler'), reply.get('top'),
                  reply.get('duty_value'), reply.get('duty_high_steps'), reply.get('duty_steps'))


def differences(request, expected, got):
    """What got says otherwise than expected; the timer only where none was
    named, and the step count only of PWM (TCB's square wave is a PWM)."""
    if expected == REFUSED or got == REFUSED or isinstance(got, str):
        return [] if got == expected else [f'wanted {expected}, got {got}']
    fields = ['prescaler', 'top', 'duty_value', 'duty_high_steps']
    fields += ['timer'] if request.timer is None else []
    fields += ['duty_steps'] if request.wave != 'toggle' else []
    return [f'{field} {getattr(got, field)!r}, wanted {getattr(expected, field)!r}'
            for field in fields if getattr(got, field) != getattr(expected, field)]


def check(cli, row):
    """The failures of one row: the model against the hand-worked answer,
    and kalvo-cli against the model."""
    modelled = choose(row.request)
    modelled = REFUSED if modelled is None else modelled
    failures = []
    label = f'{row.name}: kalvo-cli {shlex.join(command(row.request))}'
    if row.expected is not None and modelled != row.expected:
        failures.append(f'{label}\n  the model: wanted {row.expected}, modelled {modelled}')
    failures += [f'{label}\n  {fault}'
                 for fault in differences(row.request, modelled, cli_answer(cli, row.request))]
    return failures, modelled == REFUSED


def main():
    cli, only = sys.argv[1], None
    if len(sys.argv) == 4 and sys.argv[2] == '--only' and sys.argv[3] in GROUPS:
        only = sys.argv[3]
    elif len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[-1])
        return 2
    groups = [only] if only else list(GROUPS)
    fixed = [row for row in FIXED if row.group in groups]
    edges = [row for group in groups for row in edge_rows(group)]
    randoms = [row for group in groups for row in random_rows(group, RANDOM_RUNS)]
    rows = fixed + edges + randoms
    failures, refused = [], 0
    with ThreadPoolExecutor(max_workers=2) as pool:
        for row_failures, row_refused in pool.map(lambda row: check(cli, row), rows):
            failures += row_failures
            refused += row_refused
    for failure in failures:
        print(failure)
    print(f'{"+".join(groups)}: {len(rows)} runs ({len(fixed)} by hand, {len(edges)} range '
          f'ends, {len(randoms)} random), {refused} refused by the model, '
          f'{len(failures)} disagreements')
    # A set the model answers all of, or refuses all of, has lost its aim.
    return 1 if failures or not 0 < refused < len(rows) else 0


if __name__ == '__main__':
    sys.exit(main())
