#include "core/fragment.h"

#include <cstring>
#include <iterator>
#include <string>

#include "core/number_text.h"

namespace kalvo {
namespace {

// Literals as views: their length is known when compiling, not counted
// at each call.
using namespace std::string_view_literals;

// The fragment is built on every keystroke of the page and every press of
// the dialog's button, from some seventy pieces, most a few characters
// long. They are gathered in a buffer on the stack and make one string at
// the end: appending each piece to the string, or copying it with memcpy,
// costs more than the piece itself.
//
// The line end is part of the type, so that it and every literal piece is
// a copy of known length, a move or two rather than a loop.
template <bool kCrLfEnds>
class FragmentText {
 public:
  // Inlined into the writers below, so each piece costs a few instructions.
  [[gnu::always_inline]] FragmentText& operator<<(std::u16string_view text) {
    if (text.size() > static_cast<std::size_t>(std::end(m_buffer) - m_cursor)) [[unlikely]] {
      return Overflow(text);
    }
    Copy(m_cursor, text.data(), text.size());
    m_cursor += text.size();
    return *this;
  }
  [[gnu::always_inline]] FragmentText& operator<<(char16_t c) {
    if (m_cursor == std::end(m_buffer)) [[unlikely]] Spill();
    *m_cursor++ = c;
    return *this;
  }
  FragmentText& Decimal(std::int64_t value) { return Number(WriteDecimal, value); }
  FragmentText& Hex(std::uint32_t value) { return Number(WriteHex, value); }
  [[gnu::always_inline]] FragmentText& Bit(std::u16string_view name) {
    return *this << u"_BV("sv << name << u')';
  }
  [[gnu::always_inline]] FragmentText& EndLine() {
    if constexpr (kCrLfEnds) return *this << kCrLf;
    return *this << kLf;
  }

  // Made in place from the buffer when nothing spilled, which is nearly
  // always: no move of the finished string, whose fields were just written.
  std::u16string Done() {
    if (m_text.empty()) return std::u16string(m_buffer, m_cursor);
    Spill();
    return std::move(m_text);
  }

 private:
  template <typename Value>
  FragmentText& Number(char16_t* (*write)(char16_t*, Value) noexcept, Value value) {
    if (std::end(m_buffer) - m_cursor < static_cast<std::ptrdiff_t>(kMaxNumberLength)) Spill();
    m_cursor = write(m_cursor, value);
    return *this;
  }
  // n characters in a few moves of 4 or 2 at a time, the last move
  // overlapping the one before it rather than falling back to single
  // characters: pieces are mostly 1 to 8 characters long. Never reads
  // outside `from`.
  [[gnu::always_inline]] static void Copy(char16_t* to, const char16_t* from, std::size_t n) {
    if (n >= 4) {
      for (std::size_t i = 0; i + 4 < n; i += 4) std::memcpy(to + i, from + i, 8);
      std::memcpy(to + n - 4, from + n - 4, 8);
    } else if (n >= 2) {
      std::memcpy(to, from, 4);
      std::memcpy(to + n - 2, from + n - 2, 4);
    } else if (n == 1) {
      *to = *from;
    }
  }
  // A fragment with a long part name or target is still whole, only slower.
  void Spill() {
    m_text.append(m_buffer, m_cursor);
    m_cursor = m_buffer;
  }
  FragmentText& Overflow(std::u16string_view text) {
    Spill();
    m_text += text;
    return *this;
  }

