#pragma once
// The buffer the fragment writers gather their text in.

#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>

#include "core/text/line_end.h"
#include "core/text/number_text.h"

namespace kalvo {

// Literal pieces as constants, their lengths counted when compiling: a view
// made from a char16_t pointer at run time counts its characters each time.
inline constexpr std::u16string_view kBitOpen = u"_BV(";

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
    return *this << kBitOpen << name << u')';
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
  // n characters in a few moves of 8, 4 or 2 at a time, the last move
  // overlapping the one before it rather than falling back to single
  // characters: pieces are mostly 1 to 20 characters long. Never reads
  // outside `from`.
  [[gnu::always_inline]] static void Copy(char16_t* to, const char16_t* from, std::size_t n) {
    if (n >= 8) {
      for (std::size_t i = 0; i + 8 < n; i += 8) std::memcpy(to + i, from + i, 16);
      std::memcpy(to + n - 8, from + n - 8, 16);
    } else if (n >= 4) {
      std::memcpy(to, from, 8);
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

// The text `write` puts into a FragmentText with the line end `lineEnd`
// (kLf or kCrLf, the longer one CR LF). Example:
//   GatherText(kLf, [&](auto& out) { out << u"{"; out.EndLine(); })
template <typename Write>
std::u16string GatherText(std::u16string_view lineEnd, Write write) {
  if (lineEnd.size() == kCrLf.size()) {
    FragmentText<true> out;
    write(out);
    return out.Done();
  }
  FragmentText<false> out;
  write(out);
  return out.Done();
}

// _BV(CSn2)|_BV(CSn0) for the divisor's clock-select digits.
template <typename Out>
[[gnu::always_inline]] inline void AppendClockSelect(Out& out, const TimerRow& timer,
                                                     std::uint32_t prescaler) {
  for (const ClockSelect& select : timer.clockSelects) {
    if (select.divisor != prescaler) continue;
    for (std::size_t i = 0; i < select.bitDigits.size(); ++i) {
      if (i != 0) out << u'|';
      out.Bit(timer.names->clockSelect[select.bitDigits[i] - u'0']);
    }
  }
}

// The group-configuration constant of TCA's or TCB's divisor.
template <typename Out>
Out& AppendGroupClockSelect(Out& out, const TimerRow& timer, std::uint32_t prescaler) {
  for (const ClockSelect& select : timer.clockSelects) {
    if (select.divisor == prescaler) out << select.constant;
  }
  return out;
}

}  // namespace kalvo
