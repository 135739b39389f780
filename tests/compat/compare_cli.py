#!/usr/bin/env python3
"""Runs two kalvo-cli programs on the same random command lines and reports
every difference in stdout, stderr or exit status, byte for byte: for a
change that must leave what kalvo-cli prints as it was, but for what the
change itself is allowed to alter.

Usage:
  compare_cli.py (--against REV | --expected PATH) [--actual PATH]
                 [--allow FILE]... [--count N] [--seed S] [--jobs J] [--show N]

  --against REV    the expected program is kalvo-cli as the git revision
                   REV of this repository builds it, built here on first
                   use into build/compat/<full sha>/ (revision_build.py)
                   and reused afterwards
  --expected PATH  an expected program already built, instead of REV
  --actual PATH    the program under test (default build/native/cli/kalvo-cli
                   of this tree, as the native build puts it)
  --allow FILE     the differences the change may make (allow_rules.py
                   says how a rule reads and how JSON is compared); may be
                   given more than once. Each change's file lives in
                   tests/compat/allowed/, named for the change
  --count N        command lines to run (default 3000)
  --seed S         the seed of the random lines (default random; the
                   report names it, so a run can be repeated)
  --jobs J         lines run at once (default: the number of processors)
  --show N         differences printed in full (default 5)

The lines mix every option kalvo-cli reads with bad values, unknown
options and missing arguments (command_lines.py). The report counts the
lines compared, those skipped by a rule, and per rule those that agreed
only thanks to it; it prints the first differences in full (the command
line, what each program printed, a short unified diff). Exit status 0
when every line compared agrees, 1 when one differs, 2 when the programs
cannot be built or run or a rule file is wrong.

Example: a change that renames the "Bad input" caption and rewrites --help
(tests/compat/allowed/bad-input-caption.json):

  [
    {"why": "--help describes the new caption.",
     "args": "--help", "skip": true},
    {"why": "The caption of a message is now \\"Invalid input\\".",
     "replace": [["^Bad input: ", "Invalid input: "],
                 ["^Bad input$", "Invalid input"]]}
  ]

  tests/compat/compare_cli.py --against 4976abe \\
      --allow tests/compat/allowed/bad-input-caption.json --count 20000

The first rule keeps --help out of the comparison; the second turns the
old caption into the new one in the expected stdout and stderr (in a
--json line, in its string values: "caption":"Bad input" is a whole
string, hence ^...$), so that a line agrees only where nothing else
changed.
"""

import argparse
import difflib
import multiprocessing
import os
import random
import shlex
import subprocess
import sys
import time
from collections import Counter
from pathlib import Path

from allow_rules import RuleError, judge, json_text, load_rules
from command_lines import command_lines, read_listing
from revision_build import REPOSITORY, BuildError, revision_cli, say

STREAMS = ('stdout', 'stderr', 'status')
SHOWN_LINES = 200  # of each text of a difference; the diff is shorter still
DIFF_LINES = 40


def run(program, args):
    """(stdout, stderr, status) of one run; a status of "timed out" when
    it hangs."""
    try:
        done = subprocess.run([program] + args, capture_output=True, timeout=60)
    except subprocess.TimeoutExpired:
        return b'', b'', 'timed out'
    return done.stdout, done.stderr, done.returncode


# The worker processes' programs and rules, set once per process.
_worker = {}


def _start_worker(expected, actual, rules):
    _worker.update(expected=expected, actual=actual, rules=rules)


def _compare(args):
    expected = run(_worker['expected'], args)
    actual = run(_worker['actual'], args)
    return judge(args, expected, actual, _worker['rules'])


def shown(text):
    """A text as printed in the report: CR, other control characters and
    bytes that are not UTF-8 written as escapes, so that none hides."""
    out = []
    for c in text:
        if c == '\n' or c == '\t':
            out.append(c)
        elif c == '\r':
            out.append('\\r')
        elif ord(c) < 0x20 or ord(c) == 0x7F:
            out.append(f'\\x{ord(c):02x}')
        elif 0xDC80 <= ord(c) <= 0xDCFF:  # a byte that is not UTF-8
            out.append(f'\\x{ord(c) - 0xDC00:02x}')
        else:
            out.append(c)
    return ''.join(out)


def _lines_of(value, as_json):
    text = json_text(value) if as_json else value
    return shown(text).splitlines()


def _indented(lines, limit):
    kept = ['    | ' + line for line in lines[:limit]]
    if len(lines) > limit:
        kept.append(f'    ({len(lines) - limit} more lines)')
    return '\n'.join(kept) if kept else '    (empty)'


