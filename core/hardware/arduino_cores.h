#pragma once
// The Arduino cores that serve a family of parts rather than a board
// (megaTinyCore, DxCore): for each group of parts a core treats alike, what
// it does with their timers, in the form a board's core is given
// (Board::coreUses), so that the planner's choice and the header's
// "takes over" read a core as they read a board. A core names no pins: its
// pin numbers differ from part to part, so the uses name the outputs (WO0
// to WO5, a TCB's WO) and the fragment routes its pin as on the bare part.
//
// The facts, from the cores' sources: megaTinyCore's board list (its
// millis() timer per part), its timer and tone() sources and its Servo
// library's timer table; DxCore's board list, tone() source, timer guide
// and the same Servo timer table. Left out, not confirmed: what clocks each core's millis()
// TCB (the Nano Every's counts TCA0's clock; these cores' may count
// CLK_PER), which pins the TCAs' outputs reach on each package, TCD0's PWM,
// and on the AVR EB (no TCA) whether DxCore runs PWM on its TCBs.

#include <span>
#include <string_view>

#include "core/hardware/avr_part.h"
#include "core/hardware/board.h"

namespace kalvo {

// Parts a core treats alike, and what it does with their timers.
struct CorePartGroup {
  std::span<const std::u16string_view> parts;  // as kAvrParts names them
  Board uses;  // name: the core's; no part and no pins of its own
};

struct ArduinoCore {
  std::u16string_view name;  // as given, e.g. u"megatinycore"
  std::u16string_view title;  // as its makers write it, u"megaTinyCore"
  // The families it serves, for the refusal of a part it does not.
  std::span<const std::u16string_view> families;
  std::span<const CorePartGroup> groups;

