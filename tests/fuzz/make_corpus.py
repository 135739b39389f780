#!/usr/bin/env python3
"""Writes the seed inputs of generate_fuzzer into corpus/ and those of
answer_fuzzer into answer-corpus/.

A generate_fuzzer file: the clock text's length in UTF-16 code units as two
little-endian bytes, the clock text in UTF-16LE, then the period text in
UTF-16LE. An answer_fuzzer file: part, timer and flag bytes, the clock text,
NUL, the target text, one byte a character (see answer_fuzzer.cpp). Run it
again after changing a list; it replaces both folders.
"""
import pathlib
import shutil
import struct

SEEDS = {
    "default": ("7372800", "1000"),
    "8mhz-1ms": ("8000000", "1"),
    "residual-0.4": ("7372800", "3"),
    "16mhz-1s": ("16000000", "1000"),
    "half-tick-rounds-down": ("65534500", "1"),
    "top-0xfffe": ("65535500", "1"),
    "65536-ticks": ("65536500", "1"),
    "clamped-clock": ("99999999999", "1"),
    "clamped-clock-1s": ("99999999999", "1000"),
    "clamped-negative": ("-99999999999", "1"),
    "no-setting-5s": ("16000000", "5000"),
    "zero-ticks": ("1", "1"),
    "one-tick": ("501", "1"),
    "rounds-to-2pow32": ("2144267247", "2003"),
    "ties-64-256": ("1000000", "4001"),
    "negative-clock": ("-1", "1"),
    "empty-both": ("", ""),
    "zero-clock": ("0", "1000"),
    "plus-sign": ("+5", "1000"),
    "blank-and-unit": ("8000000", " 100ms"),
    "exponent": ("1e6", "1"),
    "thousands-separator": ("7,372,800", "1000"),
    "percent": ("7372800", "10%"),
    "fullwidth": ("\uff17\uff13\uff17\uff12\uff18\uff10\uff10", "\uff11\uff10\uff10\uff10"),
    "arabic-indic": ("\u0668\u0660\u0660\u0660\u0660\u0660\u0660", "\u0661"),
    "ideographic-space": ("\u30008000000", "\u00a01000"),
    "devanagari-mixed": ("\u0967\u0966\u0966000", "\u0e51\u0e50"),
    "line-break-in-period": ("7372800", "1000\r\n"),
    "lone-surrogate": ("7372800", "10\ud800"),
    "nul-in-clock": ("73\u00008", "1000"),
}


# (part index in timer_reference.h, timer byte, flags, clock, target)
# Timer byte: the pick (0: any), plus 64, 128 or 192 for a square wave, fast
# or phase-correct PWM. Flags: 0 box milliseconds, 1 period, 2 frequency;
# +4 software count, or for a wave the PLL; +8 English; +32, +64, +96 or +128 the wave's channel A,
# B, C or D.
ANSWER_SEEDS = {
    "328p-timer2-1ms-box": (3, 2, 0, "16000000", "1"),
    "328p-any-38khz": (3, 0, 2, "16000000", "38kHz"),
    "328p-10s-count": (3, 1, 1 | 4, "16000000", "10s"),
    "2560-any-2.5ms": (4, 0, 1, "16000000", "2.5ms"),
    "tiny85-250us": (8, 1, 1, "8000000", "250us"),
    "tiny85-micro-sign": (8, 1, 1, "8000000", "250\u00b5s"),
    "mega8-0.5hz-count-en": (0, 2, 2 | 4 | 8, "8000000", "0.5Hz"),
    "mega128-1.5mhz": (2, 0, 2, "16000000", "1.5MHz"),
    "zero": (3, 0, 1, "16000000", "0ms"),
    "negative": (3, 0, 2, "16000000", "-38kHz"),
    "nanosecond": (3, 0, 1, "16000000", "0.000000001s"),
    "long-count": (6, 0, 1 | 4, "1000000", "1000s"),
    "too-fast": (3, 0, 2, "16000000", "8MHz"),
    "328p-square-38khz": (3, 64, 2, "16000000", "38kHz"),
    "328p-fast-25khz-b": (3, 128, 2 | 64, "16000000", "25kHz"),
    "2560-phase-50hz-c": (4, 192, 2 | 96, "16000000", "50Hz"),
    "mega8-fast-fixed-top": (0, 128 + 2, 2, "8000000", "4kHz"),
    "328p-square-above-reach": (3, 64, 2, "16000000", "20MHz"),
    # The ATmega32U4's Timer4, the fourth of its timers in the model.
    "32u4-timer4-1ms": (5, 4, 1, "16000000", "1ms"),
    "32u4-timer4-10s-count": (5, 4, 1 | 4, "16000000", "10s"),
    "32u4-timer4-fast-25khz-d": (5, 128 + 4, 2 | 128, "16000000", "25kHz"),
    "32u4-timer4-square-1khz": (5, 64 + 4, 2, "16000000", "1kHz"),
    "32u4-timer4-phase-38khz-b": (5, 192 + 4, 2 | 64, "16000000", "38kHz"),
    # Timer1 of the ATtiny85, the first of its timers in the model.
    "tiny85-timer1-pll-250khz": (8, 128 + 1, 2 | 4, "8000000", "250kHz"),
    "tiny85-timer1-square-1khz": (8, 64 + 1, 2, "16000000", "1kHz"),
    "tiny85-any-pll-fast-b": (8, 128, 2 | 4 | 64, "1000000", "20kHz"),
}


def encode(clock: str, period: str) -> bytes:
    def units(text):
        return text.encode("utf-16-le", "surrogatepass")
    return struct.pack("<H", len(units(clock)) // 2) + units(clock) + units(period)


def main() -> None:
    corpus = pathlib.Path(__file__).resolve().parent / "corpus"
    shutil.rmtree(corpus, ignore_errors=True)
    corpus.mkdir()
    for name, (clock, period) in SEEDS.items():
        (corpus / name).write_bytes(encode(clock, period))
    answers = corpus.parent / "answer-corpus"
    shutil.rmtree(answers, ignore_errors=True)
    answers.mkdir()
    for name, (part, timer, flags, clock, target) in ANSWER_SEEDS.items():
        (answers / name).write_bytes(bytes([part, timer, flags]) + clock.encode("latin-1") +
                                     b"\0" + target.encode("latin-1"))


if __name__ == "__main__":
    main()
