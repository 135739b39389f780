#pragma once
// Message maps: static tables that bind window messages and commands to
// member functions, and the base class whose objects such tables describe.

#include <windows.h>

#include <cstddef>
#include <optional>
#include <type_traits>
#include <variant>

namespace wf {

class CCmdTarget;

// A handler's answer to a message: its result, or nothing to leave the
// message to the system's default processing (for a dialog, the dialog
// manager's).
using Answer = std::optional<LRESULT>;
inline constexpr std::nullopt_t kDefaultProcessing = std::nullopt;

// The handler shapes a map entry can hold, as pointers to members of
// CCmdTarget. A derived class's member converts to them with static_cast,
// and calling it on the derived object runs the derived member. A handler
// that returns nothing always handles its message, with result 0.
using VoidHandler = void (CCmdTarget::*)();
using AnswerHandler = Answer (CCmdTarget::*)();
using SysCommandHandler = Answer (CCmdTarget::*)(UINT id, LPARAM lParam);
using CursorHandler = HCURSOR (CCmdTarget::*)();
using HelpInfoHandler = BOOL (CCmdTarget::*)(HELPINFO* info);
using Handler =
    std::variant<VoidHandler, AnswerHandler, SysCommandHandler, CursorHandler, HelpInfoHandler>;

// One row of a message map. For WM_COMMAND, `id` and `code` select the
// control and its notification; for other messages both are 0.
struct MessageMapEntry {
  UINT message;
  UINT id;
  UINT code;
  Handler handler;
};

// A class's own rows and the map of its base class, searched after them.
struct MessageMap {
  const MessageMap* base;
  const MessageMapEntry* entries;
  std::size_t count;

  template <std::size_t N>
  MessageMap(const MessageMap* baseMap, const MessageMapEntry (&rows)[N])
      : base(baseMap), entries(rows), count(N) {}
  explicit MessageMap(const MessageMap* baseMap) : base(baseMap), entries(nullptr), count(0) {}
};

// Rows of a map: a window message, or a command from control `id` with
// notification `code` (BN_CLICKED, or 0 for menu and accelerator commands).
template <class T>
MessageMapEntry OnMessage(UINT message, void (T::*handler)()) {
  static_assert(std::is_base_of_v<CCmdTarget, T>);
  return {message, 0, 0, static_cast<VoidHandler>(handler)};
}
template <class T>
MessageMapEntry OnMessage(UINT message, Answer (T::*handler)()) {
  static_assert(std::is_base_of_v<CCmdTarget, T>);
  return {message, 0, 0, static_cast<AnswerHandler>(handler)};
}
template <class T>
MessageMapEntry OnMessage(UINT message, Answer (T::*handler)(UINT, LPARAM)) {
  static_assert(std::is_base_of_v<CCmdTarget, T>);
  return {message, 0, 0, static_cast<SysCommandHandler>(handler)};
}
template <class T>
MessageMapEntry OnMessage(UINT message, HCURSOR (T::*handler)()) {
  static_assert(std::is_base_of_v<CCmdTarget, T>);
  return {message, 0, 0, static_cast<CursorHandler>(handler)};
}
template <class T>
MessageMapEntry OnMessage(UINT message, BOOL (T::*handler)(HELPINFO*)) {
  static_assert(std::is_base_of_v<CCmdTarget, T>);
  return {message, 0, 0, static_cast<HelpInfoHandler>(handler)};
}
template <class T>
MessageMapEntry OnCommand(UINT id, UINT code, void (T::*handler)()) {
  static_assert(std::is_base_of_v<CCmdTarget, T>);
  return {WM_COMMAND, id, code, static_cast<VoidHandler>(handler)};
}

// Anything that receives messages or commands through a message map.
class CCmdTarget {
 public:
  CCmdTarget() = default;
  CCmdTarget(const CCmdTarget&) = delete;
  CCmdTarget& operator=(const CCmdTarget&) = delete;
  virtual ~CCmdTarget() = default;

  // This class's map; each override chains to its base class's map.
  virtual const MessageMap* GetMessageMap() const;

  // Runs the first handler, most derived map first, bound to the message
  // (for WM_COMMAND: to LOWORD(wParam) as id and HIWORD(wParam) as code),
  // and returns its answer. Returns kDefaultProcessing when no row matches.
  [[nodiscard]] Answer Dispatch(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  Answer Invoke(const Handler& handler, WPARAM wParam, LPARAM lParam);
};

}  // namespace wf
