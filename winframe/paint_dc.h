#pragma once
// Painting device context.

#include <windows.h>

namespace wf {

// The device context of one WM_PAINT: BeginPaint in the constructor,
// EndPaint in the destructor.
class CPaintDC {
 public:
  explicit CPaintDC(HWND window) : m_window(window), m_dc(BeginPaint(window, &m_paint)) {}
  ~CPaintDC() {
    if (m_dc != nullptr) EndPaint(m_window, &m_paint);
  }
  CPaintDC(const CPaintDC&) = delete;
  CPaintDC& operator=(const CPaintDC&) = delete;

  // Null when BeginPaint failed.
  HDC GetSafeHdc() const { return m_dc; }

 private:
  HWND m_window;
  PAINTSTRUCT m_paint{};
  HDC m_dc;
};

}  // namespace wf
