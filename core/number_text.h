#pragma once
// Number formatting for the generated text. Independent of the C locale: the
// decimal point is always ".", and nothing here allocates beyond `out`.

#include <cstdint>
#include <string>

namespace kalvo {

// Appends a signed decimal: -1 -> "-1", 2147483647 -> "2147483647".
void AppendDecimal(std::u16string& out, std::int64_t value);

// Appends upper-case hexadecimal without prefix or leading zeros: 28799 -> "707F", 0 -> "0".
void AppendHex(std::u16string& out, std::uint32_t value);

// Appends a non-negative value in fixed notation with `decimals` digits after
// the point, rounded half away from zero: (27.647, 6) -> "27.647000".
// Exact for values that are whole multiples of 10^-decimals and below 2^53
// of those units, which covers every error the search reports.
void AppendFixed(std::u16string& out, double value, int decimals);

}  // namespace kalvo
