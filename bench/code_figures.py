#!/usr/bin/env python3
"""Figures of the code's shape in a Kalvo checkout, to compare a revision
before and after a change:

  1. lines of code of core/, cli/, web/ and app/, each split into the files
     that hold tables (rows and texts, TABLE_FILES) and the rest;
  2. the longest functions of core/;
  3. the lines outside core/hardware/ that branch on a timer's design
     (DESIGN_TESTS);
  4. the number of value kinds of the set-up form (an enum's enumerators).

A line of code is one that is neither blank nor only a comment (C++ and
JavaScript: // and /* */). Python's standard library only: it reads the
files, it compiles nothing.

Usage: python3 bench/code_figures.py [CHECKOUT] [--json] [--enum NAME]
         [--top N]
CHECKOUT defaults to the checkout this file is in.
"""

import argparse
import fnmatch
import json
import os
import re
import subprocess
import sys
from dataclasses import dataclass

# The folders measured, in the order printed.
AREAS = ("core", "cli", "web", "app")
SOURCE_SUFFIXES = (".cpp", ".h", ".js")

# The files that hold data rows and texts rather than code; every other
# measured file is code. Patterns are relative to the checkout; `*` stays
# within one folder.
TABLE_FILES = (
    "core/hardware/*.h",
    "core/text/texts.h",
    "core/text/wave_texts.h",
    "web/page/ui_texts.js",
)

# Files not measured at all: the page's build tools, and anything vendored
# or generated. `**` spans folders.
EXCLUDED_FILES = (
    "web/tools/**",
    "**/node_modules/**",
    "**/vendor/**",
    "**/third_party/**",
    "**/generated/**",
    "build/**",
)

# Where the design tests are looked for: everywhere measured but the rows.
DESIGN_TEST_EXCLUDED = ("core/hardware/**",)

# What a design test tests, as (name, group, regular expression over a line
# with its comments and strings blanked). "named": the tests the refactor
# means to remove; "similar": other tests of what a timer row is rather
# than of what was asked.
DESIGN_TESTS = (
    ("TimerKind::", "named", r"\bTimerKind::"),
    ("TimerLayout::", "named", r"\bTimerLayout::"),
    ("instanceInterrupt", "named", r"\binstanceInterrupt\b"),
    ("statements null check", "named",
     r"\bstatements\s*[!=]=\s*nullptr|\bnullptr\s*[!=]=\s*[\w.>-]*\bstatements\b"
     r"|!\s*[\w.>-]*\bstatements\b(?!\s*(->|\.))"
     r"|(?<=\()\s*(const\s+)?[\w:]+\s*\*\s*\w+\s*=\s*[^;()]*\bstatements(?=\s*\))"),
    ("pllHz", "named", r"\bpllHz\b"),
    ("pllRow", "named", r"\bpllRow\b"),
    ("label.empty()", "named", r"\blabel\.empty\(\)|\blabel\s*\|\||!\s*[\w.]*\blabel\b"),
    ("statement wave flag", "similar",
     r"\b(halfDuty|noSingleStepHigh|highThroughMatch|endsSplitMode)\b"),
    ("WaveHeader::", "similar", r"\bWaveHeader::"),
    ("names null check", "similar", r"\bnames\s*[!=]=\s*nullptr|!\s*[\w.>-]*\bnames\b(?!\s*(->|\.))"),
    ("wavesWhenNamed", "similar", r"\bwavesWhenNamed\b"),
    ("register name empty", "similar", r"\b(clearedRegister|matchRegister|modeRegister)\.empty\(\)"),
    ("clearFlag", "similar", r"\bclearFlag\b"),
    ("page: timer's PLL", "similar", r"\btimer\.pll\b|\bhasPll\("),
)

# The enum whose enumerators are the set-up form's value kinds, and the file
# looked in first (then every file of core/).
DEFAULT_ENUM = "SetupValue"
ENUM_FILE = "core/hardware/instance_setup.h"


# ---------------------------------------------------------------- files


