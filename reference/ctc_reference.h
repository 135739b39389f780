#pragma once
// A second, deliberately separate model of the Timer/Counter1 CTC choice, in
// integers only, and a reader that takes a generated text apart again. Shared
// by the reference test and the Generate fuzzer; it uses nothing from core/,
// so the two can be checked against each other.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ctc_reference {

// Timer/Counter1 clock-select divisors of the ATmega8, smallest first, with
// the TCCR1B bits the generated code sets for each.
struct Divisor {
  std::uint32_t value;
  std::u16string_view clockSelect;
};
inline constexpr Divisor kDivisors[] = {
    {1, u"|_BV(CS10)"},
    {8, u"|_BV(CS11)"},
    {64, u"|_BV(CS10)|_BV(CS11)"},
    {256, u"|_BV(CS12)"},
    {1024, u"|_BV(CS12)|_BV(CS10)"},
};

// Kalvo writes TOP at most 0xFFFE (the timer would take 0xFFFF; kMaxCount in
// core/answer/dialog_question.h says why), and the timer counts TOP + 1 ticks per period.
inline constexpr std::uint64_t kMostTicks = 0xFFFE + 1;

// One divisor against product = clock [Hz] x period [ms], which counts
// thousandths of a system cycle; one tick is divisor x 1000 of them.
struct Rounding {
  std::uint64_t ticks;     // the nearer whole tick count; a tie takes the lower
  std::uint64_t residual;  // |product - ticks x divisor x 1000|
  [[nodiscard]] bool Feasible() const { return ticks >= 1 && ticks <= kMostTicks; }
};

[[nodiscard]] inline Rounding RoundToTicks(std::uint32_t divisor, std::uint64_t product) {
  const std::uint64_t tick = std::uint64_t{divisor} * 1000;
  const std::uint64_t lower = product / tick;
  const std::uint64_t aboveLower = product - lower * tick;
  const std::uint64_t belowUpper = tick - aboveLower;
  if (belowUpper < aboveLower) return {lower + 1, belowUpper};
  return {lower, aboveLower};
}

struct Choice {
  std::uint32_t prescaler;
  std::uint32_t top;       // ticks - 1
  std::uint64_t residual;  // the error in thousandths of a system cycle
};

// The feasible divisor with the smallest residual; on equal residuals the
// smaller divisor. Nothing when no divisor gives 1..65535 ticks.
[[nodiscard]] inline std::optional<Choice> BestChoice(std::uint64_t product) {
  std::optional<Choice> best;
  for (const Divisor& divisor : kDivisors) {
    const Rounding r = RoundToTicks(divisor.value, product);
    if (!r.Feasible()) continue;
    const bool better = !best || r.residual < best->residual ||
                        (r.residual == best->residual && divisor.value < best->prescaler);
    if (better) best = Choice{divisor.value, static_cast<std::uint32_t>(r.ticks - 1), r.residual};
  }
  return best;
}

// The fixed messages, text then caption.
struct MessageText {
  std::u16string_view text;
  std::u16string_view caption;
};
inline constexpr MessageText kEmptyOrZero{u"输入不能为空或零!", u"错误输入"};
inline constexpr MessageText kNegative{u"输入不能为负数!", u"错误输入"};
inline constexpr MessageText kNoSetting{u"定时器1无法产生此周期中断!", u"提示"};

// What a generated text says, read back from its characters.
struct Printed {
  std::int64_t clock = 0;
  std::uint32_t prescaler = 0;
  std::uint32_t top = 0;               // header and OCR1A line agree on it
  std::uint64_t errorThousandths = 0;  // "%f" with its last three digits 000
  std::u16string_view periodText;      // as it stands in the handler's comment
  std::size_t periodOffset = 0;        // where it starts in the text
};

namespace detail {

class Reader {
 public:
  explicit Reader(std::u16string_view text) : m_text(text) {}

  bool Literal(std::u16string_view expected) {
    if (m_text.substr(m_pos, expected.size()) != expected) return Fail("fixed text");
    m_pos += expected.size();
    return true;
  }

  // Optional "-", then 1 to 18 decimal digits.
  bool Decimal(std::int64_t& value) {
    const bool negative = m_pos < m_text.size() && m_text[m_pos] == u'-';
    if (negative) ++m_pos;
    std::uint64_t magnitude = 0;
    if (!Digits(10, 18, magnitude)) return false;
    value = negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
    return true;
  }

