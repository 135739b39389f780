// The core's own time per answer in WebAssembly, beside the page's binding
// (the same answer written out as JSON), for scripts/bench-web.sh. Runs in
// the browser; KalvoBench().ccall('kalvo_bench', 'string', ['number'], [N]).

#include <emscripten/emscripten.h>

#include <string>

#include "core/hardware/avr_part.h"
#include "core/plan/target.h"
#include "core/answer/question_fields.h"
#include "core/answer/timer_answer.h"
#include "web/page_answer.h"

namespace {

struct Question {
  const char16_t* part;
  const char16_t* timer;  // u"any" or a digit
  const char16_t* clock;
  const char16_t* number;
  const char16_t* unit;  // a name of kTargetUnits
  bool postscale;
};

// The page's usual questions: one timer, every timer of the largest part,
// a long period counted in software, a frequency, and two messages.
constexpr Question kMix[] = {
    {u"ATmega328P", u"1", u"16000000", u"1", u"ms", false},
    {u"ATmega2560", u"any", u"16000000", u"2.5", u"ms", false},
    {u"ATmega328P", u"any", u"16000000", u"10", u"s", true},
    {u"ATtiny85", u"0", u"8000000", u"38", u"kHz", false},
    {u"ATmega8", u"2", u"16000000", u"10", u"s", false},
    {u"ATmega8", u"1", u"0", u"1", u"ms", false},
};

double NowNs() { return emscripten_get_now() * 1e6; }

}  // namespace

extern "C" {

// {"answerNs": per AnswerTimer call, "pageJsonNs": per PageAnswerJson call},
// each over `rounds` passes of the mix.
EMSCRIPTEN_KEEPALIVE const char* kalvo_bench(int rounds) {
  static std::string result;
  std::size_t sink = 0;
  const double answerStart = NowNs();
  for (int round = 0; round < rounds; ++round) {
    for (const Question& q : kMix) {
      kalvo::TimerQuestion question;
      question.part = kalvo::FindAvrPart(q.part);
      question.timer = *kalvo::ReadTimerChoice(q.timer);
      question.clockText = q.clock;
      question.target = kalvo::ParseTargetNumber(q.number, *kalvo::FindTargetUnit(q.unit));
      question.postscale = q.postscale;
      question.keepRows = true;  // the page shows every row
      sink += kalvo::AnswerTimer(question).code.size();
    }
  }
  const double answerNs = (NowNs() - answerStart) / (rounds * std::size(kMix));

  const double jsonStart = NowNs();
  for (int round = 0; round < rounds; ++round) {
    for (const Question& q : kMix) {
      kalvo::web::PageInputs inputs;
      inputs.part = q.part;
      inputs.timer = q.timer;
      inputs.clock = q.clock;
      inputs.number = q.number;
      inputs.unit = q.unit;
      inputs.postscale = q.postscale;
      sink += kalvo::web::PageAnswerJson(inputs).size();
    }
  }
  const double jsonNs = (NowNs() - jsonStart) / (rounds * std::size(kMix));

  // `sink` keeps the answers from being optimized away.
  result = "{\"answerNs\":" + std::to_string(answerNs) + ",\"pageJsonNs\":" +
           std::to_string(jsonNs) + ",\"sink\":" + std::to_string(sink) + "}";
  return result.c_str();
}

}  // extern "C"
