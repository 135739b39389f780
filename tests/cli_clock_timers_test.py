#!/usr/bin/env python3
"""The periodic clocks: the RTC and its PIT of the newer parts (--timer rtc,
--timer pit), the classic watchdog's interrupt (--timer wdt), and Timer2
(Timer0 of the ATmega64/128) from a watch crystal (--timer-clock tosc32k).

1. The choice agrees with a model written here, apart from core/, from the
   datasheets' formulas: RTC (PER + 1) x N / f_RTC, N 1 .. 32768, PER 0 ..
   65535; PIT CYCn / f_RTC, n 4 .. 32768; watchdog 2K x 2^k / 128 kHz, k 0
   .. 9; Timer2 (TOP + 1) x N / 32768 Hz, N 1, 8, 32, 64, 128, 256, 1024,
   TOP 0 .. 255. The nearest whole tick count for each divisor (an exact
   half down), the smallest error, the smaller divisor between equal ones.
   Rows worked by hand (section 8 of the clocks facts), the ends of every
   range and seeded random targets.
2. Every fragment builds with -Wall -Wextra -Werror against its part's
   header (Debian 12's avr-gcc where its avr-libc has the part, else Debian
   13's, scripts/lib/avr-trixie.sh): every RTC clock the header's
   RTC.CLKSEL names, every PIT period, every watchdog period (also at -O0,
   where the timed sequence must still hold), Timer2 from the crystal at
   every divisor. The steps the datasheets order are in that order.
3. The parts offered each are the ones the headers say: the RTC's clocks
   are the header's RTC_CLKSEL_*_gc names (the 8-pin tinyAVR 1 without its
   crystal), the watchdog where the header has WDIE, the PIT's RTCEN on
   the tinyAVR 0/1 only.

Usage: cli_clock_timers_test.py KALVO_CLI AVR_TRIXIE_SH
"""

import json
import pathlib
import random
import re
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor
from fractions import Fraction

from cli_avr_parts_test import DEBIAN_12, build, debian_13, io_headers
from cli_listing import listed_timers

CLOCK = '20000000'

RTC_DIVISORS = [2 ** k for k in range(16)]
PIT_DIVISORS = [4 * 2 ** k for k in range(14)]
WDT_DIVISORS = [2048 * 2 ** k for k in range(10)]
ASYNC_DIVISORS = [1, 8, 32, 64, 128, 256, 1024]
# (divisors, ticks at most, clock Hz)
MODELS = {
    'rtc': (RTC_DIVISORS, 65536, 32768),
    'pit': (PIT_DIVISORS, 1, 32768),
    'wdt': (WDT_DIVISORS, 1, 128000),
    'async': (ASYNC_DIVISORS, 256, 32768),
}
# WDP3:0 = k, the bits set, by the datasheets' table.
WDP_BITS = {k: [f'WDP{b}' for b in (3, 2, 1, 0) if k >> b & 1] for k in range(10)}

# Parts whose Timer2 (Timer0) runs from a watch crystal, by their
# datasheets' ASSR; the ATmega32U4, 8515 and the ATtiny have none.
ASYNC_TIMER = {mcu: '2' for mcu in (
    'atmega8 atmega8a atmega16 atmega16a atmega32 atmega32a atmega8535 atmega162 '
    'atmega48 atmega48a atmega48p atmega48pa atmega48pb atmega88 atmega88a atmega88p '
    'atmega88pa atmega88pb atmega168 atmega168a atmega168p atmega168pa atmega168pb '
    'atmega328 atmega328p atmega328pb atmega164a atmega164p atmega164pa atmega324a '
    'atmega324p atmega324pa atmega644 atmega644a atmega644p atmega644pa atmega1284 '
    'atmega1284p atmega640 atmega1280 atmega1281 atmega2560 atmega2561').split()}
ASYNC_TIMER.update({mcu: '0' for mcu in 'atmega64 atmega64a atmega128 atmega128a'.split()})
# The 8-pin tinyAVR 1: XOSC32K in the header, no TOSC pins on the package.
NO_CRYSTAL_PINS = {'attiny212', 'attiny412'}


