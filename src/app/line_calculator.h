#pragma once
// msmatch --line: the line calculator. Each line of standard input asks for
// one strip on the board of --substrate at --frequency, "Z0=50" by its
// impedance or "W=1.2" by its width (in the unit of --units, or with a unit
// of its own), and is answered with the strip's width, impedance, effective
// permittivity, guide wavelength and quarter wave under the board model,
// with its warnings: as plain text, or with --json as one object a line.
#include <optional>
#include <string_view>

#include "assessment/strip_answer.h"
#include "numeric/length_unit.h"
#include "stage/stage_request.h"

namespace msmatch {

// "Z0=50" (ohms) or "W=1.2" (in the unit given, or with its own), blanks
// and the names' case free; none for anything else.
std::optional<StripQuestion> stripQuestion(std::string_view text, LengthUnit unit);

struct LineCalculation {
  double frequencyGhz;
  StageBoard board;
  LengthUnit unit;
  bool json;
};

// Answers every line of standard input on standard output, blank and "#"
// lines passed over; what is answered is sent before each read that waits.
void runLineCalculator(const LineCalculation& run);

}  // namespace msmatch
