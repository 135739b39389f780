"""The differences a change is allowed to make, read from JSON files, and
the judgement of one command line's two outputs under them.

A file holds a list of rules. Each rule has
  "why"           a sentence: what changed, and why these lines may differ;
  "args"          optional: a regex searched in the command line joined
                  with spaces;
  "expected_has"  optional: a regex searched in the expected program's
                  stdout, as printed (in a JSON line, escapes and all);
  "expected_stderr_has"  optional: the same in its stderr, where the
                  messages and usage errors of a line without --json go;
  "actual_stderr_has"  optional: a regex searched in the actual program's
                  stderr, for a change whose new refusals are the change
                  (a value the program now refuses as a usage error);
and either "skip": true (the line is not compared at all), "stderr":
"reworded" (stdout and the status are compared, stderr is not: for a
change that rewords messages, with regexes that hold both stderrs to the
kind of message), "actual_replace" (the same pairs as "replace", applied
to the actual program's stdout before the comparison, raw JSON text
included: for a change that adds to what is printed, such as a new header
line or member, which the pairs take out again), or "replace":
[[regex, replacement], ...], applied in order to the expected program's
stdout and stderr before they are compared with the actual program's. A
rule applies to a line when all of its regexes are found. The regexes are
Python's, with re.MULTILINE; a replacement may use \\1 and \\g<name>.

Where the expected stdout is JSON (--json), the replacements apply to
every string value of it (keys and numbers are left alone), and the two
outputs are then compared as parsed JSON: keys in the order printed,
numbers by their digits as printed, strings by their values; only the
white space between tokens and how a string is escaped are not compared.
A line that agrees byte for byte agrees, whatever the replacements would
make of it; a line that a rule skips is not compared under the others.
The exit status is always compared: a line whose status may change is
one to skip.
"""

import json
import re
from dataclasses import dataclass

KEYS = {'why', 'args', 'expected_has', 'expected_stderr_has', 'actual_stderr_has', 'skip',
        'stderr', 'replace', 'actual_replace'}


class RuleError(Exception):
    pass


@dataclass(frozen=True)
class Rule:
    name: str  # "allowed/one-form.json rule 2"
    why: str
    args: re.Pattern = None
    expected_has: re.Pattern = None
    expected_stderr_has: re.Pattern = None
    actual_stderr_has: re.Pattern = None
    skip: bool = False
    reworded: bool = False  # "stderr": "reworded"
    replace: tuple = ()
    actual_replace: tuple = ()  # (compiled regex, replacement) pairs

    def applies(self, line_text, expected_out, expected_err, actual_err):
        return all(pattern is None or pattern.search(text) for pattern, text in
                   [(self.args, line_text), (self.expected_has, expected_out),
                    (self.expected_stderr_has, expected_err),
                    (self.actual_stderr_has, actual_err)])

    def replaced(self, text):
        for pattern, replacement in self.replace:
            text = pattern.sub(replacement, text)
        return text


def _pattern(name, key, text):
    if not isinstance(text, str):
        raise RuleError(f'{name}: "{key}" must be a regex in a string')
    try:
        return re.compile(text, re.MULTILINE)
    except re.error as error:
        raise RuleError(f'{name}: "{key}" {text!r}: {error}') from None


def _rule(name, entry):
    if not isinstance(entry, dict):
        raise RuleError(f'{name}: a rule is a JSON object')
    unknown = set(entry) - KEYS
    if unknown:
        raise RuleError(f'{name}: unknown keys {sorted(unknown)}; a rule has {sorted(KEYS)}')
    why = entry.get('why')
    if not isinstance(why, str) or not why.strip():
        raise RuleError(f'{name}: "why" must say in a sentence why these lines may differ')
    skip = entry.get('skip', False)
    if skip not in (True, False):
        raise RuleError(f'{name}: "skip" is true or left out')
    stderr = entry.get('stderr')
    if stderr not in (None, 'reworded'):
        raise RuleError(f'{name}: "stderr" is "reworded" or left out')
    reworded = stderr == 'reworded'
    replace = entry.get('replace')
    actual_replace = entry.get('actual_replace')
    if [skip, reworded, replace is not None, actual_replace is not None].count(True) != 1:
        raise RuleError(f'{name}: give one of "skip": true, "stderr": "reworded", "replace" or '
                        '"actual_replace"')
    if reworded and not ('expected_stderr_has' in entry and 'actual_stderr_has' in entry):
        raise RuleError(f'{name}: "stderr": "reworded" holds both stderrs to a kind of message: '
                        'give "expected_stderr_has" and "actual_stderr_has"')
    def pairs_of(key, entries):
        pairs = []
        for pair in entries or []:
            if not (isinstance(pair, list) and len(pair) == 2 and isinstance(pair[1], str)):
                raise RuleError(f'{name}: "{key}" is a list of [regex, replacement] pairs')
            pairs.append((_pattern(name, key, pair[0]), pair[1]))
        if entries is not None and not pairs:
            raise RuleError(f'{name}: "{key}" is empty')
        return tuple(pairs)
    pairs = pairs_of('replace', replace)
    actual_pairs = pairs_of('actual_replace', actual_replace)
    patterns = {key: _pattern(name, key, entry[key]) for key in
                ('args', 'expected_has', 'expected_stderr_has', 'actual_stderr_has')
                if key in entry}
    return Rule(name=name, why=why.strip(), skip=skip, reworded=reworded, replace=pairs,
                actual_replace=actual_pairs, **patterns)