def parse_target(text):
    """Seconds, exactly, of --period T or --freq F as this test writes them."""
    number, unit = re.fullmatch(r'([\d.]+)(s|ms|us|Hz|kHz)', text).groups()
    value = Fraction(number)
    scale = {'s': 1, 'ms': Fraction(1, 1000), 'us': Fraction(1, 10 ** 6)}
    if unit in scale:
        return value * scale[unit]
    return 1 / (value * (1000 if unit == 'kHz' else 1))


def model_error_cycles(kind, seconds, divisor, ticks, hz=None):
    """The setting's miss in system cycles (CLOCK): the timer clock's
    cycles times CLOCK / its frequency."""
    own = hz or MODELS[kind][2]
    return abs(seconds * own - divisor * ticks) * int(CLOCK) / own


def model(kind, seconds, hz=None):
    """(divisor, ticks) of the nearest setting, or None beyond the reach."""
    divisors, most, own_hz = MODELS[kind]
    wanted = seconds * (hz or own_hz)  # cycles of the timer's clock
    best = None
    for divisor in divisors:
        exact = wanted / divisor
        ticks = int(exact)
        if exact - ticks > Fraction(1, 2):
            ticks += 1
        if not 1 <= ticks <= most:
            continue
        error = abs(wanted - ticks * divisor)
        if best is None or error < best[0]:
            best = (error, divisor, ticks)
    return None if best is None else best[1:]


def run(cli, *args):
    return subprocess.run([cli, '--lang', 'en', *args], capture_output=True, text=True)


def answer(cli, mcu, timer, target, clock=None, extra=()):
    option = '--freq' if target.endswith('Hz') else '--period'
    clock_option = ['--timer-clock', clock] if clock else []
    result = run(cli, '--mcu', mcu, '--timer', timer, *clock_option, option, target, '--json',
                 *extra, CLOCK)
    return json.loads(result.stdout) if result.stdout else {'exit': result.returncode}


def model_faults(cli, mcu, kind, timer, clock, hz, targets):
    faults = []
    for target in targets:
        expected = model(kind, parse_target(target), hz)
        got = answer(cli, mcu, timer, target, clock)
        label = f'{mcu} --timer {timer} --timer-clock {clock} {target}'
        if expected is None:
            if 'error' not in got:
                faults.append(f'{label}: answered {got.get("prescaler")}, {got.get("ticks")}; '
                              'the model has nothing in reach')
            continue
        if 'error' in got or (got['prescaler'], got['ticks']) != expected:
            faults.append(f'{label}: kalvo-cli {got.get("prescaler")}, {got.get("ticks")} '
                          f'{got.get("error", "")}; the model {expected}')
        elif abs(Fraction(got['error_cycles_text']) -
                 model_error_cycles(kind, parse_target(target), *expected, hz)) > Fraction(1, 10**6):
            faults.append(f'{label}: error {got["error_cycles_text"]} system cycles, the model '
                          f'{float(model_error_cycles(kind, parse_target(target), *expected, hz))}')
        elif got.get('timer_clock') != (hz or MODELS[kind][2]):
            faults.append(f'{label}: timer_clock {got.get("timer_clock")}, not '
                          f'{hz or MODELS[kind][2]} Hz')
    return faults


def random_targets(rng, kind, hz, count):
    """Periods in microseconds (three decimals) across the kind's reach."""
    divisors, most, own_hz = MODELS[kind]
    low = Fraction(divisors[0], hz or own_hz) * Fraction(1, 2)
    high = Fraction(divisors[-1] * most, hz or own_hz) * Fraction(3, 2)
    return [f'{rng.uniform(float(low), float(high)) * 1e6:.3f}us' for _ in range(count)]


