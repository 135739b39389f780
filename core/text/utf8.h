#pragma once
// UTF-8 <-> UTF-16 for the front ends: the command line and the web page
// speak UTF-8, the core works in UTF-16.

#include <optional>
#include <string>
#include <string_view>

namespace kalvo {

// Strict decoding: overlong forms, surrogates, values past U+10FFFF and
// truncated sequences give nothing.
[[nodiscard]] std::optional<std::u16string> DecodeUtf8(std::string_view bytes);

// Lenient decoding, as a browser hands over a JavaScript string: never
// fails; a byte that does not start or continue a well-formed sequence
// becomes U+FFFD, so a stray byte reads as a character that is no digit or
// unit. A lone surrogate, which a JavaScript string may hold, is kept.
// Example: "16\xE2\x80\x89MHz" (a thin space) -> u"16\u2009MHz".
[[nodiscard]] std::u16string DecodeUtf8Leniently(std::string_view bytes);

// Encodes UTF-16; an unpaired surrogate becomes U+FFFD.
[[nodiscard]] std::string EncodeUtf8(std::u16string_view text);

}  // namespace kalvo
