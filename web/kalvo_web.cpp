// The page's entry points into the core, compiled to WebAssembly. A question
// comes in as one JSON object in a UTF-8 C string and every answer goes out
// as JSON (see page_answer.h); the page calls these itself (page/binding.js),
// its texts on the core's stack, and copies the result at once.

#include <emscripten/emscripten.h>

#include <string>

#include "web/page_answer.h"
#include "core/text/utf8.h"

namespace {

// The text of the last answer: the page reads it before the next call.
std::string g_lastJson;

const char* Keep(std::string json) {
  g_lastJson = std::move(json);
  return g_lastJson.c_str();
}

}  // namespace

extern "C" {

// One answer: the form as one JSON object, read by PageQuestionJson.
EMSCRIPTEN_KEEPALIVE const char* kalvo_ask(const char* question) {
  return Keep(kalvo::web::PageQuestionJson(kalvo::DecodeUtf8Leniently(question)));
}

// A measurement's answer: the form as one JSON object, read by
// PageMeasureQuestionJson.
EMSCRIPTEN_KEEPALIVE const char* kalvo_measure(const char* question) {
  return Keep(kalvo::web::PageMeasureQuestionJson(kalvo::DecodeUtf8Leniently(question)));
}

// The parts' names, for the part select and for reading links.
EMSCRIPTEN_KEEPALIVE const char* kalvo_part_names() { return Keep(kalvo::web::PartNamesJson()); }

// The timers of the part called `name`, for the timer select.
EMSCRIPTEN_KEEPALIVE const char* kalvo_part_timers(const char* name) {
  return Keep(kalvo::web::PartTimersJson(kalvo::DecodeUtf8Leniently(name)));
}

// The channels of every output pin, for the channel select.
EMSCRIPTEN_KEEPALIVE const char* kalvo_channels() { return Keep(kalvo::web::ChannelListJson()); }

// The pins a wave can be asked on, for the pin select: the board's, or
// with no board (an empty name) the part's.
EMSCRIPTEN_KEEPALIVE const char* kalvo_pins(const char* part, const char* board) {
  return Keep(kalvo::web::PinListJson(kalvo::DecodeUtf8Leniently(part),
                                      kalvo::DecodeUtf8Leniently(board)));
}

// The pins a measurement can be asked on: the board's, or the part's.
EMSCRIPTEN_KEEPALIVE const char* kalvo_capture_pins(const char* part, const char* board) {
  return Keep(kalvo::web::CapturePinListJson(kalvo::DecodeUtf8Leniently(part),
                                             kalvo::DecodeUtf8Leniently(board)));
}

// The boards, each with its part, for the board select.
EMSCRIPTEN_KEEPALIVE const char* kalvo_boards() { return Keep(kalvo::web::BoardListJson()); }

// The units of a target, for the unit select and for reading links.
EMSCRIPTEN_KEEPALIVE const char* kalvo_units() { return Keep(kalvo::web::UnitListJson()); }

}  // extern "C"
