#include "core/text/fragment_text.h"

#include "core/text/number_text.h"

namespace kalvo {

FragmentText& FragmentText::Decimal(std::int64_t value) {
  if (m_end - m_cursor < static_cast<std::ptrdiff_t>(kMaxNumberLength)) Spill();
  m_cursor = WriteDecimal(m_cursor, value);
  return *this;
}

FragmentText& FragmentText::Hex(std::uint32_t value) {
  if (m_end - m_cursor < static_cast<std::ptrdiff_t>(kMaxNumberLength)) Spill();
  m_cursor = WriteHex(m_cursor, value);
  return *this;
}

FragmentText& FragmentText::Bit(std::u16string_view name) {
  return *this << u"_BV(" << name << u')';
}

FragmentText& FragmentText::EndLine() {
  if (m_lineEndCount < std::size(m_lineEnds)) {
    m_lineEnds[m_lineEndCount++] = Written();
  } else {
    m_moreLineEnds.push_back(Written());
  }
  return *this << u'\n';
}

void FragmentText::Spill() {
  m_text.append(m_buffer, m_cursor);
  m_cursor = m_buffer;
}

FragmentText& FragmentText::Overflow(std::u16string_view text) {
  Spill();
  m_text += text;
  return *this;
}

std::u16string FragmentText::Done(std::u16string_view lineEnd) {
  if (lineEnd == kLf) {
    if (m_text.empty()) return std::u16string(m_buffer, m_cursor);
    Spill();
    return std::move(m_text);
  }
  Spill();
  // Each line end written, and only those, becomes `lineEnd`.
  std::u16string text;
  text.reserve(m_text.size() + (m_lineEndCount + m_moreLineEnds.size()) * (lineEnd.size() - 1));
  std::size_t start = 0;
  const auto endLineAt = [&](std::size_t at) {
    text.append(m_text, start, at - start).append(lineEnd);
    start = at + 1;  // past the LF written there
  };
  for (std::size_t i = 0; i < m_lineEndCount; ++i) endLineAt(m_lineEnds[i]);
  for (const std::size_t at : m_moreLineEnds) endLineAt(at);
  text.append(m_text, start);
  return text;
}

}  // namespace kalvo
