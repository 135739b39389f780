#include "winframe/resource_string.h"

namespace wf {

std::wstring LoadResourceString(UINT id, HINSTANCE module) {
  // With a buffer size of 0, LoadStringW gives a pointer to the resource
  // text itself (not null-terminated) and its length.
  const wchar_t* text = nullptr;
  const int length = LoadStringW(module, id, reinterpret_cast<LPWSTR>(&text), 0);
  if (length <= 0 || text == nullptr) return {};
  return std::wstring(text, static_cast<std::size_t>(length));
}

}  // namespace wf
