"""A second model of the wave choice: which timer, prescaler and TOP put a
square wave or a PWM on a pin closest to the wanted frequency, and what the
duty register holds. It is written down again from the datasheets' period
formulas and shares nothing with core/, so that kalvo-cli's answers can be
held against it (tests/cli_wave_reference_test.py).

Every number that decides is a Fraction or an int. Standard library only:
Debian 12's python3 runs it as it is.

    >>> choose(Request('atmega328p', 16000000, 'fast', freq='25kHz', duty='25'))
    Answer(timer=1, prescaler=1, top=639, duty_value=159, duty_high_steps=160, duty_steps=640)
"""

import math
import re
from dataclasses import dataclass
from fractions import Fraction

WAVES = ('toggle', 'fast', 'phase')

# How the duty register follows from the steps the pin is high.
NO_DUTY = 'none'
# Classic fast PWM sets the pin at BOTTOM and clears it one step after the
# match, so OCRnx = high - 1; no step high is the compare output left off,
# with OCRnx written 0.
HIGH_LESS_ONE = 'high-1'
# The same, but a duty register of 0 holds the pin low, so one step high
# cannot be made: a duty nearest one step takes none or two, whichever is
# nearer, two where they tie (Timer1 of the ATtiny25/45/85).
HIGH_LESS_ONE_NOT_ONE = 'high-1, not one'
# Dual slope, TCA's single slope and TCB's 8-bit PWM: the compare value is
# the number of steps high, 0 for 0 % up to the step count for 100 %.
HIGH = 'high'
# TCB has no toggle mode; its square wave is its 8-bit PWM high for half of
# the steps, an odd count rounding the high part up.
HALF = 'half'


@dataclass(frozen=True)
class Shape:
    """One way a timer makes a wave: a period of prescaler x factor x
    (TOP + over_top) system cycles, TOP from min_top to max_top."""
    factor: int    # 2 where the pin toggles each match or the count goes up and down
    over_top: int  # 1 where the counter also spends a step at TOP or at BOTTOM
    min_top: int
    max_top: int
    duty: str

    @property
    def min_steps(self):
        return self.min_top + self.over_top

    @property
    def max_steps(self):
        return self.max_top + self.over_top


# Timer/Counter1, 3, 4, 5: CTC with OCRnA as TOP for the square wave; OCnA
# toggles at TOP, and OCnB or OCnC at their own compare register, set to
# TOP as well: the same period on every channel. PWM keeps TOP in ICRn
# (modes 14 and 10) and leaves every OCnx free. TOP 0..2 would leave too
# few duty steps to be PWM.
TOGGLE_16 = Shape(2, 1, 0, 65535, NO_DUTY)
FAST_16 = Shape(1, 1, 3, 65535, HIGH_LESS_ONE)
PHASE_16 = Shape(2, 0, 3, 65535, HIGH)
# Timer0 and Timer2: TOP in OCR0A/OCR2A (modes 7 and 5), the duty on OCnB;
# on OCnA itself PWM can only count to 0xFF (modes 3 and 1). The square
# wave (CTC, TOP in OCRnA) toggles OCnA, or OCnB at OCRnB = TOP.
TOGGLE_8 = Shape(2, 1, 0, 255, NO_DUTY)
FAST_8 = Shape(1, 1, 3, 255, HIGH_LESS_ONE)
PHASE_8 = Shape(2, 0, 3, 255, HIGH)
FAST_8_FULL = Shape(1, 1, 255, 255, HIGH_LESS_ONE)
PHASE_8_FULL = Shape(2, 0, 255, 255, HIGH)
# TCA in frequency mode toggles WO0 at each CMP0 match. Single slope keeps
# PER below 0xFFFF, so that CMPn = PER + 1 still fits and holds the pin high.
TOGGLE_TCA = Shape(2, 1, 0, 65535, NO_DUTY)
FAST_TCA = Shape(1, 1, 3, 65534, HIGH)
PHASE_TCA = Shape(2, 0, 3, 65535, HIGH)
# TCB's 8-bit PWM: CCMPL is TOP, CCMPH the high steps; CCMPL 0xFF would
# leave no CCMPH for 100 %.
FAST_TCB = Shape(1, 1, 3, 254, HIGH)
TOGGLE_TCB = Shape(1, 1, 1, 254, HALF)
# Timer4 of the ATmega32U4 counts 0 .. OCR4C, ten bits, and takes any OCR4C
# below 3 as 3. Normal mode toggles OC4A once a count (its OCR4A matched
# once), fast PWM sets the pin at BOTTOM and clears it after the OCR4x
# match, as a classic timer's fast PWM does.
TOGGLE_T4 = Shape(2, 1, 3, 1023, NO_DUTY)
FAST_T4 = Shape(1, 1, 3, 1023, HIGH_LESS_ONE)
# Its phase and frequency correct PWM counts BOTTOM up to OCR4C and back
# down, turning at TOP: 2 x OCR4C steps a period, f = CLOCK / (2 x N x
# OCR4C). The pin is cleared at the OCR4x match going up and set at it
# going down, so OCR4x is the steps high: 0 is always low, OCR4C always
# high.
PHASE_T4 = Shape(2, 0, 3, 1023, HIGH)
# Timer1 of the ATtiny25/45/85 counts 0 .. OCR1C, eight bits, of the
# system clock or of its PLL's 64 MHz. CTC1 toggles OC1A once a count, its
# OCR1A matched at TOP, which must be reached, so from 1. Its PWM sets the
# pin at 0 and clears it after the OCR1x match, OCR1x = OCR1C the steady
# high, OCR1x = 0 the steady low.
TOGGLE_T1_TINY = Shape(2, 1, 1, 255, NO_DUTY)
FAST_T1_TINY = Shape(1, 1, 3, 255, HIGH_LESS_ONE_NOT_ONE)
PLL_HZ = 64000000

