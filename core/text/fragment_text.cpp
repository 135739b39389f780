#include "core/text/fragment_text.h"

#include <algorithm>

#include "core/text/number_text.h"

namespace kalvo {

FragmentText &FragmentText::Decimal(std::int64_t value) {
  if (m_end - m_cursor < static_cast<std::ptrdiff_t>(kMaxNumberLength))
    Spill();
  m_cursor = WriteDecimal(m_cursor, value);
  return *this;
}

FragmentText &FragmentText::Hex(std::uint32_t value) {
  if (m_end - m_cursor < static_cast<std::ptrdiff_t>(kMaxNumberLength))
    Spill();
  m_cursor = WriteHex(m_cursor, value);
  return *this;
}

FragmentText &FragmentText::Bit(std::u16string_view name) {
  return *this << u"_BV(" << name << u')';
}

void FragmentText::Spill() {
  m_text.append(m_buffer, m_cursor);
  m_cursor = m_buffer;
}

FragmentText &FragmentText::Overflow(std::u16string_view text) {
  Spill();
  m_text += text;
  return *this;
}

std::u16string FragmentText::Done(std::u16string_view lineEnd) {
  const std::u16string_view tail(m_buffer, static_cast<std::size_t>(m_cursor - m_buffer));
  if (lineEnd == kLf) {
    if (m_text.empty()) return std::u16string(tail);
    m_text += tail;
    return std::move(m_text);
  }
  // Each LF becomes the line end, in one string of the final length.
  const std::u16string_view spilled = m_text;
  const auto lines = static_cast<std::size_t>(std::count(spilled.begin(), spilled.end(), u'\n') +
                                              std::count(tail.begin(), tail.end(), u'\n'));
  std::u16string text;
  text.reserve(spilled.size() + tail.size() + lines * (lineEnd.size() - 1));
  for (const std::u16string_view part : {spilled, tail}) {
    std::size_t start = 0;
    for (std::size_t end; (end = part.find(u'\n', start)) != part.npos; start = end + 1) {
      text.append(part.substr(start, end - start)).append(lineEnd);
    }
    text.append(part.substr(start));
  }
  return text;
}

void AppendClockSelect(FragmentText &out, const TimerRow &timer,
                       std::uint32_t prescaler) {
  for (const ClockSelect &select : timer.clockSelects) {
    if (select.divisor != prescaler)
      continue;
    for (std::size_t i = 0; i < select.bitDigits.size(); ++i) {
      if (i != 0)
        out << u'|';
      out.Bit(timer.names->clockSelect[select.bitDigits[i] - u'0']);
    }
  }
}

FragmentText &AppendGroupClockSelect(FragmentText &out, const TimerRow &timer,
                                     std::uint32_t prescaler) {
  for (const ClockSelect &select : timer.clockSelects) {
    if (select.divisor == prescaler)
      out << select.constant;
  }
  return out;
}

} // namespace kalvo