def load_rules(paths):
    """Every rule of the files, in the order given; RuleError names the
    file and the rule that is wrong."""
    rules = []
    for path in paths:
        try:
            with open(path, encoding='utf-8') as file:
                entries = json.load(file)
        except (OSError, ValueError) as error:
            raise RuleError(f'{path}: {error}') from None
        if not isinstance(entries, list):
            raise RuleError(f'{path}: the file holds a list of rules')
        rules += [_rule(f'{path} rule {number}', entry)
                  for number, entry in enumerate(entries, start=1)]
    return rules


# Outputs are bytes; the rules read them as UTF-8 text, the bytes that are
# not UTF-8 kept as lone surrogates, so that text and bytes compare alike.
def as_text(data):
    return data.decode('utf-8', errors='surrogateescape')


def _number_literal(text):
    return ('number', text)


def parsed_json(text):
    """The JSON value of `text` with its keys in order and its numbers as
    their digits, or None when `text` is not one JSON value."""
    try:
        return json.loads(text, object_pairs_hook=lambda pairs: ('object', tuple(pairs)),
                          parse_int=_number_literal, parse_float=_number_literal,
                          parse_constant=_number_literal)
    except ValueError:
        return None


def _json_strings_replaced(value, rule):
    if isinstance(value, str):
        return rule.replaced(value)
    if isinstance(value, list):
        return [_json_strings_replaced(item, rule) for item in value]
    if isinstance(value, tuple) and value[0] == 'object':
        return ('object', tuple((key, _json_strings_replaced(item, rule))
                                for key, item in value[1]))
    return value


def json_text(value, indent=''):
    """A parsed value written out for a person to read in a diff: one key
    or item a line, a string of several lines between triple quotes."""
    inner = indent + ' '
    if isinstance(value, tuple) and value[0] == 'number':
        return value[1]
    if isinstance(value, tuple) and value[0] == 'object':
        items = [f'{inner}{json.dumps(key, ensure_ascii=False)}: {json_text(item, inner)}'
                 for key, item in value[1]]
        return '{\n' + ',\n'.join(items) + '\n' + indent + '}' if items else '{}'
    if isinstance(value, list):
        items = [inner + json_text(item, inner) for item in value]
        return '[\n' + ',\n'.join(items) + '\n' + indent + ']' if items else '[]'
    if isinstance(value, str) and '\n' in value:
        # A fragment's text, one line a line, so that a diff points at the line.
        return '"""\n' + value + '"""'
    return json.dumps(value, ensure_ascii=False)


@dataclass
class Judgement:
    """What became of one line: "agreed", "skipped", "allowed" (agreed once
    the rules were applied) or "differ"; the rules that skipped it or whose
    replacements changed the expected output; and for a difference, the two
    sides as compared (texts, or parsed JSON when `as_json`)."""
    outcome: str
    rules: tuple = ()
    expected: tuple = None  # (stdout, stderr, status)
    actual: tuple = None
    as_json: bool = False


def judge(args, expected, actual, rules):
    """Judges one line: `expected` and `actual` are (stdout, stderr,
    status), stdout and stderr bytes."""
    out, err, status = as_text(expected[0]), as_text(expected[1]), expected[2]
    line_text = ' '.join(args)
    applying = [rule for rule in rules
                if rule.applies(line_text, out, err, as_text(actual[1]))]
    skipping = [rule for rule in applying if rule.skip]
    if skipping:
        return Judgement('skipped', (skipping[0],))
    if expected == actual:
        return Judgement('agreed')
    actual_out, actual_err = as_text(actual[0]), as_text(actual[1])
    changed_by = []
    for rule in applying:
        new_out = actual_out
        for pattern, replacement in rule.actual_replace:
            new_out = pattern.sub(replacement, new_out)
        if new_out != actual_out:
            changed_by.append(rule)
        actual_out = new_out
    expected_json, actual_json = parsed_json(out), parsed_json(actual_out)
    as_json = expected_json is not None and actual_json is not None
    for rule in applying:
        new_err = actual_err if rule.reworded else rule.replaced(err)
        new_out = _json_strings_replaced(expected_json, rule) if as_json else rule.replaced(out)
        if (new_out, new_err) != ((expected_json if as_json else out), err):
            changed_by.append(rule)
        err = new_err
        if as_json:
            expected_json = new_out
        else:
            out = new_out
    if as_json:
        compared_expected = (expected_json, err, status)
        compared_actual = (actual_json, actual_err, actual[2])
    else:
        compared_expected = (out, err, status)
        compared_actual = (actual_out, actual_err, actual[2])
    if changed_by and compared_expected == compared_actual:
        return Judgement('allowed', tuple(changed_by))
    return Judgement('differ', tuple(changed_by), compared_expected, compared_actual, as_json)