# Hand-worked rows: (mcu, timer, clock, target, divisor, ticks, kind, Hz).
WORKED = [
    ('atmega4809', 'rtc', None, '1s', 1, 32768, 'rtc', None),
    ('atmega4809', 'rtc', 'tosc32k', '500ms', 1, 16384, 'rtc', None),
    ('atmega4809', 'rtc', 'int1k', '1s', 1, 1024, 'rtc', 1024),
    ('avr128da48', 'rtc', 'xosc32k', '500ms', 1, 16384, 'rtc', None),
    ('attiny1614', 'pit', None, '1s', 32768, 1, 'pit', None),
    ('atmega4809', 'pit', None, '500ms', 16384, 1, 'pit', None),
    ('atmega328p', '2', 'tosc32k', '1s', 128, 256, 'async', None),
    ('atmega328p', '2', 'tosc32k', '8s', 1024, 256, 'async', None),
    ('atmega328p', 'wdt', None, '1s', 131072, 1, 'wdt', None),
    ('atmega328p', 'wdt', None, '8s', 1048576, 1, 'wdt', None),
    ('attiny85', 'wdt', None, '16ms', 2048, 1, 'wdt', None),
    # The ends: one tick of the smallest divisor, the full count of the
    # largest, and just past it (nothing).
    ('atmega4809', 'rtc', None, '32768Hz', 1, 1, 'rtc', None),
    ('atmega4809', 'rtc', None, '65536s', 32768, 65536, 'rtc', None),
    ('atmega4809', 'rtc', None, '65537s', None, None, 'rtc', None),
    ('atmega4809', 'pit', None, '8192Hz', 4, 1, 'pit', None),
    ('atmega4809', 'pit', None, '1.6s', None, None, 'pit', None),
    ('atmega328p', 'wdt', None, '13s', None, None, 'wdt', None),
    ('atmega328p', '2', 'tosc32k', '32768Hz', 1, 1, 'async', None),
]


def worked_faults(cli):
    faults = []
    for mcu, timer, clock, target, divisor, ticks, kind, hz in WORKED:
        expected = None if divisor is None else (divisor, ticks)
        label = f'{mcu} {timer} {clock} {target}'
        if model(kind, parse_target(target), hz) != expected:
            faults.append(f'{label}: the model gives {model(kind, parse_target(target), hz)}, '
                          f'worked by hand {expected}')
        faults += model_faults(cli, mcu, kind, timer, clock, hz, [target])
    return faults


def table_faults(cli):
    """--table names the clock a timer counts where it is not CLOCK, and
    only there: the columns of every other table stay as they were."""
    faults = []
    for args, wanted in ((['--mcu', 'atmega4809', '--timer', 'rtc'], r'^\s+rtc\s+INT32K\s+32768\s+1\s'),
                         (['--mcu', 'atmega328p', '--timer', '2', '--timer-clock', 'tosc32k'],
                          r'^\s+2\s+TOSC32K\s+32768\s+128\s'),
                         (['--mcu', 'atmega328p', '--timer', '2', '--postscale'], None)):
        table = run(cli, *args, '--period', '1s', '--table-only', CLOCK).stdout + '\n'
        has_clock = 'clock/Hz' in table.splitlines()[0]
        if has_clock != (wanted is not None) or (wanted and not re.search(wanted, table, re.M)):
            faults.append(f'{" ".join(args)} --table-only:\n{table}')
    return faults


def system_clock_faults(cli):
    """Timer2's asynchronous mode wants the CPU clock above 4 x 32768 Hz."""
    faults = []
    for clock, answered in (('131072', False), ('131073', True)):
        result = subprocess.run([cli, '--lang', 'en', '--mcu', 'atmega328p', '--timer', '2',
                                 '--timer-clock', 'tosc32k', '--period', '1s', clock],
                                capture_output=True, text=True)
        if (result.returncode == 0) != answered:
            faults.append(f'atmega328p Timer2 from the crystal at {clock} Hz: exit '
                          f'{result.returncode} {result.stderr.strip()}')
    # The 64-cycle floor in system cycles: one RTC tick (1/32768 s) is 30.5
    # cycles of 1 MHz, too fast, and 610 of 20 MHz.
    for clock, answered in (('1000000', False), ('20000000', True)):
        result = subprocess.run([cli, '--lang', 'en', '--mcu', 'atmega4809', '--timer', 'rtc',
                                 '--freq', '32768Hz', clock], capture_output=True, text=True)
        too_fast = 'faster than even an empty handler' in result.stderr
        if (result.returncode == 0) != answered or too_fast == answered:
            faults.append(f'atmega4809 rtc 32768 Hz at {clock} Hz: exit {result.returncode} '
                          f'{result.stderr.strip()}')
    return faults


