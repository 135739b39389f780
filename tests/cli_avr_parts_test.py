#!/usr/bin/env python3
"""Every part kalvo-cli knows (kalvo-cli --list-mcus): the avr-libc header that
avr-gcc -mmcu=PART picks defines the names the fragment uses, with WGM12 and
CS12:CS10 among the bits of TCCR1B and OCIE1A among those of the listed mask
register; and the fragment for that part builds and links with avr-gcc -Werror.

Usage: cli_avr_parts_test.py KALVO_CLI
"""

import re
import subprocess
import sys
import tempfile
from pathlib import Path

SFR = re.compile(r'^\s*#\s*define\s+(\w+)\s+_SFR_(?:IO|MEM)(?:8|16)\s*\(')
BIT = re.compile(r'^\s*#\s*define\s+(\w+)\s+(\d+)\b')
VECTOR = re.compile(r'^\s*#\s*define\s+TIMER1_COMPA_vect\s+_VECTOR\s*\(')
COMMENT = re.compile(r'/\*(.*?)\*/|//(.*)$')

# One clock/period per prescaler, so that all five clock-select forms get
# compiled across the parts: 8000 ticks at 1, 13824 at 8, 25000 at 64,
# 62500 at 256 and 58594 at 1024.
CASES = [('8000000', '1'), ('11059200', '10'), ('16000000', '100'),
         ('16000000', '1000'), ('1000000', '60000')]

MAIN = '''#include <avr/interrupt.h>
#include <avr/io.h>
#include "fragment.h"

int main(void)
{
  KalvoInit();
  sei();
  for (;;) {
  }
}
'''


def io_headers(mcu):
    """The avr/iom*.h files that <avr/io.h> includes for -mmcu=mcu, in order."""
    deps = subprocess.run(['avr-gcc', f'-mmcu={mcu}', '-M', '-x', 'c', '-'],
                          input='#include <avr/io.h>\n', capture_output=True,
                          text=True, check=True).stdout
    paths = deps.replace('\\\n', ' ').split()[1:]
    return [Path(p) for p in paths if re.search(r'/avr/iom[^/]*\.h$', p)]


def comment_text(line):
    match = COMMENT.search(line)
    if not match or line.lstrip().startswith('#'):
        return None
    return ' '.join(match.group(0).strip('/* ').lower().split())


def header_faults(mcu, mask):
    """What the part's header does not confirm; empty when all is there.

    Bit definitions belong to the register named last before them: by its
    #define, or by a comment that names it ("/* TIMSK1 */") or repeats the
    description written above its #define, as the ATmega8515 header does
    ("/* Timer/Counter Interrupt MaSK register */")."""
    lines = []
    for header in io_headers(mcu):
        lines += header.read_text().splitlines()
    registers = {m.group(1) for line in lines if (m := SFR.match(line))}
    described, last = {}, None
    for line in lines:
        if m := SFR.match(line):
            if last:
                described.setdefault(last, set()).add(m.group(1))
            last = None
        elif (text := comment_text(line)) is not None:
            last = text
        elif line.strip():
            last = None
    owner, current, vector = {}, None, False
    for line in lines:
        if m := SFR.match(line):
            current = m.group(1)
        elif m := BIT.match(line):
            owner.setdefault(m.group(1), set()).add(current)
        elif VECTOR.match(line):
            vector = True
        elif (text := comment_text(line)) is not None:
            named = set(re.findall(r'\w+', text.upper())) & registers
            if len(described.get(text, ())) == 1:
                named = described[text]
            if len(named) == 1:
                current = next(iter(named))
    faults = [f'no register {r}' for r in ('TCCR1A', 'TCCR1B', 'OCR1A', mask)
              if r not in registers]
    for bit, register in [('WGM12', 'TCCR1B'), ('CS10', 'TCCR1B'), ('CS11', 'TCCR1B'),
                          ('CS12', 'TCCR1B'), ('OCIE1A', mask)]:
        if owner.get(bit) != {register}:
            faults.append(f'{bit} found in {sorted(owner.get(bit, []), key=str)}, '
                          f'not {register}')
    if not vector:
        faults.append('no TIMER1_COMPA_vect')
    return faults


def build(mcu, fragment, workdir):
    """avr-gcc's complaints about the fragment, or None when it builds."""
    (workdir / 'fragment.h').write_text(fragment, encoding='utf-8')
    (workdir / 'main.c').write_text(MAIN)
    result = subprocess.run(
        ['avr-gcc', f'-mmcu={mcu}', '-std=gnu99', '-Os', '-Wall', '-Wextra', '-Werror',
         'main.c', '-o', 'main.elf'], cwd=workdir, capture_output=True, text=True)
    return None if result.returncode == 0 else result.stderr.strip()


def fragment(cli, mcu, case):
    return subprocess.run([cli, '--mcu', mcu, *case], capture_output=True, text=True,
                          check=True).stdout


def main():
    cli = sys.argv[1]
    listing = subprocess.run([cli, '--list-mcus'], capture_output=True, text=True,
                             check=True).stdout
    parts = [line.split() for line in listing.splitlines()]
    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        workdir = Path(tmp)
        # The check can fail: the ATmega8 fragment does not build for the
        # ATmega328P, whose header has no TIMSK.
        if build('atmega328p', fragment(cli, 'atmega8', CASES[3]), workdir) is None:
            failures.append('atmega328p: the ATmega8 (TIMSK) fragment builds; the check is blind')
        for index, (mcu, mask) in enumerate(parts):
            for fault in header_faults(mcu, mask):
                failures.append(f'{mcu} ({mask}): header: {fault}')
            errors = build(mcu, fragment(cli, mcu, CASES[index % len(CASES)]), workdir)
            if errors is not None:
                failures.append(f'{mcu} ({mask}): avr-gcc:\n{errors}')
    for failure in failures:
        print(failure)
    print(f'{len(parts)} parts checked, {len(failures)} failures')
    return 1 if failures or not parts else 0


if __name__ == '__main__':
    sys.exit(main())
