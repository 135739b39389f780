#!/usr/bin/env python3
"""Every file a comment of the source names is there: a comment that sends
the reader to ctc_timer.h after that file became timer_row.h sends them
nowhere. The comments of the C++, JavaScript, Python and shell files under
the source folders are read; a name with a folder must be that path from
the top of the tree or from a folder the file is in, a bare name a file
of that name somewhere in it. What the build makes (kalvo_core.js, a
build's kalvo-programs.sh) and names that are not files (Node.js) are
listed below.

Usage: named_files_test.py SOURCE_DIR
"""

import re
import sys
from pathlib import Path

FOLDERS = ['core', 'cli', 'web', 'app', 'winframe', 'res', 'reference', 'bench', 'scripts',
           'tests', 'cmake', 'packaging']
SKIPPED = {'node_modules', 'build', '__pycache__'}
SUFFIXES = {'.h', '.cpp', '.js', '.py', '.sh'}
# Names a comment may give that are no file of the tree.
NOT_IN_THE_TREE = {
    'kalvo_core.js': 'the page build writes it (web/tools/embed_wasm.js)',
    'kalvo-programs.sh': 'the Linux build writes it beside kalvo-cli',
    'Node.js': 'the runtime',
}
# A file name: letters, digits, _ - / . and a suffix the tree uses.
NAMED = re.compile(r'(?<![\w./<-])((?:[\w-]+/)*[\w-]+\.(?:h|cpp|js|py|sh|json|cmake|rc|in))\b')


def comments(path):
    """The comment text of a source file, line by line (number, text)."""
    hashes = path.suffix in ('.py', '.sh')
    text = path.read_text(errors='replace')
    if hashes:
        for number, line in enumerate(text.splitlines(), 1):
            if '#' in line:
                yield number, line[line.index('#') + 1:]
        return
    for number, line in enumerate(text.splitlines(), 1):
        if '//' in line:
            yield number, line[line.index('//') + 2:]
    for block in re.finditer(r'/\*.*?\*/', text, re.S):
        yield text.count('\n', 0, block.start()) + 1, block.group(0)


def main():
    root = Path(sys.argv[1]).resolve()
    files = [path for folder in FOLDERS if (root / folder).is_dir()
             for path in (root / folder).rglob('*')
             if path.is_file() and not SKIPPED & set(path.relative_to(root).parts)]
    names = {path.name for path in files} | {path.name for path in root.iterdir()}
    missing = []
    for path in files:
        if path.suffix not in SUFFIXES:
            continue
        for number, text in comments(path):
            for named in NAMED.findall(text):
                if '/' in named:
                    found = any((folder / named).exists()
                                for folder in [path.parent, *path.parent.parents]
                                if folder == root or root in folder.parents)
                else:
                    found = named in names or named in NOT_IN_THE_TREE
                # avr-libc's headers (avr/io.h, iom328p.h) are the part's, not the tree's.
                if not found and not re.match(r'(avr/|io\w*\.h$|util/)', named):
                    missing.append(f'{path.relative_to(root)}:{number}: names {named}')
    for line in missing:
        print(line)
    print(f'{len(files)} files read, {len(missing)} names of files that are not there')
    return 1 if missing else 0


if __name__ == '__main__':
    sys.exit(main())
