#!/usr/bin/env python3
"""The core's texts name no front end's options: every text the core can
say reaches the dialog and the page too, and "--postscale" means nothing
there. Each front end words what names its own controls (kalvo-cli's hints
in cli/hint_texts.h). A string literal of the core that holds an option
("--" and a letter) fails, named by file and line.

Usage: core_texts_test.py SOURCE_DIR
"""

import re
import sys
from pathlib import Path

LITERAL = re.compile(r'u8?"((?:[^"\\]|\\.)*)"')
OPTION = re.compile(r'--[a-z]')


def main():
    root = Path(sys.argv[1])
    found = []
    files = sorted(path for suffix in ('*.h', '*.cpp') for path in (root / 'core').rglob(suffix))
    for path in files:
        for number, line in enumerate(path.read_text().splitlines(), 1):
            code = line.split('//', 1)[0] if '"' not in line.split('//', 1)[0] else line
            for literal in LITERAL.findall(code):
                if OPTION.search(literal):
                    found.append(f'{path.relative_to(root)}:{number}: "{literal}"')
    for line in found:
        print(line)
    print(f'{len(files)} files of core/ read, {len(found)} texts naming an option')
    return 1 if found or not files else 0


if __name__ == '__main__':
    sys.exit(main())
