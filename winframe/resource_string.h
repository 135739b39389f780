#pragma once
// String resources.

#include <windows.h>

#include <string>

namespace wf {

// The whole string `id` of `module` (the application's resource module
// when null). Returns "" when the string is missing or empty.
[[nodiscard]] std::wstring LoadResourceString(UINT id, HINSTANCE module = nullptr);

}  // namespace wf
