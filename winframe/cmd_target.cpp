/*
 * Finds the handler of a message by walking the maps from the object's most derived class down to
 * the empty root map, then calls it through the pointer type its row holds. The first match ends
 * the search, even when its handler answers kDefaultProcessing.
 */
#include "winframe/cmd_target.h"

namespace wf {

const MessageMap* CCmdTarget::GetMessageMap() const {
  static const MessageMap map(nullptr);
  return &map;
}

Answer CCmdTarget::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  for (const MessageMap* map = GetMessageMap(); map != nullptr; map = map->base) {
    for (std::size_t i = 0; i < map->count; ++i) {
      const MessageMapEntry& entry = map->entries[i];
      if (entry.message != message) continue;
      // Other messages carry their own data in wParam, so id and code are not compared.
      if (message == WM_COMMAND && (entry.id != id || entry.code != code)) continue;
      return Invoke(entry.handler, wParam, lParam);
    }
  }
  return kDefaultProcessing;
}

Answer CCmdTarget::Invoke(const Handler& handler, WPARAM wParam, LPARAM lParam) {
  if (const auto* call = std::get_if<VoidHandler>(&handler)) {
    (this->**call)();
    return 0;
  }
  if (const auto* call = std::get_if<AnswerHandler>(&handler)) {
    return (this->**call)();
  }
  if (const auto* call = std::get_if<SysCommandHandler>(&handler)) {
    return (this->**call)(static_cast<UINT>(wParam), lParam);
  }
  if (const auto* call = std::get_if<CursorHandler>(&handler)) {
    return reinterpret_cast<LRESULT>((this->**call)());
  }
  // std::get throws for another alternative, so a new handler shape needs its own branch above.
  const auto call = std::get<HelpInfoHandler>(handler);
  return (this->*call)(reinterpret_cast<HELPINFO*>(lParam));
}

}  // namespace wf
