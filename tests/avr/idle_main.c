/* The firmware around a generated fragment: start Timer/Counter1 through the
 * fragment's KalvoInit, then sleep. Idle sleep stops the CPU but keeps the
 * timer counting; every compare-match interrupt wakes the CPU, runs the
 * handler and falls back asleep here, so each interrupt is taken the same
 * number of cycles after its compare match. */
#include <avr/interrupt.h>
#include <avr/sleep.h>

void KalvoInit(void);

int main(void)
{
  KalvoInit();
  set_sleep_mode(SLEEP_MODE_IDLE);
  sleep_enable();
  sei();
  for (;;)
    sleep_cpu();
}
