#pragma once
// The line ends a front end wants: the Windows edit box CR LF, a terminal LF.

#include <string_view>

namespace kalvo {

inline constexpr std::u16string_view kCrLf = u"\r\n";
inline constexpr std::u16string_view kLf = u"\n";

}  // namespace kalvo