def in_order(text, *lines):
    """Whether each regex matches a line of text, each after the one before."""
    at = 0
    for pattern in lines:
        found = re.compile(pattern, re.MULTILINE).search(text, at)
        if found is None:
            return False
        at = found.end()
    return True


def header_names(toolchain, mcu):
    """The text of the io header avr/io.h picks for mcu."""
    deps = toolchain.avr_gcc([f'-mmcu={mcu}', '-M', '-x', 'c', '-'],
                             input_text='#include <avr/io.h>\n')
    paths = [p for p in deps.stdout.replace('\\\n', ' ').split()[1:]
             if re.search(r'/avr/io(m|tn|avr)[^/]*\.h$', p)]
    return ''.join(toolchain.outside(p).read_text() for p in paths)


def built(toolchain, mcu, texts, labels, group=8):
    """avr-gcc's complaints about the fragments, built a few to a program
    so that the 2 KB parts hold each program; None when all build."""
    errors = []
    for start in range(0, len(texts), group):
        with toolchain.workdir() as work:
            error = build(toolchain, mcu, texts[start:start + group],
                          labels[start:start + group], pathlib.Path(work), f'program{start}')
        if error is not None:
            errors.append(error)
    return '\n'.join(errors) or None


def blind_faults(cli, toolchain):
    """The build must be able to fail: the ATmega4809's crystal fragment
    names XOSC32KCTRLA and TOSC32K, which the ATtiny402's header lacks."""
    text = run(cli, '--mcu', 'atmega4809', '--timer', 'rtc', '--timer-clock', 'tosc32k',
               '--period', '1s', CLOCK).stdout
    if built(toolchain, 'attiny402', [text], ['atmega4809 rtc tosc32k']) is None:
        return ['attiny402: the ATmega4809 crystal fragment builds; the check is blind']
    return []


def rtc_part_faults(cli, toolchain, mcu, timers):
    """One newer part: its RTC's clocks against its header, the PIT's
    erratum, the steps' order, every fragment built."""
    header = header_names(toolchain, mcu)
    faults, texts, labels = [], [], []
    names = sorted(set(re.findall(r'RTC_CLKSEL_(\w+?)_gc', header)))
    if mcu in NO_CRYSTAL_PINS:
        names = [n for n in names if not re.search('32K$', n) or 'OSC32K' == n or 'INT32K' == n]
    for timer in ('rtc', 'pit'):
        if timer not in timers:
            faults.append(f'{mcu}: no --timer {timer}')
            continue
        for name in names:
            clock = name.lower() + (':32768' if name == 'EXTCLK' else '')
            result = run(cli, '--mcu', mcu, '--timer', timer, '--timer-clock', clock,
                         '--period', '1s', CLOCK)
            label = f'{mcu} {timer} {clock}'
            if result.returncode != 0:
                faults.append(f'{label}: {result.stderr.strip()}')
                continue
            text = result.stdout
            select = f'RTC_CLKSEL_{name}_gc'
            order = [rf'RTC\.CLKSEL={select};']
            if '32K' in name and name not in ('INT32K', 'OSC32K'):
                order = [r'_PROTECTED_WRITE\(CLKCTRL\.XOSC32KCTRLA,0\);',
                         r'while\(CLKCTRL\.MCLKSTATUS&CLKCTRL_XOSC32KS_bm\);',
                         r'_PROTECTED_WRITE\(CLKCTRL\.XOSC32KCTRLA,.*CLKCTRL_ENABLE_bm\);'] + order
            if timer == 'rtc':
                order += [r'while\(RTC\.STATUS&RTC_PERBUSY_bm\);', r'RTC\.PER=',
                          r'RTC\.INTCTRL=RTC_OVF_bm;', r'while\(RTC\.STATUS&RTC_CTRLABUSY_bm\);',
                          r'RTC\.CTRLA=RTC_PRESCALER_DIV\d+_gc\|RTC_RTCEN_bm;',
                          r'ISR\(RTC_CNT_vect\)', r'RTC\.INTFLAGS=RTC_OVF_bm;']
            else:
                erratum = re.fullmatch(r'attiny\d*[01]\d', mcu) is not None
                if erratum != ('RTC_RTCEN_bm' in text):
                    faults.append(f'{label}: RTCEN {"missing" if erratum else "set"}')
                order += [r'RTC\.PITINTCTRL=RTC_PI_bm;', r'while\(RTC\.PITSTATUS&RTC_CTRLBUSY_bm\);',
                          r'RTC\.PITCTRLA=RTC_PERIOD_CYC\d+_gc\|RTC_PITEN_bm;',
                          r'ISR\(RTC_PIT_vect\)', r'RTC\.PITINTFLAGS=RTC_PI_bm;']
            if not in_order(text, *order):
                faults.append(f'{label}: not in the datasheet\'s order:\n{text}')
            texts.append(text)
            labels.append(label)
        if mcu in NO_CRYSTAL_PINS or 'XOSC32KCTRLA' not in header:
            crystal = run(cli, '--mcu', mcu, '--timer', timer, '--timer-clock', 'tosc32k',
                          '--period', '1s', CLOCK)
            if crystal.returncode != 2:
                faults.append(f'{mcu} {timer}: a crystal where the part has none')
    for period in PIT_DIVISORS:
        result = run(cli, '--mcu', mcu, '--timer', 'pit', '--freq', f'{Fraction(32768, period)}Hz'
                     if 32768 % period == 0 else '1Hz', CLOCK)
        texts.append(result.stdout)
        labels.append(f'{mcu} pit {period}')
    for divisor in RTC_DIVISORS:
        result = run(cli, '--mcu', mcu, '--timer', 'rtc', '--period', f'{65536 * divisor // 32768}s',
                     CLOCK)
        if f'RTC_PRESCALER_DIV{divisor}_gc' not in result.stdout:
            faults.append(f'{mcu} rtc: no DIV{divisor} at its longest period')
        texts.append(result.stdout)
        labels.append(f'{mcu} rtc DIV{divisor}')
    if (errors := built(toolchain, mcu, texts, labels)) is not None:
        faults.append(f'{mcu}: avr-gcc:\n{errors}')
    return faults


