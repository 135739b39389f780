#!/usr/bin/env python3
"""Runs two kalvo-cli programs on the same random command lines and reports
every difference in stdout, stderr or exit status, byte for byte.

The lines mix every option kalvo-cli reads (--mcu with the classic and the
newer parts, --timer with numbers, TCA and TCB, --period, --freq,
--postscale, --output, --pwm, --duty, --channel, --board, --proof, --table,
--table-only, --json, --crlf, --lf, --lang, --list-mcus, --list-timers, the
box texts) with bad values, unknown options and missing arguments, so that
a change meant to keep the output can be checked against the program
before it.

With --interrupt-floor, against a kalvo-cli from before interrupts faster
than one every 64 system cycles were refused (with --timer, --period or
--freq): a line the actual program refuses so must be one whose expected
answer was such an interrupt, or a message; the refusals are counted, and
--help is not compared, since it describes the options added since.

With --compiled-timers, against a kalvo-cli from before the timers no
simulator runs were offered (Timer0 of the ATmega16/32/8515/8535/162,
Timer1 of the ATtiny25/45/85, the newer parts' TCA and TCB): --list-mcus
must print the expected lines unchanged and in order, followed only by
new parts; on a part that gained a timer, a line the expected program
refused as a usage error (a timer it did not offer) may now be answered.

With --interrupt-any-timer, against a kalvo-cli from before an interrupt
question that names no timer tried every timer on a part without Timer1:
where the expected program refused such a line ("has no Timer1 with a CTC
mode"), the actual one must answer it as it answers the line with
"--timer any"; a refusal says "with a CTC mode" only of the ATmega8's
Timer0, the one timer a part has without that mode; and --help, which
describes the change, is not compared.

With --instance-waves, against a kalvo-cli from before waves on the newer
parts' TCA and TCB: a line the expected program refused because it wrote
no waves on that part's or timer's pins may now be answered, a --channel of
0, 1 or 2 (TCA's WOn), once a usage error, may now be read, and --help,
which describes them, is not compared. Every other line must agree.

With --timer4, against a kalvo-cli from before Timer4 of the ATmega32U4
was offered (compiled only): --help and --list-timers, which describe it,
are not compared; where the expected program refused Timer4 as "a timer of
another design" the actual one may answer, and its list of the part's
timers in a usage error gains "4"; a --channel D, once a usage error, may
now be read; and on the ATmega32U4 (or a Leonardo or Micro) with --proof
compiled, a --table of every timer tried may list Timer4's rows, and a
"no setting" message gains the line of Timer4's reach. Every other line,
the choice with --proof compiled included, must agree.

With --timer4-phase, against a kalvo-cli from before Timer4 of the
ATmega32U4 had phase and frequency correct PWM: --help, which describes
it, is not compared; a line the expected program refused with "Timer4 has
no phase-correct PWM mode" may now be answered; and on the ATmega32U4 (or
a Leonardo or Micro) with --pwm phase and --proof compiled, a --table of
every timer tried may list Timer4's rows, and a --channel D that no timer
had may now be answered. Every other line must agree.

With --tiny85-waves, against a kalvo-cli from before Timer1 of the
ATtiny25/45/85 had waves: --help and --list-waves, which describe and list
them, are not compared, nor a wave on that Timer1 the expected program
refused as a timer without waves. Every other line must agree: --timer
any, with or without --proof compiled, still leaves that Timer1 out.

With --measured-proofs, against a kalvo-cli from before each proof claim
was held to a measurement per part and pin: --help is not compared, and
--list-timers (with the simulator after "simulated" left out) and
--list-mcus are compared but for the lines of the parts whose claims the
measurements changed (below); a usage
error's list of known parts may group the parts anew, but must name the
same parts; a line on a part whose interrupt claims changed (the
ATmega162, 8515, 8535, 48PB, 88PB, 168PB, 644A, 2561 and 1281, the
ATtiny85) is not compared; with --proof, a "simulator" beside "proof" and
the proof line a wave's fragment gains are left out of the actual line,
and a wave's "proof" may differ on the parts whose pins' claims changed
(the ATtiny24/44/84, ATtiny2313/4313, ATmega32U4, 640 and 1280, and the
ATmega328P's phase-correct PWM). Every other line must agree.

Usage: compare_cli.py EXPECTED_CLI ACTUAL_CLI [--count N] [--seed S]
                      [--usage-texts-changed] [--interrupt-floor]
                      [--compiled-timers] [--interrupt-any-timer]
                      [--instance-waves] [--timer4] [--timer4-phase]
                      [--measured-proofs]
Exit status 0 when every line agrees, 1 otherwise. With
--usage-texts-changed, against a kalvo-cli from before usage errors became
one line and --version gained its licence line: a usage error (status 2)
is compared by its status alone, and --version lines are not compared.
"""

