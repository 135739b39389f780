/* The firmware that loads a generated fragment's handler: start the timer
 * through the fragment's KalvoInit, then count in PORTB for ever. PORTB is
 * main's volatile counter, and the probe sees each pass of the loop as a
 * write to it; the fragment's empty handler writes nothing. The loop never
 * sleeps, so each interrupt waits for the main instruction under way (in,
 * subi, out: one cycle; rjmp: two) before it is taken. */
#include <avr/interrupt.h>

void KalvoInit(void);

int main(void)
{
  KalvoInit();
  sei();
  for (;;)
    PORTB++;
}
