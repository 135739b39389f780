/* The firmware around a measurement's fragment: start it through
 * KalvoInit, then read the latest measurement through the fragment's own
 * read-out and conversion, again and again, into kalvoSeen, which the probe
 * samples. Built with -DKALVO_CONVERT=KalvoMicroseconds or KalvoMillihertz
 * and the fragment's text in fragment.h. */
#include <avr/interrupt.h>
#include <avr/io.h>
#include <stdint.h>

#include "fragment.h"

volatile struct {
  uint32_t ticks;
  uint32_t converted;
} kalvoSeen;

int main(void)
{
  KalvoInit();
  sei();
  for (;;) {
    uint32_t ticks = KalvoTicks();
    uint32_t converted = KALVO_CONVERT(ticks);
    cli();
    kalvoSeen.ticks = ticks;
    kalvoSeen.converted = converted;
    sei();
  }
}