SYNC = (1, 8, 64, 256, 1024)
ASYNC = (1, 8, 32, 64, 128, 256, 1024)
TCA_CLOCKS = (1, 2, 4, 8, 16, 64, 256, 1024)
TCB_CLOCKS = (1, 2)
T4_CLOCKS = tuple(1 << n for n in range(15))  # CS43:0 = n + 1 divides by 2^n


@dataclass(frozen=True)
class Timer:
    """A timer of a part: its name as --json gives it, its --timer spelling,
    its prescalers, each wave it offers by (wave, channel), the channel
    each wave takes when --channel is left out, and whether simavr runs it
    (a part that has such timers tries only those unless asked for all);
    whether its waves are tried only when it is named or its PLL asked for,
    and whether it can count a PLL."""
    name: object
    option: str
    prescalers: tuple
    shapes: tuple    # ((wave, channel), Shape) pairs
    defaults: tuple  # (wave, channel) pairs
    simulated: bool = True
    named_only: bool = False
    pll: bool = False

    def shape(self, wave, channel):
        if channel is None:
            channel = dict(self.defaults).get(wave)
        return dict(self.shapes).get((wave, channel))


def classic16(number, channels, simulated=True):
    shapes = [(('toggle', c), TOGGLE_16) for c in channels]
    shapes += [((wave, c), shape) for c in channels
               for wave, shape in (('fast', FAST_16), ('phase', PHASE_16))]
    return Timer(number, str(number), SYNC, tuple(shapes),
                 (('toggle', 'A'), ('fast', 'A'), ('phase', 'A')), simulated=simulated)


def classic8(number, prescalers, simulated=True):
    shapes = ((('toggle', 'A'), TOGGLE_8), (('toggle', 'B'), TOGGLE_8), (('fast', 'A'), FAST_8_FULL),
              (('phase', 'A'), PHASE_8_FULL), (('fast', 'B'), FAST_8), (('phase', 'B'), PHASE_8))
    return Timer(number, str(number), prescalers, shapes,
                 (('toggle', 'A'), ('fast', 'B'), ('phase', 'B')), simulated=simulated)


def tca(n):
    shapes = [(('toggle', '0'), TOGGLE_TCA)]
    shapes += [((wave, c), shape) for c in '012'
               for wave, shape in (('fast', FAST_TCA), ('phase', PHASE_TCA))]
    return Timer(f'TCA{n}', f'tca{n}', TCA_CLOCKS, tuple(shapes),
                 (('toggle', '0'), ('fast', '0'), ('phase', '0')), simulated=False)