import argparse
import json
import random
import re
import subprocess
import sys

# Mostly parts kalvo-cli knows, a few it does not.
PARTS = ['atmega8', 'ATmega8A', 'atmega16', 'atmega32', 'atmega64', 'atmega128', 'atmega162',
         'atmega8515', 'atmega8535', 'atmega48', 'atmega88pb', 'atmega168', 'atmega328p',
         'ATMEGA328P', 'atmega164a', 'atmega324pa', 'atmega644p', 'atmega1284p', 'atmega640',
         'atmega1280', 'atmega2560', 'atmega2561', 'atmega32u4', 'attiny2313', 'attiny4313',
         'attiny24', 'attiny84a', 'attiny25', 'attiny85', 'atmega999', '', 'atmega328pb',
         # the newer parts' TCA and TCB
         'atmega4809', 'atmega808', 'attiny1614', 'attiny3217', 'attiny202', 'attiny1627',
         'avr128da64', 'avr32db28', 'avr64dd32', 'avr16eb32', 'avr64ea48']
BOARDS = ['uno', 'nano', 'mega', 'leonardo', 'micro', 'nano-every', 'UNO', 'due', '']
DUTIES = ['0', '25', '50', '12.5', '33.3', '99.99', '100', '100%', '50%', '101', '-5', 'x', '']
CHANNELS = ['A', 'B', 'C', 'a', 'D', '', '0', '1', '2', '3']
CLOCKS = ['1000000', '4000000', '7372800', '8000000', '11059200', '12000000', '14745600',
          '16000000', '16000000', '18432000', '20000000', '32768', '1', '500', '2147483647',
          '99999999999', '0', '-1', '', 'abc', '１６００００００', '  16000000', '16MHz',
          '7,372,800', str(1 << 31)]
PERIOD_BOXES = ['1', '2', '3', '10', '100', '1000', '4000', '5000', '60000', '0', '-5', '',
                '1000ms', '１０００', 'x', '2147483647', '  250']
UNITS_PERIOD = ['', 's', 'ms', 'ms', 'us', 'us', 'µs', 'μs', 'Ms', ' ms']
UNITS_FREQ = ['', 'Hz', 'Hz', 'kHz', 'kHz', 'MHz', 'khz', ' Hz']


# The parts that gained a timer proven by compiling only.
GAINED_A_TIMER = {'atmega16', 'atmega16a', 'atmega32', 'atmega32a', 'atmega162', 'atmega8515',
                  'atmega8535', 'attiny25', 'attiny45', 'attiny85'}


def gained_a_timer(args):
    return any(arg.lower().removeprefix('--mcu=') in GAINED_A_TIMER for arg in args)


def listed_first(expected, actual, timers_of):
    """--list-mcus: the expected listing, then lines for parts it lacks."""
    if expected[1:] != actual[1:] or not actual[0].startswith(expected[0]):
        return False
    added = actual[0][len(expected[0]):].decode().splitlines()
    return all(line.split()[0] not in timers_of for line in added)


def number(rng):
    kind = rng.random()
    if kind < 0.06:
        return rng.choice(['0', '-1', '-2.5', '0.0', '1.', '.5', '1e3', '2,5', '99999999999999999999'])
    whole = str(rng.choice([1, 2, 3, 5, 10, 16, 25, 38, 40, 50, 60, 100, 250, 440, 1000, 44100,
                            rng.randint(1, 100000), rng.randint(1, 10 ** 9)]))
    if rng.random() < 0.4:
        whole += '.' + str(rng.randint(0, 10 ** rng.randint(1, 10)))
    return whole


def target_option(rng):
    if rng.random() < 0.5:
        name, value = '--period', number(rng) + rng.choice(UNITS_PERIOD)
    else:
        name, value = '--freq', number(rng) + rng.choice(UNITS_FREQ)
    return [name + '=' + value] if rng.random() < 0.3 else [name, value]


def valued(name, value, rng):
    return [name + '=' + value] if rng.random() < 0.3 else [name, value]


