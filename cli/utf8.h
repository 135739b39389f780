#pragma once
// UTF-8 <-> UTF-16 for the command line, which speaks UTF-8 while the core
// works in UTF-16.

#include <optional>
#include <string>
#include <string_view>

namespace kalvo::cli {

// Strict decoding: overlong forms, surrogates, values past U+10FFFF and
// truncated sequences give nothing.
[[nodiscard]] std::optional<std::u16string> DecodeUtf8(std::string_view bytes);

// Encodes UTF-16; an unpaired surrogate becomes U+FFFD.
[[nodiscard]] std::string EncodeUtf8(std::u16string_view text);

}  // namespace kalvo::cli