def glob_matches(path, pattern):
    """Whether a relative path matches a pattern whose `*` stays within one
    folder and whose `**` spans any number of folders."""
    def match(parts, pats):
        if not pats:
            return not parts
        if pats[0] == "**":
            return any(match(parts[i:], pats[1:]) for i in range(len(parts) + 1))
        return bool(parts) and fnmatch.fnmatchcase(parts[0], pats[0]) and match(parts[1:], pats[1:])
    return match(path.split("/"), pattern.split("/"))


def matches_any(path, patterns):
    return any(glob_matches(path, pattern) for pattern in patterns)


def source_files(checkout):
    """The measured files, relative and sorted: git's files, tracked and
    untracked but not ignored, where the checkout is a git work tree;
    otherwise every file under the areas."""
    try:
        listed = subprocess.run(
            ["git", "-C", checkout, "ls-files", "--cached", "--others", "--exclude-standard", "--", *AREAS],
            check=True, capture_output=True, text=True).stdout.splitlines()
        paths = [p for p in listed if os.path.isfile(os.path.join(checkout, p))]
    except (OSError, subprocess.CalledProcessError):
        paths = []
        for area in AREAS:
            for folder, _, names in os.walk(os.path.join(checkout, area)):
                for name in names:
                    paths.append(os.path.relpath(os.path.join(folder, name), checkout).replace(os.sep, "/"))
    return sorted(set(p for p in paths
                      if p.endswith(SOURCE_SUFFIXES) and not matches_any(p, EXCLUDED_FILES)))


def read(checkout, path):
    with open(os.path.join(checkout, path), encoding="utf-8", errors="replace") as f:
        return f.read()


# ---------------------------------------------------------------- lexing

# After these a / starts a JavaScript regular expression, not a division.
JS_REGEX_AFTER = set("(,=:[!&|?{};+-*%<>~^") | {""}
JS_REGEX_KEYWORDS = {"return", "typeof", "case", "do", "else", "in", "of", "new", "delete", "void", "throw"}


def blank_comments_and_strings(text, javascript=False, directives=True):
    """The text with every comment replaced by spaces and every string or
    character literal's contents by `s`, newlines kept: the same lines and
    columns, with nothing left that could look like code or a brace.
    Also returns, per line (0-based), whether the line holds anything but
    comments and blanks."""
    out = []
    code_lines = set()
    i = 0
    n = len(text)
    line = 0
    last_token = ""   # the last significant character or word, for JS's /

    def keep(chars, is_code):
        nonlocal line
        for c in chars:
            if c == "\n":
                out.append("\n")
                line += 1
            else:
                out.append(c if is_code == "code" else (" " if is_code == "comment" else "s"))
                if is_code != "comment" and not c.isspace():
                    code_lines.add(line)

    while i < n:
        c = text[i]
        if c == "/" and text.startswith("//", i):
            end = text.find("\n", i)
            end = n if end < 0 else end
            keep(text[i:end], "comment")
            i = end
        elif c == "/" and text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            keep(text[i:end], "comment")
            i = end
        elif c in "\"'`" or (javascript and c == "/" and last_token in JS_REGEX_AFTER | JS_REGEX_KEYWORDS):
            # A C++ digit separator (16'000'000) is no character literal.
            if c == "'" and not javascript and i > 0 and (text[i - 1].isalnum()) and \
                    re.search(r"(?<![\w.])\d[\w.']*$", text[max(0, i - 64):i]):
                keep(c, "code")
                i += 1
                continue
            prefix = re.search(r"(?<![\w])(u8|u|U|L)?R$", text[max(0, i - 3):i]) if not javascript else None
            terminated = True
            if c == '"' and prefix is not None:
                # A raw string: R"delimiter( ... )delimiter"
                open_paren = text.find("(", i)
                closing = ")" + text[i + 1:open_paren] + '"'
                close_at = text.find(closing, open_paren)
                end = n if close_at < 0 else close_at + len(closing)
                terminated = close_at >= 0
            else:
                j = i + 1
                in_class = False  # a JS regular expression's [...] may hold a /
                terminated = False
                while j < n:
                    d = text[j]
                    if d == "\\":
                        j += 2
                        continue
                    if c == "/" and d == "[":
                        in_class = True
                    elif c == "/" and d == "]":
                        in_class = False
                    elif d == c and not in_class:
                        j += 1
                        terminated = True
                        break
                    elif d == "\n" and c != "`":
                        break
                    j += 1
                end = min(j, n)
            keep(text[i], "code")
            keep(text[i + 1:end - 1 if terminated else end], "string")
            if terminated:
                keep(text[end - 1], "code")
            i = end
            last_token = "s"
        elif c == "#" and directives and not javascript and "".join(out[out_line_start(out):]).strip() == "":
            # A preprocessor line, continued by backslashes: code, but no braces.
            j = i
            while True:
                end = text.find("\n", j)
                end = n if end < 0 else end
                if end > 0 and text[end - 1] == "\\" and end < n:
                    j = end + 1
                    continue
                break
            segment = text[i:end]
            # Its comments are comments still.
            inner = blank_comments_and_strings(segment, directives=False)[0]
            for k, d in enumerate(inner):
                if d == "\n":
                    keep("\n", "code")
                elif d.isspace():
                    keep(d, "code")
                else:
                    keep("s" if d in "{}()" else d, "code")
            i = end
            last_token = "s"
        else:
            keep(c, "code")
            if not c.isspace():
                if c.isalnum() or c == "_" or c == "$":
                    j = i
                    while j + 1 < n and (text[j + 1].isalnum() or text[j + 1] in "_$"):
                        j += 1
                    word = text[i:j + 1]
                    keep(text[i + 1:j + 1], "code")
                    i = j
                    last_token = word if word in JS_REGEX_KEYWORDS else "w"
                elif c in ")]":
                    last_token = "x"
                else:
                    last_token = c
            i += 1
    return "".join(out), code_lines