def command_line(rng, timers_of):
    """Options as groups ("--mcu NAME" stays together) in random order,
    the box texts after them or, now and then, among them. Mostly a timer
    the part has (timers_of: part name -> its timer numbers)."""
    groups = []
    part = 'atmega8'
    if rng.random() < 0.5:
        part = rng.choice(PARTS)
        groups.append(valued('--mcu', part, rng))
    if rng.random() < 0.45:
        own = timers_of.get(part.lower(), [])
        if own and rng.random() < 0.75:
            timer = rng.choice(own)
        else:
            timer = rng.choice(['any', 'any', '0', '3', '4', '5', '6', 'x', 'tca0', 'TCA1',
                                'tcb0', 'tcb3', 'tcb5', 'tcd0'])
        groups.append(valued('--timer', timer, rng))
    if rng.random() < 0.3:  # a wave on a pin
        if rng.random() < 0.4:
            groups.append(valued('--output', rng.choice(['toggle'] * 8 + ['pwm', '']), rng))
        else:
            groups.append(valued('--pwm', rng.choice(['fast', 'phase'] * 4 + ['slow', '']), rng))
        if rng.random() < 0.6:
            groups.append(valued('--duty', rng.choice(DUTIES), rng))
        if rng.random() < 0.4:
            groups.append(valued('--channel', rng.choice(CHANNELS), rng))
    elif rng.random() < 0.03:
        groups.append(valued(rng.choice(['--duty', '--channel']), rng.choice(DUTIES + CHANNELS), rng))
    if rng.random() < 0.15:
        groups.append(valued('--board', rng.choice(BOARDS), rng))
    if rng.random() < 0.15:
        groups.append(valued('--proof', rng.choice(['simulated', 'compiled', 'compiled', 'x']), rng))
    target = rng.random() < 0.55
    if target:
        groups.append(target_option(rng))
        if rng.random() < 0.02:
            groups.append(target_option(rng))  # twice: refused
    for option, chance in [('--postscale', 0.3), ('--table', 0.25), ('--table-only', 0.1),
                           ('--json', 0.3), ('--crlf', 0.15), ('--lf', 0.05)]:
        if rng.random() < chance:
            groups.append([option])
    if rng.random() < 0.35:
        groups.append(valued('--lang', rng.choice(['zh', 'en', 'en'] * 6 + ['fr']), rng))
    if rng.random() < 0.02:
        groups.append([rng.choice(['--bogus', '--help', '--version', '--list-mcus', '--mcu',
                                   '--timer', '--period', '--freq', '--lang', '--list-timers',
                                   '--output', '--pwm', '--duty', '--channel', '--board',
                                   '--proof'])])
    rng.shuffle(groups)
    boxes = [rng.choice(CLOCKS)]
    if not target:
        boxes.append(rng.choice(PERIOD_BOXES))
    if rng.random() < 0.02:
        boxes.append('7')  # one too many
    if rng.random() < 0.02:
        boxes.pop()  # one too few
    position = rng.randint(0, len(groups)) if rng.random() < 0.2 else len(groups)
    groups.insert(position, boxes)
    return [word for group in groups for word in group]


TOO_FAST = (b'comes faster than even an empty handler', '太快,即使空的中断处理'.encode())
HEADER_SETTING = re.compile(r'Hz  [^\n]*?(\d+)\r?\n//CTC TOP[^\n]*?0x([0-9A-F]+)')
HEADER_COUNT = re.compile(r'//(?:软件计数:|Software count: )(\d+)')


def refused_as_too_fast(output):
    return any(marker in output[0] + output[1] for marker in TOO_FAST) and output[2] == 1


def faster_than_floor(output):
    """The expected answer: a message, or a setting whose interrupts came at
    most 64 cycles apart (prescaler x (TOP + 1) x count): a target just
    under 64 cycles rounds to 64."""
    if output[2] == 1:
        return True
    text = output[0]
    if text.startswith(b'{'):
        answer = json.loads(text)
        return answer['prescaler'] * (answer['top'] + 1) * answer.get('postscale', 1) <= 64
    lines = text.decode(errors='replace').replace('\r', '').splitlines()
    heading = next((i for i, line in enumerate(lines) if line.split()[:1] in (['timer'], ['prescaler'])), None)
    if heading is not None:  # a table: the row chosen
        names = lines[heading].split()
        for line in lines[heading + 1:]:
            cells = line.split()
            if len(cells) == len(names) and cells[-1] == 'yes':
                row = dict(zip(names, cells))
                return int(row['prescaler']) * int(row['ticks']) * int(row.get('count', '1')) <= 64
    header = text.decode(errors='replace')
    match = HEADER_SETTING.search(header)
    count = HEADER_COUNT.search(header)
    return bool(match) and int(match.group(1)) * (int(match.group(2), 16) + 1) * \
        (int(count.group(1)) if count else 1) <= 64


