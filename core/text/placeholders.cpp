#include "core/text/placeholders.h"

namespace kalvo {

std::u16string Filled(std::u16string_view text, std::span<const PlaceholderValue> values) {
  std::u16string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    bool replaced = false;
    if (text[i] == u'{') {
      for (const auto& [name, value] : values) {
        const std::size_t close = i + 1 + name.size();
        if (close < text.size() && text[close] == u'}' && text.substr(i + 1, name.size()) == name) {
          out += value;
          i = close + 1;
          replaced = true;
          break;
        }
      }
    }
    if (!replaced) out += text[i++];
  }
  return out;
}

}  // namespace kalvo