def out_line_start(out):
    """Index in `out` just after its last newline."""
    for k in range(len(out) - 1, -1, -1):
        if out[k] == "\n":
            return k + 1
    return 0


def count_code_lines(text, javascript):
    return len(blank_comments_and_strings(text, javascript)[1])


# ---------------------------------------------------------------- 1. lines


def lines_of_code(checkout, files):
    """{area: {"tables": n, "code": n}}, and each file's count."""
    totals = {area: {"tables": 0, "code": 0} for area in AREAS}
    per_file = {}
    for path in files:
        area = path.split("/")[0]
        n = count_code_lines(read(checkout, path), path.endswith(".js"))
        per_file[path] = n
        totals[area]["tables" if matches_any(path, TABLE_FILES) else "code"] += n
    return totals, per_file


# ---------------------------------------------------------------- 2. functions

TOKEN = re.compile(r"[A-Za-z_]\w*|\d[\w.']*|::|->|&&|\|\||[^\sA-Za-z_\d]")
CLASS_KEYS = {"class", "struct", "union"}
SPECIFIERS_BEFORE_BODY = {"const", "noexcept", "override", "final", "mutable", "constexpr", "volatile", "&", "&&"}


@dataclass
class Function:
    path: str
    name: str
    first_line: int  # 1-based, the first line of its declaration
    last_line: int   # the line of its closing brace

    @property
    def length(self):
        return self.last_line - self.first_line + 1


def tokens_with_lines(blanked):
    """(token, 1-based line) of blanked source."""
    result = []
    continued = False
    for number, line in enumerate(blanked.split("\n"), start=1):
        # Preprocessor lines, and the lines they continue, hold no declarations.
        directive = continued or line.lstrip().startswith("#")
        continued = directive and line.rstrip().endswith("\\")
        if directive:
            continue
        for match in TOKEN.finditer(line):
            result.append((match.group(0), number))
    return result


