"""Random kalvo-cli command lines over every option it reads, with bad
values, unknown options and missing arguments mixed in.

The parts, their timers and their waves come from the programs' own
listings (--list-timers, --list-waves), so that most lines name a timer or
a pin the part has and get an answer rather than a refusal; the rest are
spellings and values the program must refuse, each in its own words.
"""

import random
import subprocess
from dataclasses import dataclass, field

# Parts whose timers are unlike the rest (the ATmega32U4's Timer4, the
# ATtiny25/45/85's Timer1 and its PLL, the ATmega328PB's two-channel Timer3
# and Timer4 and its modulated PD2, the newer parts' TCA and TCB), and the
# boards' parts: drawn more often than a part picked from the listing.
FAVOURITE_PARTS = ['atmega8', 'atmega328p', 'atmega2560', 'atmega32u4', 'attiny85', 'attiny45',
                   'attiny25', 'attiny2313', 'attiny84a', 'atmega16', 'atmega162', 'atmega128',
                   'atmega328pb', 'atmega4809', 'atmega808', 'attiny202', 'attiny1614',
                   'attiny3217', 'attiny1627', 'avr128da64', 'avr32db28', 'avr64dd32',
                   'avr16eb32', 'avr64ea48']
# Each kind of value as (accepted, refused): a refused one is drawn now
# and then (BAD), so that most lines get past the reading of the options
# and reach an answer or a message, and every refusal still comes up.
BAD = 0.04
PARTS_REFUSED = ['atmega999', 'attiny13', '', 'atmega324pb', 'm328p', ' atmega8',
                 'atmega8\u00a0']
PART_SPELLINGS = ['ATmega8A', 'ATMEGA328P', 'AtTiny85', 'ATmega4809', 'AVR128DA64']
TIMERS = (['any', 'any', '0', '1', '2', '3', '4', '5', 'tca0', 'TCA1', 'tcb0', 'tcb3', 'TCB4'],
          ['ANY', '6', '01', '1 ', '-1', 'x', '', 'tca2', 'tcb5', 'tcd0', 'timer1', '1\n2',
           '\udcff'])
BOARDS = (['uno', 'nano', 'mega', 'leonardo', 'micro', 'nano-every', 'UNO', 'Leonardo'],
          ['due', '', 'nano every', '\x1b]0;title\x07', 'uno\\'])
WAVES = ([('--output', 'toggle'), ('--pwm', 'fast'), ('--pwm', 'phase')],
         [('--output', 'pwm'), ('--output', ''), ('--pwm', 'slow'), ('--pwm', 'toggle'),
          ('--pwm', '')])
DUTIES = (['0', '25', '50', '12.5', '33.3', '99.99', '100', '100%', '50%', '0.4', '75'],
          ['101', '-5', 'x', '', '50 %'])
CHANNELS = (['A', 'B', 'C', 'D', '0', '1', '2'], ['a', 'd', '3', 'WO0', '', 'E'])
PROOFS = (['simulated', 'compiled', 'compiled'], ['Compiled', 'x', ''])
LANGUAGES = (['zh', 'en', 'en', 'en'], ['fr', 'EN', ''])
CLOCKS = (['1000000', '4000000', '7372800', '8000000', '11059200', '12000000', '14745600',
           '16000000', '16000000', '16000000', '18432000', '20000000', '24000000', '32768',
           '  16000000', '16MHz', '7.3728MHz', '32.768kHz', '8000000Hz'],
          ['1', '500', '2147483647', '99999999999', '0', '-1', '', 'abc',
           '\uff11\uff16000000', '7,372,800', str(1 << 31),
           '\udcff16000000',  # not UTF-8: the byte 0xFF
           '16 MHz', '0.5Hz', '16000000\n'])
PERIOD_BOXES = (['1', '2', '3', '10', '100', '1000', '4000', '5000', '1000ms', '  250'],
                ['60000', '0', '-5', '', '\uff11\uff10\uff10\uff10', 'x', '2147483647',
                 '\udcff1', '10\n#error injected', '1\r', '5\t', '5\x7f', '5\x85'])