def tcb(n):
    # One output, WO, so no channel; no dual slope.
    return Timer(f'TCB{n}', f'tcb{n}', TCB_CLOCKS,
                 ((('toggle', None), TOGGLE_TCB), (('fast', None), FAST_TCB)), (),
                 simulated=False)


def timer4():
    # The square wave on OC4A only; both PWMs on OC4A, OC4B and OC4D; no
    # simulator runs it.
    shapes = ((('toggle', 'A'), TOGGLE_T4),)
    shapes += tuple(((wave, c), shape) for c in 'ABD'
                    for wave, shape in (('fast', FAST_T4), ('phase', PHASE_T4)))
    return Timer(4, '4', T4_CLOCKS, shapes, (('toggle', 'A'), ('fast', 'A'), ('phase', 'A')),
                 simulated=False)


def tiny85_timer1():
    # The square wave on OC1A, PWM on OC1A and OC1B; no simulator runs its
    # waves, and --timer any leaves them to Timer0.
    shapes = ((('toggle', 'A'), TOGGLE_T1_TINY), (('fast', 'A'), FAST_T1_TINY),
              (('fast', 'B'), FAST_T1_TINY))
    return Timer(1, '1', T4_CLOCKS, shapes, (('toggle', 'A'), ('fast', 'A')), simulated=False,
                 named_only=True, pll=True)


# The parts the model knows, each with its timers in the order that wins
# between equal errors and equal prescalers: the 16-bit timers first, then
# Timer2, and Timer0 (often the system tick) last; TCA before TCB.
PARTS = {
    'atmega328p': (classic16(1, 'AB'), classic8(2, ASYNC), classic8(0, SYNC)),
    'atmega2560': tuple(classic16(n, 'ABC') for n in (1, 3, 4, 5))
    + (classic8(2, ASYNC), classic8(0, SYNC)),
    'atmega4809': (tca(0),) + tuple(tcb(n) for n in range(4)),
    'atmega4808': (tca(0),) + tuple(tcb(n) for n in range(3)),
    'avr128da64': (tca(0), tca(1)) + tuple(tcb(n) for n in range(5)),
    'attiny3227': (tca(0), tcb(0), tcb(1)),
    # OC3B and OC3C are not bonded out; Timer4, compiled only, comes last.
    'atmega32u4': (classic16(1, 'ABC'), classic16(3, 'A'), classic8(0, SYNC), timer4()),
    'attiny85': (tiny85_timer1(), classic8(0, SYNC)),
    'attiny45': (classic8(0, SYNC), tiny85_timer1()),
    # Timer3 and Timer4 on OCnA and OCnB only; no simulator runs any of its
    # timers, so --timer any tries them all.
    'atmega328pb': tuple(classic16(n, 'AB', simulated=False) for n in (1, 3, 4))
    + (classic8(2, ASYNC, simulated=False), classic8(0, SYNC, simulated=False)),
}


@dataclass(frozen=True)
class Request:
    """A wave asked of kalvo-cli, its texts as typed: --freq or --period,
    --duty (50 when left out), --timer, --channel and --proof (None when
    left out), and --pll."""
    mcu: str
    clock: int
    wave: str
    freq: str = None
    period: str = None
    duty: str = None
    timer: str = None
    channel: str = None
    proof: str = None
    pll: bool = False


@dataclass(frozen=True)
class Answer:
    """What --json must say; the duty fields are None for a toggled pin."""
    timer: object
    prescaler: int
    top: int
    duty_value: int
    duty_high_steps: int
    duty_steps: int


FREQ_UNITS = {'': 1, 'Hz': 1, 'kHz': 1000, 'MHz': 1000000}
PERIOD_UNITS = {'': Fraction(1, 1000), 'ms': Fraction(1, 1000), 's': 1,
                'us': Fraction(1, 1000000), 'µs': Fraction(1, 1000000)}
DECIMAL = re.compile(r'(\d+)(?:\.(\d+))?(.*)')