def skip_template_header(head):
    """Index in `head` (a list of tokens) after a leading `template <...>`
    (repeated), and after attributes [[...]]."""
    k = 0
    while k < len(head):
        if head[k] == "template" and k + 1 < len(head) and head[k + 1] == "<":
            depth = 0
            k += 1
            while k < len(head):
                if head[k] == "<":
                    depth += 1
                elif head[k] == ">":
                    depth -= 1
                    if depth == 0:
                        k += 1
                        break
                elif head[k] == ">>":
                    depth -= 2
                k += 1
            continue
        if head[k] == "[" and k + 1 < len(head) and head[k + 1] == "[":
            while k < len(head) and not (head[k] == "]" and k + 1 < len(head) and head[k + 1] == "]"):
                k += 1
            k += 2
            continue
        break
    return k


def function_name(head):
    """The name before the parameter list: the last name (with its
    qualifiers, or operator and its symbol) before the first top-level `(`."""
    depth = 0
    for k, token in enumerate(head):
        if token == "<":
            depth += 1
        elif token == ">" and depth > 0:
            depth -= 1
        elif token == "(" and depth == 0:
            start = k - 1
            # operator(), operator==, operator new
            for m in range(max(0, k - 4), k):
                if head[m] == "operator":
                    start = m
                    break
            while start - 2 >= 0 and head[start - 1] == "::":
                start -= 2
            if start >= 1 and head[start - 1] == "~":
                start -= 1
            return "".join(head[max(0, start):k]) or "?"
    return "?"


def classify_head(head):
    """What a `{` at namespace or class scope opens, from the tokens of its
    declaration: "namespace", "class", "function" or "other" (an enum, an
    initializer)."""
    k = skip_template_header(head)
    rest = head[k:]
    if not rest:
        return "other"
    if "namespace" in rest[:3] or (rest[0] == "extern" and "(" not in rest):
        return "namespace"
    if "enum" in rest[:2]:
        return "other"
    if rest[0] in CLASS_KEYS or rest[:2] in (["typedef", "struct"], ["typedef", "class"]):
        return "class"
    # A parameter list at the top level before any top-level `=` (but an
    # operator's own: operator=, operator==).
    depth = 0
    for m, token in enumerate(rest):
        if token in "([":
            if token == "(" and depth == 0:
                return "function"
            depth += 1
        elif token in ")]":
            depth -= 1
        elif token == "=" and depth == 0 and not (m > 0 and rest[m - 1] in ("operator", "=", "!", "<", ">")):
            return "other"
    return "other"


def in_constructor_initializers(head):
    """Whether the head ends inside a constructor's member initializers:
    `) :` at the top level after the parameter list."""
    depth = 0
    closed = False
    for token in head:
        if token == "(":
            depth += 1
        elif token == ")":
            depth -= 1
            if depth == 0:
                closed = True
        elif token == ":" and depth == 0 and closed:
            return True
    return False


def functions_in(path, text):
    """The functions defined in a C++ source at namespace or class scope,
    each from the first line of its declaration (a template header and
    attributes included) to its closing brace. Lambdas and local classes
    are part of the function that holds them."""
    tokens = tokens_with_lines(blank_comments_and_strings(text)[0])
    found = []
    scopes = []   # "namespace" or "class": where a `{` may open a function
    head = []     # tokens of the declaration being read, with their lines
    i = 0

    def skip_braces(start):
        """Index after the `}` that closes the `{` at `start`."""
        depth = 0
        for j in range(start, len(tokens)):
            if tokens[j][0] == "{":
                depth += 1
            elif tokens[j][0] == "}":
                depth -= 1
                if depth == 0:
                    return j + 1
        return len(tokens)

    paren_depth = 0
    while i < len(tokens):
        token, line = tokens[i]
        if token == "(":
            paren_depth += 1
        elif token == ")":
            paren_depth -= 1
        if token == "{":
            words = [t for t, _ in head]
            if paren_depth > 0:
                # Braces within parentheses: an argument, never a body.
                end = skip_braces(i)
                head.extend(tokens[i:end])
                i = end
                continue
            kind = classify_head(words)
            if kind == "function" and in_constructor_initializers(words) and words and \
                    (re.match(r"[A-Za-z_]", words[-1]) or words[-1] == ">") and \
                    words[-1] not in SPECIFIERS_BEFORE_BODY:
                # A member initialized with braces: x_{a}.
                end = skip_braces(i)
                head.extend(tokens[i:end])
                i = end
                continue
            if kind == "function":
                end = skip_braces(i)
                found.append(Function(path, function_name(words), head[0][1] if head else line, tokens[end - 1][1]))
                head = []
                i = end
                continue
            if kind in ("namespace", "class"):
                scopes.append(kind)
                head = []
                i += 1
                continue
            # An enum's body or an initializer: part of the declaration.
            end = skip_braces(i)
            head.extend(tokens[i:end])
            i = end
            continue
        if token == "}":
            if scopes:
                scopes.pop()
            head = []
            i += 1
            continue
        if token == ";" and paren_depth <= 0:
            head = []
            paren_depth = 0
            i += 1
            continue
        if token == ":" and len(head) == 1 and head[0][0] in ("public", "private", "protected"):
            head = []
            i += 1
            continue
        head.append((token, line))
        i += 1
    return found