NO_CTC_MODE = re.compile(rb'(\S+) has no (\S+) with a CTC mode;')


def without_timer1(expected, args):
    """A refusal of a part without Timer1, for a line naming no timer."""
    return (expected[2] == 2 and b' has no Timer1 with a CTC mode;' in expected[1] and
            not any(arg.startswith('--timer') for arg in args))


def ctc_phrase_where_meant(expected):
    """The expected refusal, "with a CTC mode" kept only for the ATmega8's Timer0."""
    def keep_or_drop(match):
        kept = match.group(1) in (b'ATmega8', b'ATmega8A') and match.group(2) == b'Timer0'
        return match.group(0) if kept else match.group(1) + b' has no ' + match.group(2) + b';'
    return expected[0], NO_CTC_MODE.sub(keep_or_drop, expected[1]), expected[2]


# The refusals of a wave on a part or timer whose pins had no waves, in
# both languages.
NO_WAVES = (b"Kalvo does not write waves on this", 'Kalvo尚不为此'.encode())


def refused_for_no_waves(expected):
    return expected[2] != 0 and any(text in expected[0] + expected[1] for text in NO_WAVES)


def asks_digit_channel(args):
    """--channel 0, 1 or 2, in either spelling."""
    for i, arg in enumerate(args):
        value = arg[len('--channel='):] if arg.startswith('--channel=') else (
            args[i + 1] if arg == '--channel' and i + 1 < len(args) else None)
        if value in ('0', '1', '2'):
            return True
    return False


def option_values(args, name):
    """The values given to option `name`, in either spelling."""
    values = []
    for i, arg in enumerate(args):
        if arg.startswith(name + '='):
            values.append(arg[len(name) + 1:])
        elif arg == name and i + 1 < len(args):
            values.append(args[i + 1])
    return values


def on_atmega32u4(args):
    return ([part.lower() for part in option_values(args, '--mcu')][-1:] == ['atmega32u4'] or
            any(board in ('leonardo', 'micro') for board in option_values(args, '--board')))


OTHER_DESIGN = b'Timer4 of the ATmega32U4 is a timer of another design'
TIMERS_OF_32U4 = b'; its timers: 1 3 0 ('


def timer4_legitimately_differs(expected, args):
    """Whether the line is one Timer4 of the ATmega32U4 may change."""
    if '--help' in args or '--list-timers' in args:
        return True
    if expected[2] == 2 and OTHER_DESIGN in expected[1]:
        return True
    if expected[2] == 2 and 'D' in option_values(args, '--channel'):
        return True
    tried_every_timer = ('--table' in args or '--table-only' in args) and \
        'compiled' in option_values(args, '--proof')
    return tried_every_timer and on_atmega32u4(args)


# "Timer4 reaches periods from ..." in either language, on its own line of
# a message on stderr or within the JSON text of one.
TIMER4_REACH = re.compile(rb'(?:\n|\\n)(?:Timer4 reaches periods from|' +
                          '定时器4可产生的周期'.encode() + rb')[^\n\\]*')


def without_timer4_reach(actual, args):
    """The actual message without Timer4's reach, where every timer of the
    ATmega32U4 was tried (--proof compiled)."""
    if actual[2] != 1 or not on_atmega32u4(args) or \
            'compiled' not in option_values(args, '--proof'):
        return actual
    return TIMER4_REACH.sub(b'', actual[0]), TIMER4_REACH.sub(b'', actual[1]), actual[2]


def with_timer4_listed(expected):
    """A usage error that lists the ATmega32U4's timers, with Timer4 among them."""
    if expected[2] != 2 or b'ATmega32U4 has no ' not in expected[1] or \
            TIMERS_OF_32U4 not in expected[1]:
        return expected
    return expected[0], expected[1].replace(TIMERS_OF_32U4, b'; its timers: 1 3 0 4 ('), \
        expected[2]


# The refusal of phase-correct PWM on Timer4, in either language.
TIMER4_NO_PHASE = (b'Timer4 has no phase-correct PWM mode!',
                   '定时器4没有相位修正PWM模式!'.encode())