def classic_part_faults(cli, toolchain, mcu, timers):
    """One classic part: its watchdog (where its header has WDIE) at every
    period, at -Os and -O0, and its asynchronous timer at every divisor."""
    header = header_names(toolchain, mcu)
    faults, texts, labels = [], [], []
    has_wdie = re.search(r'#define\s+WDIE\b', header) is not None
    if has_wdie != ('wdt' in timers):
        faults.append(f'{mcu}: WDIE {"in" if has_wdie else "not in"} its header, but '
                      f'--timer wdt {"missing" if has_wdie else "offered"}')
    if 'wdt' in timers:
        for k, divisor in enumerate(WDT_DIVISORS):
            period = f'{float(Fraction(divisor, 128)):.3f} ms'
            result = run(cli, '--mcu', mcu, '--timer', 'wdt', '--freq',
                         f'{float(Fraction(128000, divisor)):.6f}Hz', CLOCK)
            text = result.stdout
            label = f'{mcu} wdt WDP={k} ({period})'
            bits = '|'.join(f'_BV({bit})' for bit in WDP_BITS[k])
            wanted = f'"r"((uint8_t)(_BV(WDIE){"|" + bits if bits else ""}))'
            if not in_order(text, r'MCUSR&=~\(_BV\(WDRF\)\);', r'__builtin_avr_wdr\(\);',
                            r'__asm__ __volatile__.*"r"\(\(uint8_t\)\(_BV\(WDCE\)\|_BV\(WDE\)\)\)',
                            re.escape(wanted)):
                faults.append(f'{label}: not the timed sequence of WDP={k}:\n{text}')
            texts.append(text)
            labels.append(label)
    timer = ASYNC_TIMER.get(mcu)
    crystal = None if timer is None else run(cli, '--mcu', mcu, '--timer', timer,
                                             '--timer-clock', 'tosc32k', '--period', '1s', CLOCK)
    if timer is None:
        for other in ('2', '0', 'any'):
            if other in timers or other == 'any':
                refused = run(cli, '--mcu', mcu, '--timer', other, '--timer-clock', 'tosc32k',
                              '--period', '1s', CLOCK)
                if refused.returncode != 2:
                    faults.append(f'{mcu} --timer {other}: counts a crystal it has not')
    elif crystal.returncode != 0:
        faults.append(f'{mcu} --timer {timer} --timer-clock tosc32k: {crystal.stderr.strip()}')
    else:
        n = timer
        single = f'TCCR{n}A' not in crystal.stdout
        mask = f'TIMSK{n}' if not single else 'TIMSK'
        flags = f'TIFR{n}' if not single else 'TIFR'
        for divisor in ASYNC_DIVISORS:
            result = run(cli, '--mcu', mcu, '--timer', n, '--timer-clock', 'tosc32k', '--freq',
                         f'{float(Fraction(32768, 256 * divisor)):.9f}Hz', CLOCK)
            text = result.stdout
            label = f'{mcu} {n} tosc32k /{divisor}'
            if not in_order(text, rf'{mask}&=~\(', rf'ASSR\|=_BV\(AS{n}\);', rf'TCNT{n}=0;',
                            rf'TCCR{n}', rf'OCR{n}A?=0xFF;', r'while\(ASSR&\(',
                            rf'{flags}=', rf'{mask}\|=_BV\(OCIE{n}A?\);'):
                faults.append(f'{label}: not in the datasheet\'s order:\n{text}')
            texts.append(text)
            labels.append(label)
    if texts and (errors := built(toolchain, mcu, texts, labels)) is not None:
        faults.append(f'{mcu}: avr-gcc -Os:\n{errors}')
    watchdog = [t for t, label in zip(texts, labels) if ' wdt ' in label]
    if watchdog:
        with toolchain.workdir() as work:
            path = pathlib.Path(work)
            source = path / 'o0.c'
            source.write_text('#include <avr/interrupt.h>\n#include <avr/io.h>\n' +
                              watchdog[0] + 'int main(void)\n{\n  KalvoInit();\n  sei();\n'
                              '  for (;;) {\n  }\n}\n')
            result = toolchain.avr_gcc([f'-mmcu={mcu}', '-std=gnu99', '-O0', '-Wall', '-Wextra',
                                        '-Werror', 'o0.c', '-o', 'o0.elf'], cwd=path)
            if result.returncode != 0:
                faults.append(f'{mcu}: the watchdog at -O0:\n{result.stderr}')
    return faults