def longest_functions(checkout, files, top):
    functions = []
    for path in files:
        if path.split("/")[0] == "core" and path.endswith((".cpp", ".h")):
            functions.extend(functions_in(path, read(checkout, path)))
    functions.sort(key=lambda f: (-f.length, f.path, f.first_line))
    return functions[:top], functions


# ---------------------------------------------------------------- 3. design tests


def statement_around(blanked, start, end):
    """The span of the statement or condition holding [start, end): back to
    the `;`, `{` or `}` before it and on to the one after, outside the
    parentheses that hold it."""
    depth = 0
    a = start
    while a > 0:
        c = blanked[a - 1]
        if c == ")":
            depth += 1
        elif c == "(":
            depth -= 1
        elif c in ";{}" and depth <= 0:
            break
        a -= 1
    depth = 0
    b = end
    while b < len(blanked):
        c = blanked[b]
        if c == "(":
            depth += 1
        elif c == ")":
            depth -= 1
        elif c in ";{}" and depth <= 0:
            break
        b += 1
    return a, b


def matching_paren(blanked, open_at):
    depth = 0
    for k in range(open_at, len(blanked)):
        if blanked[k] == "(":
            depth += 1
        elif blanked[k] == ")":
            depth -= 1
            if depth == 0:
                return k
    return len(blanked)


def test_context(blanked, start, end):
    """How the text at [start, end) is tested: "if", "while", "switch" (in
    the parentheses after the word), "case", "?:", "&&/||", "==/!=" (a
    comparison outside any branch), or None."""
    a, b = statement_around(blanked, start, end)
    statement = blanked[a:b]
    # A range-for over a design's lists is no test of it.
    for keyword in ("if", "while", "switch"):
        for m in re.finditer(r"\b%s\s*\(" % keyword, statement):
            open_at = a + m.end() - 1
            if open_at < start and matching_paren(blanked, open_at) >= end:
                return keyword
    for m in re.finditer(r"\bcase\b", statement):
        colon = re.compile(r"(?<!:):(?!:)").search(statement, m.end())
        if colon and a + m.end() <= start and a + colon.start() >= end:
            return "case"
    if re.search(r"\?(?![.?])", statement) and ":" in statement.replace("::", ""):
        return "?:"
    if "&&" in statement or "||" in statement:
        return "&&/||"
    if re.search(r"[!=]==?", statement):
        return "==/!="
    return None


@dataclass
class DesignTest:
    path: str
    line: int
    context: str
    names: list
    groups: list
    text: str


