#!/usr/bin/env python3
"""kalvo-cli.exe under Wine, row by row against the native kalvo-cli run
with --crlf: the same bytes on stdout and on stderr, written to files (so
UTF-8), and the exit status the row names, which both must give. The
arguments reach Wine as UTF-8 and the exe as UTF-16; Wine's ANSI code page
here (1252) would turn 芯 into "?" and full-width digits into ASCII ones,
which the rows that repeat them in their output would show.

Then a console: two rows run on a pseudo-terminal (script(1)), where Wine's
console takes kalvo-cli.exe's text through WriteConsoleW; with its code page
437 any byte-wise write of the Chinese text would come out garbled.

Usage: cli_exe_test.py KALVO_CLI KALVO_CLI_EXE
(under tests/wine/wine-test.sh with STATE --, for WINEPREFIX and DISPLAY)
"""

import re
import shlex
import subprocess
import sys
import tempfile
from pathlib import Path

# name, arguments, exit status
ROWS = [
    ("default example", ["7372800", "1000"], 0),
    ("full-width digits", ["１６００００００", "１０００"], 0),
    ("Chinese after the period", ["16000000", "1000毫秒"], 0),
    ("ATmega328P", ["--mcu", "atmega328p", "16000000", "1000"], 0),
    ("--mcu=, upper case", ["--mcu=ATMEGA2560", "16000000", "10"], 0),
    ("table", ["--table", "7372800", "3"], 0),
    ("table only, Timer2", ["--mcu", "atmega328p", "--timer", "2", "--table-only", "16000000", "1"], 0),
    ("frequency", ["--mcu", "atmega328p", "--freq", "38kHz", "16000000"], 0),
    ("period in µs", ["--period", "250µs", "16000000"], 0),
    ("software count", ["--mcu", "atmega328p", "--period", "10s", "--postscale", "16000000"], 0),
    ("English", ["--lang", "en", "--timer", "any", "16000000", "1000"], 0),
    ("JSON", ["--json", "--table", "7372800", "3"], 0),
    ("--lf", ["--lf", "7372800", "1000"], 0),
    ("help", ["--help"], 0),
    ("parts", ["--list-mcus"], 0),
    ("version", ["--version"], 0),
    ("empty clock", ["", "1000"], 1),
    ("full-width zero", ["０", "1000"], 1),
    ("negative clock", ["-5", "1000"], 1),
    ("no prescaler reaches it", ["16000000", "5000"], 1),
    ("message in English", ["--lang", "en", "0", "1000"], 1),
    ("message as JSON", ["--json", "0", "1000"], 1),
    ("unknown option", ["--fast", "7372800", "1000"], 2),
    ("one box", ["7372800"], 2),
    ("unknown part, Chinese name", ["--mcu", "芯片", "1", "1"], 2),
    ("bad period, Chinese", ["--period", "五毫秒", "16000000"], 2),
    ("timer the part lacks", ["--timer", "5", "16000000", "1000"], 2),
]

# On the console: a fragment on stdout and a message on stderr.
CONSOLE_ROWS = [("default example", ["7372800", "1000"]), ("empty clock", ["", "1000"])]

# What Wine's console adds on a terminal: cursor and title sequences.
TERMINAL_SEQUENCE = re.compile(rb"\x1b\[[0-9;?]*[A-Za-z]|\x1b\][^\x07]*\x07")


def run(command, folder):
    """Runs command with its output in files (Wine's helper processes would
    hold a pipe open); returns (status, stdout, stderr)."""
    out, err = folder / "out", folder / "err"
    with open(out, "wb") as out_file, open(err, "wb") as err_file:
        status = subprocess.run(command, stdin=subprocess.DEVNULL, stdout=out_file,
                                stderr=err_file, timeout=120).returncode
    return status, out.read_bytes(), err.read_bytes()


def shown(data):
    return repr(data[:400]) + (" ..." if len(data) > 400 else "")


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    native, exe = sys.argv[1], sys.argv[2]
    failed = set()

    def fail(row, text):
        failed.add(row)
        print(f"FAIL {row}: {text}")

    with tempfile.TemporaryDirectory() as temp:
        folder = Path(temp)
        for name, args, status in ROWS:
            want = run([native, "--crlf", *args], folder)
            got = run(["wine", exe, *args], folder)
            if want[0] != status:
                fail(name, f"the native kalvo-cli exits with {want[0]}, not {status}")
            if got[0] != status:
                fail(name, f"kalvo-cli.exe exits with {got[0]}, not {status}")
            for stream, index in (("stdout", 1), ("stderr", 2)):
                if got[index] != want[index]:
                    fail(name, f"{stream} differs\n  native: {shown(want[index])}\n"
                               f"  exe:    {shown(got[index])}")
            if not want[1] and not want[2]:
                fail(name, "no output at all")

        for name, args in CONSOLE_ROWS:
            want = run([native, *args], folder)
            command = "stty -onlcr cols 200; exec wine " + shlex.join([exe, *args])
            got = run(["script", "-qec", command, "/dev/null"], folder)
            screen = TERMINAL_SEQUENCE.sub(b"", got[1]).replace(b"\r", b"")
            if screen != want[1] + want[2]:
                fail("console, " + name, f"the terminal shows\n  {shown(screen)}\n"
                                         f"  not {shown(want[1] + want[2])}")

    print(f"{len(ROWS) + len(CONSOLE_ROWS) - len(failed)} passed, {len(failed)} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