def main():
    cli, trixie = sys.argv[1], sys.argv[2]
    newer_toolchain = debian_13(trixie)
    if newer_toolchain is None:
        print(f'FAIL: the Debian 13 AVR toolchain is not made; as root: bash {trixie} ensure')
        return 1
    parts = listed_timers(cli)
    faults = (blind_faults(cli, newer_toolchain) + worked_faults(cli) + system_clock_faults(cli) +
              table_faults(cli))
    rng = random.Random(20270103)
    for mcu, timer, clock, kind, hz in [('atmega4809', 'rtc', None, 'rtc', None),
                                        ('attiny3226', 'rtc', 'int1k', 'rtc', 1024),
                                        ('avr64dd32', 'pit', None, 'pit', None),
                                        ('atmega2560', 'wdt', None, 'wdt', None),
                                        ('atmega644p', '2', 'tosc32k', 'async', None),
                                        ('atmega128', '0', 'tosc32k', 'async', None),
                                        ('attiny416', 'rtc', 'extclk:40000', 'rtc', 40000)]:
        faults += model_faults(cli, mcu, kind, timer, clock, hz, random_targets(rng, kind, hz, 60))
    newer = [mcu for mcu, timers in parts.items() if 'rtc' in timers or 'pit' in timers]
    classic = [mcu for mcu, timers in parts.items() if 'rtc' not in timers]

    def classic_toolchain(mcu):
        return DEBIAN_12 if io_headers(DEBIAN_12, mcu) else newer_toolchain

    with ThreadPoolExecutor() as pool:
        for part_faults in pool.map(lambda m: rtc_part_faults(cli, newer_toolchain, m, parts[m]),
                                    newer):
            faults += part_faults
        for part_faults in pool.map(
                lambda m: classic_part_faults(cli, classic_toolchain(m), m, parts[m]), classic):
            faults += part_faults
    for fault in faults:
        print(fault)
    print(f'{len(newer)} newer parts, {len(classic)} classic parts, {len(faults)} failures')
    return 1 if faults or len(newer) < 90 or len(classic) < 60 else 0


if __name__ == '__main__':
    sys.exit(main())
