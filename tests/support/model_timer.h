#pragma once
// The reference model (reference/timer_reference.h) numbers its timers its
// own way, a classic timer by its n, TCAn 10 + n, TCBn 20 + n, so that it
// shares nothing with core/; the tests that hold the two against each other
// translate here.

#include "core/hardware/timer_row.h"
#include "reference/timer_reference.h"

namespace kalvo::testing {

inline unsigned ModelNumber(TimerId id) {
  switch (id.kind) {
    case TimerKind::kTca:
      return timer_reference::Tca(id.instance);
    case TimerKind::kTcb:
      return timer_reference::Tcb(id.instance);
    case TimerKind::kClassic:
      break;
  }
  return id.instance;
}

inline TimerId CoreTimerId(unsigned modelNumber) {
  const auto instance = [modelNumber](unsigned base) {
    return static_cast<std::uint8_t>(modelNumber - base);
  };
  const unsigned tca0 = timer_reference::Tca(0), tcb0 = timer_reference::Tcb(0);
  if (modelNumber >= tcb0) return TimerId::Tcb(instance(tcb0));
  if (modelNumber >= tca0) return TimerId::Tca(instance(tca0));
  return TimerId::Classic(instance(0));
}

}  // namespace kalvo::testing