UNITS_PERIOD = (['', 's', 'ms', 'ms', 'us', 'us', '\u00b5s', '\u03bcs'], ['Ms', ' ms', 'min'])
UNITS_FREQ = (['', 'Hz', 'Hz', 'kHz', 'kHz', 'MHz'], ['khz', ' Hz', 'GHz'])
FLAGS = [('--table', 0.2), ('--table-only', 0.08), ('--json', 0.3), ('--crlf', 0.12),
         ('--lf', 0.05)]
ACTIONS = ['--help', '--version', '--list-mcus', '--list-timers', '--list-waves']
VALUE_OPTIONS = ['--mcu', '--timer', '--proof', '--period', '--freq', '--output', '--pwm',
                 '--duty', '--channel', '--board', '--lang']
UNKNOWN_OPTIONS = ['--bogus', '--mcu8', '--tim', '--TABLE', '--json=1', '--pll=1', '--help=x',
                   '--list', '---mcu', '--']


def _pick(rng, values, bad=BAD):
    accepted, refused = values
    return rng.choice(refused if rng.random() < bad else accepted)


@dataclass
class Listing:
    """What the programs list: part -> its timers, and (part, timer, mode,
    channel) for every wave on a pin ("-" for a timer with one output)."""
    timers_of: dict = field(default_factory=dict)
    waves: list = field(default_factory=list)

    @property
    def parts(self):
        return sorted(self.timers_of)


def _listed(program, action):
    """The lines `program action` prints, or none where it knows no such
    action (a build from before it)."""
    done = subprocess.run([program, action], capture_output=True, text=True, timeout=60)
    return done.stdout.splitlines() if done.returncode == 0 else []


def read_listing(programs):
    """Both programs' listings together, so a part or wave that only one
    of them has is asked about too."""
    listing = Listing()
    for program in programs:
        timers = _listed(program, '--list-timers') or [
            # "atmega8 TIMSK 1 2": the timers --timer any tries
            ' '.join([line.split()[0]] + line.split()[2:])
            for line in _listed(program, '--list-mcus')]
        for line in timers:
            part, timer = line.split()[:2]
            own = listing.timers_of.setdefault(part, [])
            if timer not in own:
                own.append(timer)
        for line in _listed(program, '--list-waves'):
            wave = tuple(line.split()[:4])
            if wave not in listing.waves:
                listing.waves.append(wave)
    return listing


def _number(rng):
    if rng.random() < BAD:
        return rng.choice(['0', '-1', '-2.5', '0.0', '1.', '.5', '1e3', '2,5',
                           '99999999999999999999'])
    whole = str(rng.choice([1, 2, 3, 5, 10, 16, 25, 38, 40, 50, 60, 100, 250, 440, 1000, 44100,
                            rng.randint(1, 100000), rng.randint(1, 10 ** 9)]))
    if rng.random() < 0.4:  # past nine digits in seconds now and then
        whole += '.' + str(rng.randint(0, 10 ** rng.choice([1, 2, 3, 3, 4, 6, 10])))
    return whole


def _valued(rng, name, value):
    """Both spellings, "--name VALUE" and "--name=VALUE"."""
    return [name + '=' + value] if rng.random() < 0.3 else [name, value]


def _target(rng):
    if rng.random() < 0.5:
        return _valued(rng, '--period', _number(rng) + _pick(rng, UNITS_PERIOD))
    return _valued(rng, '--freq', _number(rng) + _pick(rng, UNITS_FREQ))


def _part(rng, listing):
    kind = rng.random()
    if kind < 0.4:
        return rng.choice(FAVOURITE_PARTS)
    if kind < 0.92 and listing.parts:
        return rng.choice(listing.parts)
    if kind < 0.96:
        return rng.choice(PART_SPELLINGS)
    return rng.choice(PARTS_REFUSED)


