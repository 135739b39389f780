#pragma once
// Reads one flat JSON object, the shape the page sends its question in:
// every member a string, true or false. Nothing nested, no numbers: a
// front end sends what a person typed as typed.

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace kalvo {

// The members of `json` by name, strings with their escapes undone and
// true/false as u"true"/u"false"; nothing when `json` is not such an
// object (a number, an array, a nested object, a repeated name, trailing
// text). Example: {"part":"ATmega328P","postscale":true} ->
// {part: u"ATmega328P", postscale: u"true"}.
[[nodiscard]] std::optional<std::map<std::string, std::u16string, std::less<>>>
ReadFlatJsonObject(std::u16string_view json);

}  // namespace kalvo