  char16_t m_buffer[1024];
  char16_t* m_cursor = m_buffer;
  std::u16string m_text;
};

// Two names from one timer row, most often the same literal.
bool SameText(std::u16string_view a, std::u16string_view b) noexcept {
  return a.size() == b.size() && (a.data() == b.data() || a == b);
}

// _BV(CSn2)|_BV(CSn0) for the divisor's clock-select digits.
template <typename Out>
void AppendClockSelect(Out& out, const CtcTimer& timer, std::uint32_t prescaler) {
  for (const ClockSelect& select : timer.clockSelects) {
    if (select.divisor != prescaler) continue;
    for (std::size_t i = 0; i < select.bitDigits.size(); ++i) {
      if (i != 0) out << u'|';
      out << u"_BV(CS"sv;
      out.Decimal(timer.number) << select.bitDigits[i] << u')';
    }
  }
}

template <typename Out>
void AppendHeader(Out& out, const FragmentContent& content) {
  const Texts& texts = *content.texts;
  if (content.part != &kDefaultPart) {
    (out << texts.headerPart << content.part->name).EndLine();
  }
  if (content.showTimer) (out << texts.headerTimer).Decimal(content.timer->number).EndLine();
  (out << texts.headerClock).Decimal(content.clock) << texts.headerPrescaler;
  out.Decimal(content.prescaler).EndLine();
  (out << texts.headerTop).Hex(content.top).EndLine();
  if (content.postscale > 1) {
    (out << texts.headerPostscale).Decimal(content.postscale).EndLine();
  }
  out << texts.headerError << content.errorCycles << texts.headerErrorEnd;
  if (content.achieved != nullptr) {
    (out << texts.headerPpm << content.achieved->errorPpm << u"ppm"sv).EndLine();
    out << texts.headerAchievedPeriod << content.achieved->period
        << texts.headerAchievedFrequency << content.achieved->frequency << u"Hz"sv;
  }
  out.EndLine().EndLine();
}

template <typename Out>
void AppendInit(Out& out, const FragmentContent& content) {
  const CtcTimer& timer = *content.timer;
  (out << content.texts->initComment).EndLine();
  (out << u"void KalvoInit(void)"sv).EndLine();
  (out << u'{').EndLine();
  if (!timer.clearedRegister.empty()) (out << u"  "sv << timer.clearedRegister << u"=0;"sv).EndLine();
  (out << u"  "sv << timer.modeRegister << u'=').Bit(timer.modeBit);
  // One statement when the mode bit shares its register with the clock select.
  if (SameText(timer.modeRegister, timer.clockRegister)) {
    out << u'|';
  } else {
    (out << u';').EndLine() << u"  "sv << timer.clockRegister << u'=';
  }
  AppendClockSelect(out, timer, content.prescaler);
  (out << u';').EndLine();
  (out << u"  "sv << timer.compareRegister << u"=0x"sv).Hex(content.top) << u';';
  out.EndLine();
  (out << u"  "sv << timer.maskRegister << u"|="sv).Bit(timer.maskBit) << u';';
  out.EndLine();
  (out << u'}').EndLine().EndLine();
}

template <typename Out>
void AppendHandler(Out& out, const FragmentContent& content) {
  const Texts& texts = *content.texts;
  if (content.postscale > 1) {
    (out << texts.handlerEvery).Decimal(content.postscale);
    out << (content.target.frequency ? texts.handlerEveryFrequency : texts.handlerEveryPeriod);
  } else {
    out << (content.target.frequency ? texts.handlerFrequency : texts.handlerPeriod);
  }
  (out << content.target.number << content.target.unit).EndLine();
  (out << u"ISR("sv << content.timer->vector << u')').EndLine();
  (out << u'{').EndLine();
  if (content.postscale > 1) {
    // The smallest counter that holds K: one byte up to 255 interrupts.
    out << (content.postscale <= 0xFF ? u"  static uint8_t count;"sv : u"  static uint16_t count;"sv);
    out.EndLine();
    (out << u"  if (++count < "sv).Decimal(content.postscale) << u") return;"sv;
    out.EndLine();
    (out << u"  count = 0;"sv).EndLine();
  }
  out.EndLine();
  (out << u'}').EndLine();
}

template <bool kCrLfEnds>
std::u16string Build(const FragmentContent& content) {
  FragmentText<kCrLfEnds> out;
  AppendHeader(out, content);
  AppendInit(out, content);
  AppendHandler(out, content);
  return out.Done();
}

}  // namespace

std::u16string BuildFragment(const FragmentContent& content) {
  // kLf and kCrLf are all there is: the longer one is CR LF.
  return content.lineEnd.size() == kCrLf.size() ? Build<true>(content) : Build<false>(content);
}

}  // namespace kalvo
