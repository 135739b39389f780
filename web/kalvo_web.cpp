// The page's entry points into the core, compiled to WebAssembly. Texts come
// in as UTF-8 C strings and go out as JSON (see page_answer.h); the page
// calls these through Emscripten's ccall, which copies the result at once.

#include <emscripten/emscripten.h>

#include <string>

#include "web/page_answer.h"
#include "core/text/utf8.h"

namespace {

// The text of the last answer: ccall reads it before the next call.
std::string g_lastJson;

const char* Keep(std::string json) {
  g_lastJson = std::move(json);
  return g_lastJson.c_str();
}

}  // namespace

extern "C" {

// One answer; `language` is "en" for English, anything else Chinese.
EMSCRIPTEN_KEEPALIVE const char* kalvo_answer(const char* part, const char* timer,
                                              const char* clock, const char* number,
                                              const char* unit, int postscale,
                                              const char* language) {
  kalvo::web::PageInputs inputs;
  inputs.part = kalvo::DecodeUtf8Leniently(part);
  inputs.timer = kalvo::DecodeUtf8Leniently(timer);
  inputs.clock = kalvo::DecodeUtf8Leniently(clock);
  inputs.number = kalvo::DecodeUtf8Leniently(number);
  inputs.unit = kalvo::DecodeUtf8Leniently(unit);
  inputs.postscale = postscale != 0;
  inputs.language = std::string(language) == "en" ? kalvo::Language::kEnglish
                                                  : kalvo::Language::kChinese;
  return Keep(kalvo::web::PageAnswerJson(inputs));
}

// One answer about a wave on a pin: `mode` is "toggle", "fast" or "phase",
// `board` and `channel` empty for none.
EMSCRIPTEN_KEEPALIVE const char* kalvo_wave_answer(const char* part, const char* board,
                                                   const char* timer, const char* clock,
                                                   const char* number, const char* unit,
                                                   const char* mode, const char* duty,
                                                   const char* channel, const char* language) {
  kalvo::web::PageWaveInputs inputs;
  inputs.part = kalvo::DecodeUtf8Leniently(part);
  inputs.board = kalvo::DecodeUtf8Leniently(board);
  inputs.timer = kalvo::DecodeUtf8Leniently(timer);
  inputs.clock = kalvo::DecodeUtf8Leniently(clock);
  inputs.number = kalvo::DecodeUtf8Leniently(number);
  inputs.unit = kalvo::DecodeUtf8Leniently(unit);
  inputs.mode = kalvo::DecodeUtf8Leniently(mode);
  inputs.duty = kalvo::DecodeUtf8Leniently(duty);
  inputs.channel = kalvo::DecodeUtf8Leniently(channel);
  inputs.language = std::string(language) == "en" ? kalvo::Language::kEnglish
                                                  : kalvo::Language::kChinese;
  return Keep(kalvo::web::PageWaveAnswerJson(inputs));
}

// The parts and their timers, for the form's selects.
EMSCRIPTEN_KEEPALIVE const char* kalvo_parts() { return Keep(kalvo::web::PartListJson()); }

// The boards, each with its part, for the board select.
EMSCRIPTEN_KEEPALIVE const char* kalvo_boards() { return Keep(kalvo::web::BoardListJson()); }

// The units of a target, for the unit select and for reading links.
EMSCRIPTEN_KEEPALIVE const char* kalvo_units() { return Keep(kalvo::web::UnitListJson()); }

}  // extern "C"