def timer4_phase_legitimately_differs(expected, args):
    """Whether the line is one Timer4's phase and frequency correct PWM may
    change."""
    if '--help' in args:
        return True
    if expected[2] == 1 and any(text in expected[0] + expected[1] for text in TIMER4_NO_PHASE):
        return True
    every_timer_on_phase = on_atmega32u4(args) and 'phase' in option_values(args, '--pwm') and \
        'compiled' in option_values(args, '--proof')
    asks_d = 'D' in option_values(args, '--channel')
    return every_timer_on_phase and ('--table' in args or '--table-only' in args or asks_d)


# The parts whose interrupt claims the measurements changed, and those
# whose wave claims did.
INTERRUPT_CLAIMS_CHANGED = {'atmega162', 'atmega8515', 'atmega8535', 'atmega48pb', 'atmega88pb',
                            'atmega168pb', 'atmega644a', 'atmega2561', 'atmega1281', 'attiny85'}
WAVE_CLAIMS_CHANGED = {'attiny24', 'attiny24a', 'attiny44', 'attiny44a', 'attiny84', 'attiny84a',
                       'attiny2313', 'attiny2313a', 'attiny4313', 'atmega32u4', 'atmega640',
                       'atmega1280', 'atmega328p'}
BOARD_PARTS = {'uno': 'atmega328p', 'nano': 'atmega328p', 'mega': 'atmega2560',
               'leonardo': 'atmega32u4', 'micro': 'atmega32u4', 'nano-every': 'atmega4809'}
KNOWN_PARTS = re.compile(rb'known parts:\n(?:  .*\n)*')
PROOF_LINE = re.compile(rb'//(?:Proof: |\xe9\xaa\x8c\xe8\xaf\x81:)[^\n\\]*(?:\n|\\r\\n|\\n|\r\n)')
SIMULATOR_KEY = re.compile(rb',"simulator":"(?:simavr|avr8js)"')
PROOF_VALUE = re.compile(rb'"proof":"(?:simulated|compiled)"')


def part_asked(args):
    """The part a line asks about, by --mcu or --board, in lower case."""
    mcus = option_values(args, '--mcu')
    if mcus:
        return mcus[-1].lower()
    boards = [board.lower() for board in option_values(args, '--board')]
    return BOARD_PARTS.get(boards[-1], '') if boards else 'atmega8'


def known_part_names(stderr):
    listed = KNOWN_PARTS.search(stderr)
    if not listed:
        return None
    return sorted(name for line in listed.group(0).splitlines()[1:]
                  if not line.strip().startswith(b'timers') for name in line.split())


def measured_proofs_compared(expected, actual, args):
    """The expected and actual lines as far as per-pin proof claims leave
    them comparable, or None where the line may differ."""
    if '--help' in args:
        return None
    part = part_asked(args)
    if part in INTERRUPT_CLAIMS_CHANGED:
        return None
    if expected[2] == 2 and known_part_names(expected[1]) is not None:
        if known_part_names(expected[1]) != known_part_names(actual[1]):
            return expected, actual
        expected = (expected[0], KNOWN_PARTS.sub(b'', expected[1]), expected[2])
        actual = (actual[0], KNOWN_PARTS.sub(b'', actual[1]), actual[2])
    if '--list-timers' in args or '--list-mcus' in args:
        def kept(out):
            return [line.replace(b' simulated simavr', b' simulated')
                    .replace(b' simulated avr8js', b' simulated')
                    for line in out.splitlines()
                    if line.split(b' ')[0].decode() not in INTERRUPT_CLAIMS_CHANGED]
        if expected[2] == 0:
            return (kept(expected[0]), expected[1], expected[2]), (kept(actual[0]), actual[1],
                                                                   actual[2])
    wave = bool(option_values(args, '--output') or option_values(args, '--pwm'))
    if option_values(args, '--proof'):
        out = SIMULATOR_KEY.sub(b'', actual[0])
        if wave and not PROOF_LINE.search(expected[0]):
            out = PROOF_LINE.sub(b'', out, count=1)
        if wave and part in WAVE_CLAIMS_CHANGED:
            out = PROOF_VALUE.sub(b'"proof":?', out)
            expected = (PROOF_VALUE.sub(b'"proof":?', expected[0]), expected[1], expected[2])
        actual = (out, actual[1], actual[2])
    return expected, actual


# The refusal of a wave on a timer Kalvo wrote no waves for, in either
# language.
NO_WAVE_TIMER = (b"Kalvo does not write waves on this timer's pins yet, only its interrupt!",
                 'Kalvo尚不为此定时器生成引脚波形,只生成它的中断!'.encode())