def design_tests(checkout, files):
    """Every line (outside core/hardware/) holding a DESIGN_TESTS match in a
    test: one entry a line, with every pattern it matched."""
    compiled = [(name, group, re.compile(pattern)) for name, group, pattern in DESIGN_TESTS]
    found = []
    for path in files:
        if matches_any(path, DESIGN_TEST_EXCLUDED):
            continue
        text = read(checkout, path)
        blanked = blank_comments_and_strings(text, path.endswith(".js"))[0]
        line_starts = [0] + [m.end() for m in re.finditer("\n", blanked)]
        original_lines = text.split("\n")
        by_line = {}
        for name, group, pattern in compiled:
            for m in pattern.finditer(blanked):
                context = test_context(blanked, m.start(), m.end())
                if context is None:
                    continue
                line = blanked.count("\n", 0, m.start()) + 1
                entry = by_line.setdefault(line, {"names": [], "groups": [], "contexts": []})
                if name not in entry["names"]:
                    entry["names"].append(name)
                    entry["groups"].append(group)
                entry["contexts"].append(context)
        for line, entry in sorted(by_line.items()):
            # A branch wins over a bare comparison on the same line.
            contexts = [c for c in entry["contexts"] if c != "==/!="] or entry["contexts"]
            found.append(DesignTest(path, line, contexts[0], entry["names"], entry["groups"],
                                    original_lines[line - 1].strip()))
    return found


# ---------------------------------------------------------------- 4. value kinds


def enum_enumerators(checkout, files, name):
    """(path, line, [enumerators]) of `enum [class] name`, looked for in
    ENUM_FILE first, then in every file of core/; None if not found."""
    candidates = [ENUM_FILE] + [p for p in files if p.startswith("core/") and p != ENUM_FILE]
    pattern = re.compile(r"\benum\s+(class\s+|struct\s+)?%s\b[^;{]*\{" % re.escape(name))
    for path in candidates:
        if not os.path.isfile(os.path.join(checkout, path)):
            continue
        blanked = blank_comments_and_strings(read(checkout, path))[0]
        m = pattern.search(blanked)
        if not m:
            continue
        body_end = blanked.find("}", m.end())
        body = blanked[m.end():body_end]
        names = []
        depth = 0
        current = ""
        for c in body + ",":
            if c in "([":
                depth += 1
            elif c in ")]":
                depth -= 1
            if c == "," and depth == 0:
                word = re.match(r"\s*([A-Za-z_]\w*)", current)
                if word:
                    names.append(word.group(1))
                current = ""
            else:
                current += c
        return path, blanked.count("\n", 0, m.start()) + 1, names
    return None


# ---------------------------------------------------------------- output


def figures(checkout, enum_name, top):
    files = source_files(checkout)
    totals, per_file = lines_of_code(checkout, files)
    longest, every_function = longest_functions(checkout, files, top)
    tests = design_tests(checkout, files)
    enum = enum_enumerators(checkout, files, enum_name)
    revision = subprocess.run(["git", "-C", checkout, "rev-parse", "--short", "HEAD"],
                              capture_output=True, text=True).stdout.strip() or None
    dirty = bool(subprocess.run(["git", "-C", checkout, "status", "--porcelain", "--", *AREAS],
                                capture_output=True, text=True).stdout.strip())
    branches = [t for t in tests if t.context != "==/!="]
    return {
        "checkout": os.path.abspath(checkout),
        "revision": revision,
        "uncommitted_changes": dirty,
        "table_files": list(TABLE_FILES),
        "excluded_files": list(EXCLUDED_FILES),
        "lines_of_code": {area: dict(v, total=v["tables"] + v["code"]) for area, v in totals.items()},
        "lines_of_code_total": {
            "tables": sum(v["tables"] for v in totals.values()),
            "code": sum(v["code"] for v in totals.values()),
        },
        "table_file_lines": {p: n for p, n in per_file.items() if matches_any(p, TABLE_FILES)},
        "functions_in_core": len(every_function),
        "longest_functions": [
            {"file": f.path, "line": f.first_line, "end": f.last_line, "lines": f.length, "name": f.name}
            for f in longest],
        "design_branches": {
            "count": len(branches),
            "named_count": sum(1 for t in branches if "named" in t.groups),
            "similar_only_count": sum(1 for t in branches if "named" not in t.groups),
            "comparisons_outside_branches": len(tests) - len(branches),
            "patterns": [{"name": n, "group": g, "regex": r} for n, g, r in DESIGN_TESTS],
            "lines": [{"file": t.path, "line": t.line, "context": t.context, "tests": t.names,
                       "groups": t.groups, "text": t.text} for t in tests],
        },
        "setup_value_kinds": None if enum is None else {
            "enum": enum_name, "file": enum[0], "line": enum[1], "count": len(enum[2]),
            "enumerators": enum[2]},
    }


