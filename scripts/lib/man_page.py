#!/usr/bin/env python3
"""Writes a man page (roff, man macros) from a page of the manual in
Markdown, so that docs/command-line.md and `man kalvo-cli` are one text.

Usage: man_page.py --name kalvo-cli --section 1 --date DATE --source SOURCE
                   --manual MANUAL MARKDOWN OUTPUT

It reads the plain subset the page is written in, and refuses anything else
(a table, a nested list), naming the line, rather than print it wrongly:
  - what comes before the first "## " heading is the web page's alone (its
    title and a note for its readers); the man page starts at that heading;
  - "## Heading" is a section (.SH HEADING);
  - "### Tag" is a tagged paragraph (.TP), as an option or an exit status;
    the paragraphs, lists and code blocks after it are indented under it;
  - paragraphs, "- " lists (continued lines indented), ``` code blocks;
  - inline: `code` and **strong** in bold, *emphasis* in italics, a link
    [text](address) as its text, a backslash before punctuation as that
    character.
Standard library only: the build runs it wherever it builds kalvo-cli's
man page, and Debian 12 has no other converter installed by default.
"""

import argparse
import re
import sys

# Inline pieces: a code span, a link, strong, emphasis, an escaped
# punctuation character.
INLINE = re.compile(r'(`+)(.+?)\1|\[([^\]]+)\]\(([^)\s]+)\)|\*\*(.+?)\*\*|\*(.+?)\*|\\([!-/:-@\[-`{-~])')


class PageError(Exception):
    """A construct the man page cannot show, with the line it is on."""


def roff_text(text):
    """Text as roff shows it literally: backslashes and minus signs escaped."""
    return text.replace('\\', '\\e').replace('-', '\\-')


def inline(text):
    """One line of Markdown inline text in roff."""
    out = []
    position = 0
    for match in INLINE.finditer(text):
        out.append(roff_text(text[position:match.start()]))
        code, link, strong, emphasis, escaped = (match.group(2), match.group(3), match.group(5),
                                                 match.group(6), match.group(7))
        if code is not None:
            out.append('\\fB' + roff_text(code.strip()) + '\\fR')
        elif link is not None:
            out.append(inline(link))
        elif strong is not None:
            out.append('\\fB' + inline(strong) + '\\fR')
        elif emphasis is not None:
            out.append('\\fI' + inline(emphasis) + '\\fR')
        else:
            out.append(roff_text(escaped))
        position = match.end()
    out.append(roff_text(text[position:]))
    return ''.join(out)


def text_line(line):
    """A line of running text: one that starts with . or ' would be a request."""
    roff = inline(line)
    return '\\&' + roff if roff[:1] in ('.', "'") else roff


def blocks(lines, first_number):
    """The page's blocks: (kind, number, lines), kind one of heading2,
    heading3, paragraph, item, code."""
    i = 0
    while i < len(lines):
        line = lines[i]
        number = first_number + i
        if not line.strip():
            i += 1
        elif line.startswith('<!--'):
            while '-->' not in lines[i]:
                i += 1
            i += 1
        elif line.startswith('```'):
            end = i + 1
            while end < len(lines) and not lines[end].startswith('```'):
                end += 1
            if end == len(lines):
                raise PageError(f'line {number}: a code block that does not end')
            yield 'code', number, lines[i + 1:end]
            i = end + 1
        elif line.startswith('### '):
            yield 'heading3', number, [line[4:]]
            i += 1
        elif line.startswith('## '):
            yield 'heading2', number, [line[3:]]
            i += 1
        elif line.startswith('- '):
            item = [line[2:]]
            i += 1
            while i < len(lines) and lines[i].startswith('  ') and lines[i].strip():
                if lines[i].lstrip().startswith('- '):
                    raise PageError(f'line {first_number + i}: a nested list')
                item.append(lines[i].strip())
                i += 1
            yield 'item', number, item
        elif line.startswith(('#', '|', '>', '    ')) or re.match(r'\d+\. ', line):
            raise PageError(f'line {number}: the man page cannot show this: {line}')
        else:
            paragraph = []
            while (i < len(lines) and lines[i].strip() and
                   not lines[i].startswith(('#', '```', '- ', '<!--', '|'))):
                paragraph.append(lines[i].strip())
                i += 1
            yield 'paragraph', number, paragraph


def man_page(markdown, header):
    """The roff page of a Markdown text, under the .TH line `header`."""
    lines = markdown.splitlines()
    start = next((i for i, line in enumerate(lines) if line.startswith('## ')), None)
    if start is None:
        raise PageError('no "## " heading: nothing for the man page')
    # The coding line first: man's preconv reads it there.
    out = ['.\\" -*- coding: UTF-8 -*-',
           '.\\" Made by scripts/lib/man_page.py from docs/command-line.md: edit that file.',
           header, '.nh', '.ad l']
    tagged = False       # under a ### tag: paragraphs indented as its own
    tag_open = False     # the tag's first block comes straight after it, with no macro
    for kind, number, block in blocks(lines[start:], start + 1):
        if kind == 'heading2':
            out.append('.SH ' + inline(block[0]).upper())
            tagged = tag_open = False
            continue
        if kind == 'heading3':
            out += ['.TP', text_line(block[0])]
            tagged = tag_open = True
            continue
        if kind == 'paragraph':
            if not tag_open:
                out.append('.IP' if tagged else '.PP')
            out += [text_line(line) for line in block]
        elif kind == 'item':
            if tagged:
                raise PageError(f'line {number}: a list under a "### " tag')
            out.append('.IP \\(bu 2')
            out += [text_line(line) for line in block]
        elif kind == 'code':
            if tag_open:
                raise PageError(f'line {number}: a code block straight after a "### " tag')
            # Kept as written: no filling, and no request at a line's start.
            code = ['\\&' + roff_text(line) for line in block]
            if tagged:
                out += ['.IP', '.nf', *code, '.fi']
            else:
                out += ['.PP', '.RS', '.nf', *code, '.fi', '.RE']
        tag_open = False
    return '\n'.join(out) + '\n'


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    for field in ('name', 'section', 'date', 'source', 'manual'):
        parser.add_argument('--' + field, required=True)
    parser.add_argument('markdown')
    parser.add_argument('output')
    args = parser.parse_args()
    header = '.TH {} {} "{}" "{}" "{}"'.format(args.name.upper(), args.section, args.date,
                                             args.source, args.manual)
    with open(args.markdown, encoding='utf-8') as source:
        markdown = source.read()
    try:
        page = man_page(markdown, header)
    except PageError as error:
        print(f'{args.markdown}: {error}', file=sys.stderr)
        return 1
    with open(args.output, 'w', encoding='utf-8') as output:
        output.write(page)
    return 0


if __name__ == '__main__':
    sys.exit(main())