TINY85_FAMILY = {'attiny25', 'attiny45', 'attiny85'}


def tiny85_waves_legitimately_differ(expected, args):
    """Whether the line is one that Timer1 waves of the ATtiny25/45/85 may
    change: --help, which describes them; --list-waves, which lists them;
    and a wave on Timer1 of these parts, once refused as a timer without
    waves."""
    if '--help' in args or '--list-waves' in args:
        return True
    return (part_asked(args) in TINY85_FAMILY and expected[2] == 1 and
            any(text in expected[0] + expected[1] for text in NO_WAVE_TIMER))


def run(program, args):
    done = subprocess.run([program] + args, capture_output=True, timeout=60)
    return done.stdout, done.stderr, done.returncode


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('expected')
    parser.add_argument('actual')
    parser.add_argument('--count', type=int, default=3000)
    parser.add_argument('--seed', type=int, default=random.randrange(1 << 30))
    parser.add_argument('--usage-texts-changed', action='store_true')
    parser.add_argument('--interrupt-floor', action='store_true')
    parser.add_argument('--compiled-timers', action='store_true')
    parser.add_argument('--interrupt-any-timer', action='store_true')
    parser.add_argument('--instance-waves', action='store_true')
    parser.add_argument('--timer4', action='store_true')
    parser.add_argument('--timer4-phase', action='store_true')
    parser.add_argument('--measured-proofs', action='store_true')
    parser.add_argument('--tiny85-waves', action='store_true')
    options = parser.parse_args()
    rng = random.Random(options.seed)
    listing = subprocess.run([options.expected, '--list-mcus'], capture_output=True, text=True,
                             check=True).stdout
    timers_of = {line.split()[0]: line.split()[2:] for line in listing.splitlines()}
    differ = refused = may_differ = 0
    statuses = {}
    for _ in range(options.count):
        args = command_line(rng, timers_of)
        expected, actual = run(options.expected, args), run(options.actual, args)
        if options.usage_texts_changed:
            if '--version' in args:
                continue
            if expected[2] == 2:
                expected, actual = (b'', b'', expected[2]), (b'', b'', actual[2])
        if options.interrupt_floor:
            if '--help' in args:
                continue
            if refused_as_too_fast(actual) and faster_than_floor(expected):
                refused += 1
                continue
        if options.compiled_timers:
            if '--list-mcus' in args and listed_first(expected, actual, timers_of):
                expected = actual
            if expected[2] == 2 and gained_a_timer(args):
                continue
        if options.interrupt_any_timer:
            if '--help' in args:
                continue
            if without_timer1(expected, args):
                expected = run(options.actual, ['--timer', 'any'] + args)
            else:
                expected = ctc_phrase_where_meant(expected)
        if options.instance_waves:
            if '--help' in args or refused_for_no_waves(expected) or asks_digit_channel(args):
                continue
        if options.timer4:
            if timer4_legitimately_differs(expected, args):
                continue
            expected = with_timer4_listed(expected)
            actual = without_timer4_reach(actual, args)
        if options.timer4_phase and timer4_phase_legitimately_differs(expected, args):
            may_differ += 1
            continue
        if options.tiny85_waves and tiny85_waves_legitimately_differ(expected, args):
            may_differ += 1
            continue
        if options.measured_proofs:
            compared = measured_proofs_compared(expected, actual, args)
            if compared is None:
                may_differ += 1
                continue
            expected, actual = compared
        statuses[expected[2]] = statuses.get(expected[2], 0) + 1
        if expected != actual:
            differ += 1
            if differ <= 10:
                print('differ:', args, file=sys.stderr)
                for name, e, a in zip(('stdout', 'stderr', 'status'), expected, actual):
                    if e != a:
                        print(f'  {name}: expected {e!r:.600}\n  {name}:   actual {a!r:.600}',
                              file=sys.stderr)
    summary = ', '.join(f'{count} with status {status}' for status, count in sorted(statuses.items()))
    print(f'compare_cli: seed {options.seed}, {options.count} command lines ({summary}): '
          f'{differ} differ' + (f', {refused} refused as too fast' if refused else '') +
          (f', {may_differ} not compared'
           if options.timer4_phase or options.measured_proofs or options.tiny85_waves else ''))
    return 1 if differ else 0


if __name__ == '__main__':
    sys.exit(main())
