#!/usr/bin/env bash
# scripts/lib/avr-trixie.sh compile: avr-gcc 14 with avr-libc 2.2.1 builds a
# timer fragment for the newer parts, and refuses one that uses a name the
# part's header does not have. The megaAVR 0-series names TCB's clock
# CLKDIV1, tinyAVR 2 names it DIV1: each compiles for its own family only, so
# a wrong name in a part's row is caught. Also: a misspelled vector fails,
# messages name the file by its path here, -o comes back out, and standard
# input works.
# Fails, saying how to make it, when the toolchain is not made: the newer
# parts have no other proof, so a missing toolchain must not pass unseen.
#   avr_trixie_test.sh AVR_TRIXIE_SH
set -uo pipefail
avr_trixie="${1:?usage: avr_trixie_test.sh AVR_TRIXIE_SH}"

if ! bash "$avr_trixie" check; then
  echo "FAIL: the trixie AVR toolchain is not made at $(bash "$avr_trixie" path); make it, as root: bash $avr_trixie ensure"
  exit 1
fi

status=0
fail() { echo "FAIL $*"; status=1; }
work="$(mktemp -d -t kalvo-avr-trixie-test.XXXXXX)"
trap 'rm -rf "$work"' EXIT

# TCA0 in single-slope mode, overflow interrupt; VECTOR is its handler.
tca_fragment() {
  cat <<EOF
#include <avr/io.h>
#include <avr/interrupt.h>

ISR($1)
{
  TCA0.SINGLE.INTFLAGS = TCA_SINGLE_OVF_bm;
}

int main(void)
{
  TCA0.SINGLE.PER = 3124;
  TCA0.SINGLE.INTCTRL = TCA_SINGLE_OVF_bm;
  TCA0.SINGLE.CTRLA = TCA_SINGLE_CLKSEL_DIV64_gc | TCA_SINGLE_ENABLE_bm;
  sei();
  for (;;) {
  }
}
EOF
}

# TCB0 as a periodic interrupt; CLKSEL is the clock-select name under test.
tcb_fragment() {
  cat <<EOF
#include <avr/io.h>
#include <avr/interrupt.h>

ISR(TCB0_INT_vect)
{
  TCB0.INTFLAGS = TCB_CAPT_bm;
}

int main(void)
{
  TCB0.CCMP = 9999;
  TCB0.CTRLB = TCB_CNTMODE_INT_gc;
  TCB0.INTCTRL = TCB_CAPT_bm;
  TCB0.CTRLA = $1 | TCB_ENABLE_bm;
  sei();
  for (;;) {
  }
}
EOF
}

# name | mcu | fragment | its argument | ok, or an extended regular expression
# the compiler's messages must match when it must fail
rows=(
  "tca0 on megaAVR 0|atmega4809|tca_fragment|TCA0_OVF_vect|ok"
  "tca0 on tinyAVR 2|attiny3226|tca_fragment|TCA0_OVF_vect|ok"
  "tca0 on AVR DA|avr128da48|tca_fragment|TCA0_OVF_vect|ok"
  "misspelled tca0 vector|atmega4809|tca_fragment|TCA0_OVERFLOW_vect|misspelled"
  "tcb CLKDIV1 on megaAVR 0|atmega4809|tcb_fragment|TCB_CLKSEL_CLKDIV1_gc|ok"
  "tcb CLKDIV1 on tinyAVR 2|attiny3226|tcb_fragment|TCB_CLKSEL_CLKDIV1_gc|'TCB_CLKSEL_CLKDIV1_gc' undeclared"
  "tcb DIV1 on tinyAVR 2|attiny3226|tcb_fragment|TCB_CLKSEL_DIV1_gc|ok"
  "tcb DIV1 on megaAVR 0|atmega4809|tcb_fragment|TCB_CLKSEL_DIV1_gc|'TCB_CLKSEL_DIV1_gc' undeclared"
)
n=0
for row in "${rows[@]}"; do
  IFS='|' read -r name mcu fragment argument expected <<<"$row"
  n=$((n + 1))
  source_file="$work/row$n.c"
  "$fragment" "$argument" >"$source_file"
  messages="$(bash "$avr_trixie" compile "$mcu" "$source_file" 2>&1)"
  code=$?
  if [ "$expected" = ok ]; then
    [ "$code" = 0 ] || fail "$name: compile $mcu exits with $code: $messages"
  else
    if [ "$code" = 0 ]; then
      fail "$name: compile $mcu succeeds, but must fail"
    elif [ "$code" = 3 ]; then
      fail "$name: compile $mcu says the toolchain is not made: $messages"
    else
      grep -qE -- "$expected" <<<"$messages" || fail "$name: the messages do not say $expected: $messages"
      # The messages name the file here, not its copy inside the folder.
      grep -qF -- "$source_file:" <<<"$messages" || fail "$name: the messages do not name $source_file: $messages"
      if grep -q '/tmp/kalvo\.' <<<"$messages"; then fail "$name: the messages name the copy inside the folder"; fi
    fi
  fi
done

# Standard input, and a wrong name from it.
tcb_fragment TCB_CLKSEL_DIV1_gc | bash "$avr_trixie" compile attiny1627 - 2>/dev/null ||
  fail "compile attiny1627 - fails on a good fragment from standard input"
if tcb_fragment TCB_CLKSEL_CLKDIV1_gc | bash "$avr_trixie" compile attiny1627 - 2>/dev/null; then
  fail "compile attiny1627 - succeeds on a wrong name from standard input"
fi

# avr-gcc with -o links an ELF for the part and brings it back out: AVR's
# machine number, 83, at offset 18.
tca_fragment TCA0_OVF_vect >"$work/link.c"
if bash "$avr_trixie" avr-gcc -mmcu=atmega4809 -Os "$work/link.c" -o "$work/link.elf"; then
  machine="$(od -An -tu2 -j18 -N2 "$work/link.elf" 2>/dev/null | tr -d ' ')"
  [ "$(head -c 4 "$work/link.elf" | od -An -c | tr -d ' ')" = '177ELF' ] && [ "$machine" = 83 ] ||
    fail "avr-gcc -o link.elf: not an AVR ELF here (machine $machine)"
else
  fail "avr-gcc -mmcu=atmega4809 link.c -o link.elf fails"
fi

[ "$status" = 0 ] && echo "== avr-trixie: ${#rows[@]} fragments and the tool's own paths, as expected"
exit "$status"
