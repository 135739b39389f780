#include "core/text/json_reader.h"

namespace kalvo {
namespace {

class FlatReader {
 public:
  explicit FlatReader(std::u16string_view json) : m_json(json) {}

  std::optional<std::map<std::string, std::u16string, std::less<>>> Object() {
    std::map<std::string, std::u16string, std::less<>> members;
    if (!Take(u'{')) return std::nullopt;
    if (!Take(u'}')) {
      do {
        std::u16string name, value;
        if (!String(name) || !Take(u':') || !Value(value)) return std::nullopt;
        std::string key;
        for (const char16_t c : name) {
          if (c > 0x7F) return std::nullopt;  // names are ASCII
          key += static_cast<char>(c);
        }
        if (!members.emplace(std::move(key), std::move(value)).second) return std::nullopt;
      } while (Take(u','));
      if (!Take(u'}')) return std::nullopt;
    }
    SkipSpace();
    if (m_at != m_json.size()) return std::nullopt;
    return members;
  }

 private:
  void SkipSpace() {
    while (m_at < m_json.size() && (m_json[m_at] == u' ' || m_json[m_at] == u'\t' ||
                                    m_json[m_at] == u'\n' || m_json[m_at] == u'\r')) {
      ++m_at;
    }
  }
  bool Take(char16_t c) {
    SkipSpace();
    if (m_at == m_json.size() || m_json[m_at] != c) return false;
    ++m_at;
    return true;
  }
  bool Word(std::u16string_view word) {
    if (m_json.substr(m_at, word.size()) != word) return false;
    m_at += word.size();
    return true;
  }
  bool Value(std::u16string& out) {
    SkipSpace();
    if (Word(u"true")) {
      out = u"true";
      return true;
    }
    if (Word(u"false")) {
      out = u"false";
      return true;
    }
    return String(out);
  }
  // A string literal; \uXXXX gives its UTF-16 unit as it is.
  bool String(std::u16string& out) {
    if (!Take(u'"')) return false;
    while (m_at < m_json.size()) {
      const char16_t c = m_json[m_at++];
      if (c == u'"') return true;
      if (c < 0x20) return false;
      if (c != u'\\') {
        out += c;
        continue;
      }
      if (m_at == m_json.size()) return false;
      const char16_t escaped = m_json[m_at++];
      switch (escaped) {
        case u'"': case u'\\': case u'/': out += escaped; break;
        case u'b': out += u'\b'; break;
        case u'f': out += u'\f'; break;
        case u'n': out += u'\n'; break;
        case u'r': out += u'\r'; break;
        case u't': out += u'\t'; break;
        case u'u': {
          if (m_json.size() - m_at < 4) return false;
          char16_t unit = 0;
          for (int i = 0; i < 4; ++i) {
            const char16_t h = m_json[m_at++];
            const int digit = h >= u'0' && h <= u'9'   ? h - u'0'
                              : h >= u'a' && h <= u'f' ? h - u'a' + 10
                              : h >= u'A' && h <= u'F' ? h - u'A' + 10
                                                       : -1;
            if (digit < 0) return false;
            unit = static_cast<char16_t>(unit * 16 + digit);
          }
          out += unit;
          break;
        }
        default:
          return false;
      }
    }
    return false;
  }

  std::u16string_view m_json;
  std::size_t m_at = 0;
};

}  // namespace

std::optional<std::map<std::string, std::u16string, std::less<>>> ReadFlatJsonObject(
    std::u16string_view json) {
  return FlatReader(json).Object();
}

}  // namespace kalvo