def table(rows, aligns):
    widths = [max(len(str(r[k])) for r in rows) for k in range(len(rows[0]))]
    lines = []
    for r in rows:
        cells = [str(c).rjust(w) if a == ">" else str(c).ljust(w) for c, w, a in zip(r, widths, aligns)]
        lines.append("  " + "  ".join(cells).rstrip())
    return lines


def text_report(f):
    out = []
    out.append("Code figures of %s at %s%s" % (f["checkout"], f["revision"] or "(not a git checkout)",
                                               ", with uncommitted changes" if f["uncommitted_changes"] else ""))
    out.append("")
    out.append("1. Lines of code (neither blank nor only a comment; .cpp .h .js)")
    rows = [("", "tables", "code", "total")]
    for area, v in f["lines_of_code"].items():
        rows.append((area + "/", v["tables"], v["code"], v["total"]))
    t = f["lines_of_code_total"]
    rows.append(("all", t["tables"], t["code"], t["tables"] + t["code"]))
    out += table(rows, "<>>>")
    out.append("  table files: " + ", ".join(f["table_files"]))
    out += ["    " + line for line in table([(p, n) for p, n in f["table_file_lines"].items()], "<>")]
    out.append("  not measured: " + ", ".join(f["excluded_files"]))
    out.append("")
    out.append("2. Longest functions in core/ (of %d; lines from the first line of the declaration"
               " to the closing brace)" % f["functions_in_core"])
    rows = [("lines", "function", "file:line")]
    for fn in f["longest_functions"]:
        rows.append((fn["lines"], fn["name"], "%s:%d" % (fn["file"], fn["line"])))
    out += table(rows, "><<")
    out.append("")
    d = f["design_branches"]
    out.append("3. Branches on a timer's design outside core/hardware/: %d lines (%d on the named tests,"
               " %d on similar ones only); %d more compare without branching"
               % (d["count"], d["named_count"], d["similar_only_count"], d["comparisons_outside_branches"]))
    rows = [("file:line", "in", "tests", "line")]
    for t in d["lines"]:
        rows.append(("%s:%d" % (t["file"], t["line"]), t["context"], ", ".join(t["tests"]), t["text"]))
    out += table(rows, "<<<<")
    out.append("  tests looked for: " + "; ".join("%s (%s)" % (p["name"], p["group"]) for p in d["patterns"]))
    out.append("")
    s = f["setup_value_kinds"]
    if s is None:
        out.append("4. Value kinds of the set-up form: no such enum")
    else:
        out.append("4. Value kinds of the set-up form: enum %s (%s:%d) has %d enumerators"
                   % (s["enum"], s["file"], s["line"], s["count"]))
    return "\n".join(out)


def main():
    here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("checkout", nargs="?", default=here, help="the checkout to measure")
    parser.add_argument("--json", action="store_true", help="print JSON instead of a table")
    parser.add_argument("--enum", default=DEFAULT_ENUM,
                        help="the enum of the set-up form's value kinds (default %(default)s)")
    parser.add_argument("--top", type=int, default=10, help="how many of the longest functions")
    args = parser.parse_args()
    if not os.path.isdir(os.path.join(args.checkout, "core")):
        parser.error("%s: no core/ folder" % args.checkout)
    f = figures(args.checkout, args.enum, args.top)
    print(json.dumps(f, indent=2) if args.json else text_report(f))


if __name__ == "__main__":
    sys.exit(main())
