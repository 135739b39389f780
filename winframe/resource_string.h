#pragma once
// String resources.

#include <windows.h>

#include <string>

namespace wf {

// The whole string `id` of `module`. Returns "" when the string is missing
// or empty.
[[nodiscard]] std::wstring LoadResourceString(UINT id, HINSTANCE module);

}  // namespace wf