def _wave_groups(rng, listing, part):
    """A wave's options: half the time a wave the part has on a pin (its
    timer, mode and channel as listed), else a mix of mode, duty and
    channel that may be refused."""
    groups = []
    # The PLL clocks Timer1 of the ATtiny25/45/85 (and implies it there);
    # elsewhere it is refused.
    pll = rng.random() < (0.4 if part.lower() in ('attiny25', 'attiny45', 'attiny85') else 0.03)
    own = [wave for wave in listing.waves
           if wave[0] == part.lower() and (wave[1] == '1' or not pll)]
    if own and rng.random() < 0.5:
        _, timer, mode, channel = rng.choice(own)
        if not pll or rng.random() < 0.3:
            groups.append(_valued(rng, '--timer', timer))
        groups.append(_valued(rng, '--output', 'toggle') if mode == 'toggle'
                      else _valued(rng, '--pwm', mode))
        if channel != '-' and rng.random() < 0.7:
            groups.append(_valued(rng, '--channel', channel))
    else:
        groups.append(_valued(rng, *_pick(rng, WAVES)))
        if rng.random() < 0.4:
            groups.append(_valued(rng, '--channel', _pick(rng, CHANNELS)))
    pwm = any(word.startswith('--pwm') for group in groups for word in group)
    if rng.random() < (0.6 if pwm else 0.03):
        groups.append(_valued(rng, '--duty', _pick(rng, DUTIES)))
    if pll:
        groups.append(['--pll'])
    return groups


def _boxes(rng, target_given):
    """CLOCK, and PERIOD when no target option gives it; now and then one
    too many or one too few."""
    boxes = [_pick(rng, CLOCKS, 0.1)]
    if not target_given:
        boxes.append(_pick(rng, PERIOD_BOXES, 0.1))
    if rng.random() < 0.02:
        boxes.append('7')
    if rng.random() < 0.02:
        boxes.pop()
    return boxes


def command_line(rng, listing):
    """One command line: option groups ("--mcu NAME" stays together) in
    random order, the box texts after them or, now and then, among them or
    after "--"; rarely an action, an unknown option, or a value option at
    the end without its value."""
    groups = []
    part = 'atmega8'
    if rng.random() < 0.6:
        part = _part(rng, listing)
        groups.append(_valued(rng, '--mcu', part))
    elif rng.random() < 0.3:
        groups.append(_valued(rng, '--board', _pick(rng, BOARDS)))
    wave = rng.random() < 0.35
    if wave:
        groups += _wave_groups(rng, listing, part)
    elif rng.random() < 0.03:
        groups.append(_valued(rng, rng.choice(['--duty', '--channel']),
                              rng.choice(DUTIES[0] + CHANNELS[0])))  # without a wave
    elif rng.random() < 0.02:
        groups.append(['--pll'])
    if not any(group[0].startswith('--timer') for group in groups) and rng.random() < 0.45:
        own = listing.timers_of.get(part.lower(), [])
        timer = rng.choice(own) if own and rng.random() < 0.75 else _pick(rng, TIMERS, 0.2)
        groups.append(_valued(rng, '--timer', timer))
    if rng.random() < 0.03:  # beside --mcu: refused unless it names the board's part
        groups.append(_valued(rng, '--board', _pick(rng, BOARDS)))
    if rng.random() < 0.15:
        groups.append(_valued(rng, '--proof', _pick(rng, PROOFS)))
    target_given = rng.random() < (0.96 if wave else 0.55)
    if target_given and ['--pll'] in groups and rng.random() < 0.6:
        # 64 MHz counts a wave of tens of kHz to a few MHz
        groups.append(_valued(rng, '--freq', f'{rng.randint(1, 4000)}kHz'))
    elif target_given:
        groups.append(_target(rng))
        if rng.random() < 0.02:
            groups.append(_target(rng))  # twice: refused
    # --postscale counts interrupts: with a wave it is refused.
    if rng.random() < (0.02 if wave else 0.3):
        groups.append(['--postscale'])
    for flag, chance in FLAGS:
        if rng.random() < chance:
            groups.append([flag])
    if rng.random() < 0.35:
        groups.append(_valued(rng, '--lang', _pick(rng, LANGUAGES)))
    if rng.random() < 0.03:
        groups.append([rng.choice(ACTIONS)])
    if rng.random() < 0.02:
        groups.append([rng.choice(UNKNOWN_OPTIONS)])
    rng.shuffle(groups)
    boxes = _boxes(rng, target_given)
    if rng.random() < 0.03:
        groups.append(['--'] + boxes)
    else:
        position = rng.randint(0, len(groups)) if rng.random() < 0.2 else len(groups)
        groups.insert(position, boxes)
        if rng.random() < 0.03:
            groups.append([rng.choice(VALUE_OPTIONS)])  # its value missing
    return [word for group in groups for word in group]


def command_lines(seed, count, listing):
    """`count` lines, the same for the same seed and listing."""
    rng = random.Random(seed)
    return [command_line(rng, listing) for _ in range(count)]
