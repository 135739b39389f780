#pragma once
// The page hands its texts over as UTF-8 (Emscripten's string passing); the
// core reads UTF-16.

#include <string>
#include <string_view>

namespace kalvo::web {

// Decodes UTF-8 as a browser encodes a JavaScript string. Never fails: a
// byte that does not start or continue a well-formed sequence becomes
// U+FFFD, so a stray byte reads as a character that is no digit or unit.
// Example: "16\xE2\x80\x89MHz" (a thin space) -> u"16\u2009MHz".
[[nodiscard]] std::u16string DecodeUtf8(std::string_view bytes);

}  // namespace kalvo::web