def decimal_value(text, units):
    """The exact value of "12.5kHz" in the base unit: Fraction(12500)."""
    match = DECIMAL.fullmatch(text)
    if match is None or match.group(3) not in units:
        raise ValueError(f'not a number with a unit: {text!r}')
    digits = match.group(2) or ''
    value = Fraction(int(match.group(1) + digits), 10 ** len(digits))
    return value * units[match.group(3)]


def wanted_cycles(request):
    """The wanted period in cycles of the timer's clock, exactly: CLOCK / F
    or CLOCK x T, CLOCK the PLL's with --pll."""
    clock = PLL_HZ if request.pll else request.clock
    if request.freq is not None:
        return clock / decimal_value(request.freq, FREQ_UNITS)
    return clock * decimal_value(request.period, PERIOD_UNITS)


def duty_percent(request):
    return decimal_value(request.duty or '50', {'': 1, '%': 1})


def round_half_up(x):
    return math.floor(x + Fraction(1, 2))


def error(wanted, cycles):
    """The relative error in frequency, |f - f_wanted| / f_wanted, which is
    |wanted - cycles| / cycles in periods."""
    return abs(wanted - cycles) / cycles


def best_steps(shape, prescaler, wanted):
    """The step count one prescaler answers with, or None where it has none.

    With exact = wanted / (prescaler x factor), the error of a count s is
    |exact / s - 1|: exact / s - 1 for s <= exact, falling strictly as s
    grows, and 1 - exact / s for s >= exact, rising strictly. So among any
    run of consecutive counts the best is floor(exact) or ceil(exact), or
    the end of the run nearest exact, and every other count is strictly
    worse than one of these, so it cannot even tie. Trying every TOP of the
    range therefore comes down to trying those two or three.

    A TOP the register cannot hold fixes it (channel A of Timer0 and Timer2
    in PWM): each prescaler then offers that one TOP, however far off.
    Otherwise the prescaler answers only when the nearest of all counts,
    floor or ceil, the smaller on a tie, is itself in the range: past
    either end the next prescaler, or none, serves the target, rather than
    a clamped TOP with an error the right prescaler would not have. A
    target under half a step is nearer no step at all than one, so it has
    no count either; one step is then more than 50 % off in frequency."""
    if shape.min_top == shape.max_top:
        return shape.min_steps
    exact = wanted / (prescaler * shape.factor)
    if exact < Fraction(1, 2):
        return None
    counts = {c for c in (math.floor(exact), math.ceil(exact)) if c >= 1}
    nearest = min(counts, key=lambda c: (error(exact, c), c))
    return nearest if shape.min_steps <= nearest <= shape.max_steps else None


def duty_fields(shape, percent, steps):
    """(duty_value, duty_high_steps, duty_steps) of a wave of steps steps."""
    if shape.duty == NO_DUTY:
        return None, None, None
    if shape.duty == HALF:
        high = round_half_up(Fraction(steps, 2))
        return high, high, steps
    high = round_half_up(percent * steps / 100)
    if shape.duty == HIGH_LESS_ONE_NOT_ONE and high == 1:
        high = 0 if percent * steps < 100 else 2
    if shape.duty in (HIGH_LESS_ONE, HIGH_LESS_ONE_NOT_ONE):
        return max(high - 1, 0), high, steps
    return high, high, steps


def choose(request):
    """The Answer kalvo-cli --json must give to request, or None where it
    must refuse: no timer of the part (or the one named) offers the wave on
    that channel, or none has a count in range. The smallest error wins,
    then the smaller prescaler (finer duty steps), then the part's order.
    With --pll only a timer that counts a PLL, named or not."""
    timers = PARTS[request.mcu]
    if request.timer is not None:
        timers = [t for t in timers if t.option == request.timer.lower()]
    elif not request.pll:
        timers = [t for t in timers if not t.named_only]
        if request.proof != 'compiled' and any(t.simulated for t in timers):
            timers = [t for t in timers if t.simulated]
    if request.pll:
        timers = [t for t in timers if t.pll]
    wanted = wanted_cycles(request)
    best = None
    for index, timer in enumerate(timers):
        shape = timer.shape(request.wave, request.channel)
        if shape is None:
            continue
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
    return Answer(timer.name, prescaler, steps - shape.over_top,
                  *duty_fields(shape, duty_percent(request), steps))
