#!/usr/bin/env python3
"""scripts/lib/man_page.py: Markdown in, roff out, each row's roff written by
hand from groff_man(7); and what it cannot show it refuses, naming the line.

Usage: man_page_writer_test.py SOURCE_DIR
"""

import sys
from pathlib import Path

sys.path.insert(0, str(Path(sys.argv[1]) / 'scripts' / 'lib'))
import man_page  # noqa: E402

HEADER = '.TH T 1 "D" "S" "M"'
LEAD = '.\\" -*- coding: UTF-8 -*-\n.\\" Made by scripts/lib/man_page.py from docs/command-line.md: edit that file.\n' \
       + HEADER + '\n.nh\n.ad l\n'

ROWS = [
    ('the title and note before the first section are left out',
     '# Title\n\nA note.\n\n## Name\n\nt - does\n',
     '.SH NAME\n.PP\nt \\- does\n'),
    ('an option: tag, its text, a second paragraph indented under it',
     '## Options\n\n### `--mcu` *NAME*\n\nThe part.\n\nMore.\n',
     '.SH OPTIONS\n.TP\n\\fB\\-\\-mcu\\fR \\fINAME\\fR\nThe part.\n.IP\nMore.\n'),
    ('a backslash, a link as its text, an escaped star, strong',
     '## A\n\n`\\n` in [docs/a.md](a.md), 2 \\* 3, **bold**\n',
     '.SH A\n.PP\n\\fB\\en\\fR in docs/a.md, 2 * 3, \\fBbold\\fR\n'),
    ('a line that starts with a dot is text, in a paragraph and in code',
     '## A\n\nsee\n.profile\n\n```\n.x -y\n```\n\nafter\n',
     '.SH A\n.PP\nsee\n\\&.profile\n.PP\n.RS\n.nf\n\\&.x \\-y\n.fi\n.RE\n.PP\nafter\n'),
    ('code under a tag stays at its indent',
     '## A\n\n### 0\n\nok\n\n```\n$ run\n```\n',
     '.SH A\n.TP\n0\nok\n.IP\n.nf\n\\&$ run\n.fi\n'),
    ('a list item, continued',
     '## A\n\n- one\n  more\n- two\n',
     '.SH A\n.IP \\(bu 2\none\nmore\n.IP \\(bu 2\ntwo\n'),
]

REFUSED = [
    ('a table', '## A\n\n| a | b |\n', 'line 3'),
    ('a list under a tag', '## A\n\n### x\n\ntext\n\n- item\n', 'line 7'),
    ('a code block that does not end', '## A\n\n```\ncode\n', 'line 3'),
    ('no section at all', '# Title only\n', 'no "## " heading'),
]


def main():
    failures = 0
    for name, markdown, body in ROWS:
        got = man_page.man_page(markdown, HEADER)
        if got != LEAD + body:
            failures += 1
            print(f'{name}:\n  want {LEAD + body!r}\n  got  {got!r}')
    for name, markdown, where in REFUSED:
        try:
            man_page.man_page(markdown, HEADER)
            failures += 1
            print(f'{name}: not refused')
        except man_page.PageError as error:
            if where not in str(error):
                failures += 1
                print(f'{name}: refused as "{error}", not at {where}')
    print(f'{len(ROWS) + len(REFUSED)} rows, {failures} failed')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
