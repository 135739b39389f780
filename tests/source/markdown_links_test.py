#!/usr/bin/env python3
"""Every link between README.md and the pages of docs/ leads somewhere: the
file it names is there, and the heading its #anchor names is in that file
(as GitHub makes an anchor of a heading: lower case, spaces as hyphens,
other punctuation dropped). And every page of docs/ is linked from
docs/README.md, the manual's index, so that none is out of a reader's reach.
Links to web addresses are not followed.

Usage: markdown_links_test.py SOURCE_DIR
"""

import re
import sys
from pathlib import Path

LINK = re.compile(r'\[[^\]]*\]\(([^)\s]+)\)')
HEADING = re.compile(r'^#{1,6} (.+)$', re.M)
FENCE = re.compile(r'^```.*?^```', re.M | re.S)


def anchor(heading):
    """GitHub's anchor of a heading: `--timer any` -> --timer-any."""
    text = re.sub(r'[`*]', '', heading).strip().lower()
    text = re.sub(r'[^\w\- ]', '', text)
    return text.replace(' ', '-')


def anchors(path):
    text = FENCE.sub('', path.read_text(encoding='utf-8'))
    seen = {}
    found = set()
    for heading in HEADING.findall(text):
        base = anchor(heading)
        # A repeated heading gets -1, -2, ... as GitHub numbers them.
        count = seen.get(base, 0)
        seen[base] = count + 1
        found.add(base if count == 0 else f'{base}-{count}')
    return found


def problems(root):
    pages = [root / 'README.md', *sorted((root / 'docs').glob('*.md'))]
    for page in pages:
        text = FENCE.sub('', page.read_text(encoding='utf-8'))
        for number, line in enumerate(text.splitlines(), 1):
            for target in LINK.findall(line):
                if re.match(r'[a-z]+:', target):
                    continue
                path, _, fragment = target.partition('#')
                linked = (page.parent / path).resolve() if path else page
                where = f'{page.relative_to(root)}:{number}: {target}'
                if not linked.exists():
                    yield f'{where}: no such file'
                elif fragment and linked.suffix == '.md' and fragment not in anchors(linked):
                    yield f'{where}: no heading #{fragment} in {linked.relative_to(root)}'
    index = root / 'docs' / 'README.md'
    listed = {(index.parent / target.partition('#')[0]).resolve()
              for target in LINK.findall(index.read_text(encoding='utf-8'))}
    for page in sorted((root / 'docs').glob('*.md')):
        if page != index and page.resolve() not in listed:
            yield f'docs/README.md does not link to docs/{page.name}'


def main():
    root = Path(sys.argv[1]).resolve()
    found = list(problems(root))
    for line in found:
        print(line)
    print(f'{len(found)} links that lead nowhere')
    return 1 if found else 0


if __name__ == '__main__':
    sys.exit(main())