def difference_text(number, args, judgement):
    """One difference in full: the line, each stream that differs as each
    program printed it (after the rules), and a diff."""
    parts = [f'difference {number}: kalvo-cli {shown(shlex.join(args))}']
    for rule in judgement.rules:
        parts.append(f'  replaced in the expected output by {rule.name}')
    for index, stream in enumerate(STREAMS):
        expected, actual = judgement.expected[index], judgement.actual[index]
        if expected == actual:
            continue
        if stream == 'status':
            parts.append(f'  status: expected {expected}, actual {actual}')
            continue
        as_json = judgement.as_json and stream == 'stdout'
        expected_lines, actual_lines = _lines_of(expected, as_json), _lines_of(actual, as_json)
        diff = list(difflib.unified_diff(expected_lines, actual_lines, 'expected', 'actual',
                                         n=1, lineterm=''))
        parts += [f'  {stream}, expected' + (' (parsed JSON)' if as_json else '') + ':',
                  _indented(expected_lines, SHOWN_LINES),
                  f'  {stream}, actual:', _indented(actual_lines, SHOWN_LINES),
                  f'  {stream}, diff:', _indented(diff, DIFF_LINES)]
    return '\n'.join(parts)


def _program(path, what):
    program = Path(path)
    if not (program.is_file() and os.access(program, os.X_OK)):
        raise BuildError(f'{what} program {program} is not there; '
                         + ('build it with cmake --build build/native --target kalvo-cli'
                            if what == 'the actual' else 'give a built kalvo-cli'))
    return str(program.resolve())


def options_of(argv):
    parser = argparse.ArgumentParser(
        description='Runs two kalvo-cli programs on the same random command lines and '
                    'reports every difference (see the docstring of this file).')
    expected = parser.add_mutually_exclusive_group(required=True)
    expected.add_argument('--against', metavar='REV',
                          help='build the expected kalvo-cli from git revision REV')
    expected.add_argument('--expected', metavar='PATH', help='an expected kalvo-cli, built')
    parser.add_argument('--actual', metavar='PATH',
                        default=str(REPOSITORY / 'build' / 'native' / 'cli' / 'kalvo-cli'))
    parser.add_argument('--allow', metavar='FILE', action='append', default=[])
    parser.add_argument('--count', type=int, default=3000)
    parser.add_argument('--seed', type=int, default=random.randrange(1 << 30))
    parser.add_argument('--jobs', type=int, default=os.cpu_count() or 1)
    parser.add_argument('--show', type=int, default=5)
    return parser.parse_args(argv)


def main(argv):
    options = options_of(argv)
    try:
        rules = load_rules(options.allow)
        expected = (_program(revision_cli(options.against), 'the expected') if options.against
                    else _program(options.expected, 'the expected'))
        actual = _program(options.actual, 'the actual')
    except (RuleError, BuildError) as error:
        say(str(error))
        return 2
    lines = command_lines(options.seed, options.count, read_listing([expected, actual]))
    jobs = max(1, options.jobs)
    say(f'running {len(lines)} command lines (seed {options.seed}) through {expected} and '
        f'{actual}, {jobs} at a time ...')
    start = time.monotonic()
    with multiprocessing.Pool(jobs, _start_worker, (expected, actual, rules)) as pool:
        judgements = pool.map(_compare, lines, chunksize=16)
    seconds = time.monotonic() - start

    outcomes = Counter(judgement.outcome for judgement in judgements)
    skipped_by, allowed_by = Counter(), Counter()
    differences = 0
    for args, judgement in zip(lines, judgements):
        counts = skipped_by if judgement.outcome == 'skipped' else allowed_by
        if judgement.outcome in ('skipped', 'allowed'):
            counts.update(rule.name for rule in judgement.rules)
        if judgement.outcome == 'differ':
            differences += 1
            if differences <= options.show:
                print(difference_text(differences, args, judgement), end='\n\n')
    compared = len(lines) - outcomes['skipped']
    print(f'compare_cli: seed {options.seed}, {len(lines)} command lines in {seconds:.1f} s: '
          f'{compared} compared, {outcomes["skipped"]} skipped; '
          f'{outcomes["agreed"]} agreed, {outcomes["allowed"]} agreed only thanks to a rule, '
          f'{differences} differ' +
          (f' ({options.show} shown above)' if differences > options.show else ''))
    for rule in rules:
        done = (f'skipped {skipped_by[rule.name]} lines' if rule.skip else
                f'{allowed_by[rule.name]} lines agreed thanks to it')
        unused = '' if skipped_by[rule.name] or allowed_by[rule.name] else \
            ' (no line needed it: is it still right?)'
        print(f'  {rule.name}: {done}{unused}; why: {rule.why}')
    return 1 if differences else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
