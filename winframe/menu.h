#pragma once
// Borrowed menu handles.

#include <windows.h>

namespace wf {

// A menu owned by someone else, such as a window's system menu: the wrapper
// changes it but never destroys it.
class CMenu {
 public:
  explicit CMenu(HMENU menu) : m_menu(menu) {}
  CMenu(const CMenu&) = delete;
  CMenu& operator=(const CMenu&) = delete;

  explicit operator bool() const { return m_menu != nullptr; }

  bool AppendMenu(UINT flags, UINT_PTR id = 0, const wchar_t* text = nullptr) {
    return m_menu != nullptr && ::AppendMenuW(m_menu, flags, id, text) != FALSE;
  }

 private:
  HMENU m_menu;
};

}  // namespace wf
