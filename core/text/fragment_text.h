#pragma once
// The buffer the fragment writers gather their text in.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "core/hardware/timer_row.h"
#include "core/text/line_end.h"

namespace kalvo {

// The fragment is built on every keystroke of the page and every press of
// the dialog's button, from some seventy pieces, most a few characters
// long. They are gathered in a buffer on the stack and make one string at
// the end. Lines end in LF while writing, and each line end's place is
// kept: Done() gives those the front end's line end in one pass, so no
// writer knows which it is, and a line break inside a text the user typed
// (the dialog's box, copied verbatim) stays as it was.
class FragmentText {
 public:
  FragmentText& operator<<(std::u16string_view text) {
    if (text.size() > static_cast<std::size_t>(m_end - m_cursor)) return Overflow(text);
    m_cursor = std::copy(text.begin(), text.end(), m_cursor);
    return *this;
  }
  FragmentText& operator<<(char16_t c) {
    if (m_cursor == m_end) Spill();
    *m_cursor++ = c;
    return *this;
  }
  FragmentText& Decimal(std::int64_t value);
  FragmentText& Hex(std::uint32_t value);
  FragmentText& Bit(std::u16string_view name);  // _BV(name)
  FragmentText& EndLine();

  // The text, each line ended by `lineEnd` (kLf or kCrLf).
  [[nodiscard]] std::u16string Done(std::u16string_view lineEnd);

 private:
  std::size_t Written() const {
    return m_text.size() + static_cast<std::size_t>(m_cursor - m_buffer);
  }
  // A fragment with a long part name or target is still whole, only slower.
  void Spill();
  FragmentText& Overflow(std::u16string_view text);

  char16_t m_buffer[1024];
  char16_t* m_cursor = m_buffer;
  char16_t* const m_end = m_buffer + std::size(m_buffer);
  std::u16string m_text;
  // Where each line end stands in the text; a fragment has some thirty.
  std::size_t m_lineEnds[64];
  std::size_t m_lineEndCount = 0;
  std::vector<std::size_t> m_moreLineEnds;
};

}  // namespace kalvo
