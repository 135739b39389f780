#pragma once
// A text with placeholders, "{name}", filled with values: the messages
// whose values stand inside a sentence, in each language where its grammar
// puts them.

#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace kalvo {

using PlaceholderValue = std::pair<std::u16string_view, std::u16string_view>;

// `text` with each "{name}" of `values` replaced by its value; a brace of
// another name is kept as it stands.
// Example: (u"{timer} cannot", {{u"timer", u"Timer2"}}) -> u"Timer2 cannot".
[[nodiscard]] std::u16string Filled(std::u16string_view text,
                                    std::span<const PlaceholderValue> values);

}  // namespace kalvo