  // 1 to 8 upper-case hexadecimal digits, no leading zero unless alone.
  bool Hex(std::uint32_t& value) {
    const std::size_t start = m_pos;
    std::uint64_t v = 0;
    if (!Digits(16, 8, v)) return false;
    if (m_pos - start > 1 && m_text[start] == u'0') return Fail("leading zero in hex");
    value = static_cast<std::uint32_t>(v);
    return true;
  }

  // Whole cycles, ".", six decimals of which the last three are 0.
  bool Thousandths(std::uint64_t& value) {
    std::uint64_t whole = 0;
    if (!Digits(10, 15, whole) || !Literal(u".")) return false;
    const std::size_t start = m_pos;
    std::uint64_t fraction = 0;
    if (!Digits(10, 6, fraction)) return false;
    if (m_pos - start != 6) return Fail("six decimals");
    if (fraction % 1000 != 0) return Fail("whole thousandths");
    value = whole * 1000 + fraction / 1000;
    return true;
  }

  std::size_t Position() const { return m_pos; }
  bool Fail(const char* what) {
    if (m_why.empty()) m_why = std::string(what) + " at character " + std::to_string(m_pos);
    return false;
  }
  const std::string& Why() const { return m_why; }

 private:
  bool Digits(unsigned base, std::size_t most, std::uint64_t& value) {
    const std::size_t start = m_pos;
    value = 0;
    for (; m_pos < m_text.size() && m_pos - start < most; ++m_pos) {
      const char16_t c = m_text[m_pos];
      unsigned digit;
      if (c >= u'0' && c <= u'9') {
        digit = c - u'0';
      } else if (base == 16 && c >= u'A' && c <= u'F') {
        digit = c - u'A' + 10;
      } else {
        break;
      }
      value = value * base + digit;
    }
    if (m_pos == start) return Fail("digits");
    return true;
  }

  std::u16string_view m_text;
  std::size_t m_pos = 0;
  std::string m_why;
};

}  // namespace detail

// Takes a whole generated text apart: header, KalvoInit() with its
// clock-select bits and OCR1A, the handler's comment and the empty ISR. Gives
// nothing, with the reason in *why, when any character is out of place.
[[nodiscard]] inline std::optional<Printed> ReadGenerated(std::u16string_view text,
                                                          std::string* why) {
  detail::Reader in(text);
  Printed p;
  std::int64_t prescaler = 0;
  std::uint32_t ocr1a = 0;
  bool ok = in.Literal(u"//系统时钟:") && in.Decimal(p.clock) && in.Literal(u"Hz  分频:") &&
            in.Decimal(prescaler) && in.Literal(u"\r\n//CTC TOP值:0x") && in.Hex(p.top) &&
            in.Literal(u"\r\n//误差:") && in.Thousandths(p.errorThousandths) &&
            in.Literal(
                u"个系统周期\r\n\r\n//Kalvo初始化\r\nvoid KalvoInit(void)\r\n{\r\n"
                u"  TCCR1A=0;\r\n  TCCR1B=_BV(WGM12)");
  if (ok) {
    const Divisor* divisor = nullptr;
    for (const Divisor& d : kDivisors) {
      if (d.value == prescaler) divisor = &d;
    }
    ok = divisor != nullptr ? in.Literal(divisor->clockSelect) : in.Fail("prescaler");
    p.prescaler = static_cast<std::uint32_t>(prescaler);
  }
  ok = ok && in.Literal(u";\r\n  OCR1A=0x") && in.Hex(ocr1a) &&
       in.Literal(u";\r\n  TIMSK|=_BV(OCIE1A);\r\n}\r\n\r\n//Kalvo CTC中断,此中断发生周期是:");
  if (ok && ocr1a != p.top) ok = in.Fail("OCR1A differs from the header's TOP");
  // The period text is copied as typed and may hold anything, so the fixed
  // tail is found from the end.
  constexpr std::u16string_view kTail = u"毫秒\r\nISR(TIMER1_COMPA_vect)\r\n{\r\n\r\n}\r\n";
  if (ok) {
    const std::size_t start = in.Position();
    if (text.size() < start + kTail.size() || text.substr(text.size() - kTail.size()) != kTail) {
      ok = in.Fail("handler tail");
    } else {
      p.periodOffset = start;
      p.periodText = text.substr(start, text.size() - kTail.size() - start);
    }
  }
  if (!ok) {
    if (why != nullptr) *why = in.Why();
    return std::nullopt;
  }
  return p;
}

}  // namespace ctc_reference