  // What the core does with the timers of `part`; nullptr for a part it
  // does not serve.
  [[nodiscard]] const Board* On(const AvrPart& part) const noexcept;
};

namespace core_parts {
inline constexpr std::u16string_view kTinyAvr0[] = {
    u"ATtiny202", u"ATtiny204", u"ATtiny402", u"ATtiny404", u"ATtiny406", u"ATtiny804",
    u"ATtiny806", u"ATtiny807", u"ATtiny1604", u"ATtiny1606", u"ATtiny1607"};
// The 1-series parts of 2 to 8 KB have one TCB; those of 16 and 32 KB two.
inline constexpr std::u16string_view kTinyAvr1WithTcb0[] = {
    u"ATtiny212", u"ATtiny214", u"ATtiny412", u"ATtiny414", u"ATtiny416",
    u"ATtiny417", u"ATtiny814", u"ATtiny816", u"ATtiny817"};
inline constexpr std::u16string_view kTinyAvr1WithTcb01[] = {
    u"ATtiny1614", u"ATtiny1616", u"ATtiny1617", u"ATtiny3214", u"ATtiny3216", u"ATtiny3217"};
inline constexpr std::u16string_view kTinyAvr2[] = {
    u"ATtiny424",  u"ATtiny426",  u"ATtiny427",  u"ATtiny824",  u"ATtiny826",  u"ATtiny827",
    u"ATtiny1624", u"ATtiny1626", u"ATtiny1627", u"ATtiny3224", u"ATtiny3226", u"ATtiny3227"};
// AVR DA, DB, DD and EA with 28 or 32 pins: one TCA, TCB0 to TCB2.
inline constexpr std::u16string_view kDxWith28Or32Pins[] = {
    u"AVR32DA28",  u"AVR32DA32",  u"AVR64DA28",  u"AVR64DA32",  u"AVR128DA28", u"AVR128DA32",
    u"AVR32DB28",  u"AVR32DB32",  u"AVR64DB28",  u"AVR64DB32",  u"AVR128DB28", u"AVR128DB32",
    u"AVR16DD28",  u"AVR16DD32",  u"AVR32DD28",  u"AVR32DD32",  u"AVR64DD28",  u"AVR64DD32",
    u"AVR16EA28",  u"AVR16EA32",  u"AVR32EA28",  u"AVR32EA32",  u"AVR64EA28",  u"AVR64EA32"};
// AVR DA, DB and EA with 48 pins: TCA0 and TCA1, TCB0 to TCB3.
inline constexpr std::u16string_view kDxWith48Pins[] = {
    u"AVR32DA48", u"AVR64DA48", u"AVR128DA48", u"AVR32DB48", u"AVR64DB48", u"AVR128DB48",
    u"AVR16EA48", u"AVR32EA48", u"AVR64EA48"};
// AVR DA and DB with 64 pins: TCB4 as well.
inline constexpr std::u16string_view kDxWith64Pins[] = {u"AVR64DA64", u"AVR128DA64",
                                                        u"AVR64DB64", u"AVR128DB64"};
inline constexpr std::u16string_view kDdWith14Or20Pins[] = {
    u"AVR16DD14", u"AVR16DD20", u"AVR32DD14", u"AVR32DD20", u"AVR64DD14", u"AVR64DD20"};
inline constexpr std::u16string_view kDu[] = {u"AVR64DU28", u"AVR64DU32"};
inline constexpr std::u16string_view kEb[] = {u"AVR16EB14", u"AVR16EB20", u"AVR16EB28",
                                              u"AVR16EB32"};
}  // namespace core_parts

// Each core puts every TCA in split mode: six 8-bit PWM outputs, WO0 to
// WO5, for analogWrite().
inline constexpr std::u16string_view kTcaSplitOutputs = u"WO0-WO5";
inline constexpr std::u16string_view kTcbOutput = u"WO";

namespace core_uses {
// megaTinyCore. millis(): TCA0 on the 0-series (its split mode's HUNF
// interrupt), TCD0 on the 1-series, TCB1 on the 2-series. tone() takes
// TCB0 (TCB1 only where millis() is on TCB0, never by default); the Servo
// library takes TCB1 where the part has it and millis() leaves it, else
// TCB0. The core runs no PWM on its TCBs.
inline constexpr CoreTimerUse kMegaTinyCoreTinyAvr0[] = {
    {.timer = TimerId::Tca(0), .use = CoreUse::kMillis, .pins = {}},
    {.timer = TimerId::Tca(0), .use = CoreUse::kPwm, .pins = kTcaSplitOutputs},
    {.timer = TimerId::Tcb(0), .use = CoreUse::kTone, .pins = {}},
    {.timer = TimerId::Tcb(0), .use = CoreUse::kServo, .pins = {}},
};
inline constexpr CoreTimerUse kMegaTinyCoreTinyAvr1WithTcb0[] = {
    {.timer = TimerId::Tcd(0), .use = CoreUse::kMillis, .pins = {}},
    {.timer = TimerId::Tca(0), .use = CoreUse::kPwm, .pins = kTcaSplitOutputs},
    {.timer = TimerId::Tcb(0), .use = CoreUse::kTone, .pins = {}},
    {.timer = TimerId::Tcb(0), .use = CoreUse::kServo, .pins = {}},
};
inline constexpr CoreTimerUse kMegaTinyCoreTinyAvr1WithTcb01[] = {
    {.timer = TimerId::Tcd(0), .use = CoreUse::kMillis, .pins = {}},
    {.timer = TimerId::Tca(0), .use = CoreUse::kPwm, .pins = kTcaSplitOutputs},
    {.timer = TimerId::Tcb(0), .use = CoreUse::kTone, .pins = {}},
    {.timer = TimerId::Tcb(1), .use = CoreUse::kServo, .pins = {}},
};
inline constexpr CoreTimerUse kMegaTinyCoreTinyAvr2[] = {
    {.timer = TimerId::Tcb(1), .use = CoreUse::kMillis, .pins = {}},
    {.timer = TimerId::Tca(0), .use = CoreUse::kPwm, .pins = kTcaSplitOutputs},
    {.timer = TimerId::Tcb(0), .use = CoreUse::kTone, .pins = {}},
    {.timer = TimerId::Tcb(0), .use = CoreUse::kServo, .pins = {}},
};

// DxCore. millis(): TCB2 on the DA, DB, EA and the DD with 28 or 32 pins,
// TCB1 on the DD with 14 or 20 pins, the DU and the EB. Every TCB but the
// millis() timer runs PWM (PWM8) on the clock of the highest-numbered TCA;
// tone() takes TCB0; the Servo library TCB3 on parts of more than 32 pins,
// else TCB1 where millis() leaves it, else TCB0.
inline constexpr CoreTimerUse kDxCoreWith28Or32Pins[] = {
    {.timer = TimerId::Tcb(2), .use = CoreUse::kMillis, .pins = {}},
    {.timer = TimerId::Tca(0), .use = CoreUse::kPwm, .pins = kTcaSplitOutputs},
    {.timer = TimerId::Tca(0), .use = CoreUse::kClock, .pins = u"TCB0, TCB1"},
    {.timer = TimerId::Tcb(0), .use = CoreUse::kPwm, .pins = kTcbOutput},
    {.timer = TimerId::Tcb(0), .use = CoreUse::kTone, .pins = {}},
    {.timer = TimerId::Tcb(1), .use = CoreUse::kPwm, .pins = kTcbOutput},
    {.timer = TimerId::Tcb(1), .use = CoreUse::kServo, .pins = {}},
};
inline constexpr CoreTimerUse kDxCoreWith48Pins[] = {
    {.timer = TimerId::Tcb(2), .use = CoreUse::kMillis, .pins = {}},
    {.timer = TimerId::Tca(0), .use = CoreUse::kPwm, .pins = kTcaSplitOutputs},
    {.timer = TimerId::Tca(1), .use = CoreUse::kPwm, .pins = kTcaSplitOutputs},
    {.timer = TimerId::Tca(1), .use = CoreUse::kClock, .pins = u"TCB0, TCB1, TCB3"},
    {.timer = TimerId::Tcb(0), .use = CoreUse::kPwm, .pins = kTcbOutput},
    {.timer = TimerId::Tcb(0), .use = CoreUse::kTone, .pins = {}},
    {.timer = TimerId::Tcb(1), .use = CoreUse::kPwm, .pins = kTcbOutput},
    {.timer = TimerId::Tcb(3), .use = CoreUse::kPwm, .pins = kTcbOutput},
    {.timer = TimerId::Tcb(3), .use = CoreUse::kServo, .pins = {}},
};
inline constexpr CoreTimerUse kDxCoreWith64Pins[] = {
    {.timer = TimerId::Tcb(2), .use = CoreUse::kMillis, .pins = {}},
    {.timer = TimerId::Tca(0), .use = CoreUse::kPwm, .pins = kTcaSplitOutputs},
    {.timer = TimerId::Tca(1), .use = CoreUse::kPwm, .pins = kTcaSplitOutputs},
    {.timer = TimerId::Tca(1), .use = CoreUse::kClock, .pins = u"TCB0, TCB1, TCB3, TCB4"},
    {.timer = TimerId::Tcb(0), .use = CoreUse::kPwm, .pins = kTcbOutput},
    {.timer = TimerId::Tcb(0), .use = CoreUse::kTone, .pins = {}},
    {.timer = TimerId::Tcb(1), .use = CoreUse::kPwm, .pins = kTcbOutput},
    {.timer = TimerId::Tcb(3), .use = CoreUse::kPwm, .pins = kTcbOutput},
    {.timer = TimerId::Tcb(3), .use = CoreUse::kServo, .pins = {}},
    {.timer = TimerId::Tcb(4), .use = CoreUse::kPwm, .pins = kTcbOutput},
};
inline constexpr CoreTimerUse kDxCoreDdWith14Or20Pins[] = {
    {.timer = TimerId::Tcb(1), .use = CoreUse::kMillis, .pins = {}},
    {.timer = TimerId::Tca(0), .use = CoreUse::kPwm, .pins = kTcaSplitOutputs},
    {.timer = TimerId::Tca(0), .use = CoreUse::kClock, .pins = u"TCB0, TCB2"},
    {.timer = TimerId::Tcb(0), .use = CoreUse::kPwm, .pins = kTcbOutput},
    {.timer = TimerId::Tcb(0), .use = CoreUse::kTone, .pins = {}},
    {.timer = TimerId::Tcb(0), .use = CoreUse::kServo, .pins = {}},
    {.timer = TimerId::Tcb(2), .use = CoreUse::kPwm, .pins = kTcbOutput},
};
inline constexpr CoreTimerUse kDxCoreDu[] = {
    {.timer = TimerId::Tcb(1), .use = CoreUse::kMillis, .pins = {}},
    {.timer = TimerId::Tca(0), .use = CoreUse::kPwm, .pins = kTcaSplitOutputs},
    {.timer = TimerId::Tca(0), .use = CoreUse::kClock, .pins = u"TCB0"},
    {.timer = TimerId::Tcb(0), .use = CoreUse::kPwm, .pins = kTcbOutput},
    {.timer = TimerId::Tcb(0), .use = CoreUse::kTone, .pins = {}},
    {.timer = TimerId::Tcb(0), .use = CoreUse::kServo, .pins = {}},
};
// The EB has no TCA to clock a TCB's PWM: whether DxCore runs any there is
// not confirmed, so only tone() and Servo are given.
inline constexpr CoreTimerUse kDxCoreEb[] = {
    {.timer = TimerId::Tcb(1), .use = CoreUse::kMillis, .pins = {}},
    {.timer = TimerId::Tcb(0), .use = CoreUse::kTone, .pins = {}},
    {.timer = TimerId::Tcb(0), .use = CoreUse::kServo, .pins = {}},
};
}  // namespace core_uses

// A group's uses as a board's: the header notes every use, as the Nano
// Every's does.
constexpr Board CoreUses(std::u16string_view core, TimerId millis,
                         std::span<const CoreTimerUse> uses) {
  return {.name = core, .partName = {}, .pins = {}, .coreTimer = millis, .coreUses = uses,
          .notesInHeader = true};
}

namespace core_groups {
inline constexpr std::u16string_view kMegaTinyCore = u"megatinycore";
inline constexpr std::u16string_view kDxCore = u"dxcore";
inline constexpr CorePartGroup kMegaTinyCoreGroups[] = {
    {.parts = core_parts::kTinyAvr0,
     .uses = CoreUses(kMegaTinyCore, TimerId::Tca(0), core_uses::kMegaTinyCoreTinyAvr0)},
    {.parts = core_parts::kTinyAvr1WithTcb0,
     .uses = CoreUses(kMegaTinyCore, TimerId::Tcd(0), core_uses::kMegaTinyCoreTinyAvr1WithTcb0)},
    {.parts = core_parts::kTinyAvr1WithTcb01,
     .uses = CoreUses(kMegaTinyCore, TimerId::Tcd(0), core_uses::kMegaTinyCoreTinyAvr1WithTcb01)},
    {.parts = core_parts::kTinyAvr2,
     .uses = CoreUses(kMegaTinyCore, TimerId::Tcb(1), core_uses::kMegaTinyCoreTinyAvr2)},
};
inline constexpr CorePartGroup kDxCoreGroups[] = {
    {.parts = core_parts::kDxWith28Or32Pins,
     .uses = CoreUses(kDxCore, TimerId::Tcb(2), core_uses::kDxCoreWith28Or32Pins)},
    {.parts = core_parts::kDxWith48Pins,
     .uses = CoreUses(kDxCore, TimerId::Tcb(2), core_uses::kDxCoreWith48Pins)},
    {.parts = core_parts::kDxWith64Pins,
     .uses = CoreUses(kDxCore, TimerId::Tcb(2), core_uses::kDxCoreWith64Pins)},
    {.parts = core_parts::kDdWith14Or20Pins,
     .uses = CoreUses(kDxCore, TimerId::Tcb(1), core_uses::kDxCoreDdWith14Or20Pins)},
    {.parts = core_parts::kDu, .uses = CoreUses(kDxCore, TimerId::Tcb(1), core_uses::kDxCoreDu)},
    {.parts = core_parts::kEb, .uses = CoreUses(kDxCore, TimerId::Tcb(1), core_uses::kDxCoreEb)},
};
inline constexpr std::u16string_view kMegaTinyCoreFamilies[] = {
    u"tinyAVR 0-series", u"tinyAVR 1-series", u"tinyAVR 2-series"};
inline constexpr std::u16string_view kDxCoreFamilies[] = {u"AVR DA", u"AVR DB", u"AVR DD",
                                                          u"AVR DU", u"AVR EA", u"AVR EB"};
}  // namespace core_groups

inline constexpr ArduinoCore kArduinoCores[] = {
    {.name = core_groups::kMegaTinyCore, .title = u"megaTinyCore",
     .families = core_groups::kMegaTinyCoreFamilies, .groups = core_groups::kMegaTinyCoreGroups},
    {.name = core_groups::kDxCore, .title = u"DxCore", .families = core_groups::kDxCoreFamilies,
     .groups = core_groups::kDxCoreGroups},
};

// Every part a core's groups name is one of kAvrParts, in one group only,
// and the millis() timer of each group is among its uses.
constexpr bool CoreGroupsHold() noexcept {
  for (const ArduinoCore& core : kArduinoCores) {
    for (const CorePartGroup& group : core.groups) {
      bool millisUsed = false;
      for (const CoreTimerUse& use : group.uses.coreUses) {
        millisUsed = millisUsed || (use.use == CoreUse::kMillis && use.timer == group.uses.coreTimer);
      }
      if (!millisUsed) return false;
      for (const std::u16string_view name : group.parts) {
        bool known = false;
        for (const AvrPart& part : kAvrParts) known = known || part.name == name;
        if (!known) return false;
        int groupsNaming = 0;
        for (const CorePartGroup& other : core.groups) {
          for (const std::u16string_view otherName : other.parts) {
            if (otherName == name) ++groupsNaming;
          }
        }
        if (groupsNaming != 1) return false;
      }
    }
  }
  return true;
}
static_assert(CoreGroupsHold(),
              "name each part of a core's groups as kAvrParts does, in one group, and its "
              "millis() timer among the group's uses");

// The core `name` (ASCII case ignored), or nullptr.
[[nodiscard]] const ArduinoCore* FindArduinoCore(std::u16string_view name) noexcept;

}  // namespace kalvo
