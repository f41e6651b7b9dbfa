#pragma once
// msmatch --line --json: one object per question, the strip's width and
// figures with each length in inches, millimetres and, asked for, mils.
#include <string_view>

#include "assessment/strip_answer.h"
#include "json/json_writer.h"
#include "numeric/length_unit.h"

namespace msmatch {

struct StripLine {
  long long lineNumber;   // from 1, counting every line read
  std::string_view text;  // as typed
  StripAsked asked;
  const StripAnswer& answer;
};

void writeStripAnswer(JsonWriter& out, const StripLine& line, LengthUnit unit);

// A line that asks for no strip: "not_a_question".
void writeStripRefusal(JsonWriter& out, long long lineNumber, std::string_view text);

}  // namespace msmatch
