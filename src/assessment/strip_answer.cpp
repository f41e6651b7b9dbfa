#include "assessment/strip_answer.h"

#include <cmath>

#include "assessment/board_assessment.h"
#include "board/board_model.h"
#include "board/board_width.h"

namespace msmatch {

StripAnswer answerStrip(const StripQuestion& question, const board::Board& board,
                        double frequencyGhz) {
  StripAnswer answer;
  double widthIn = question.value;
  if (question.asked == StripAsked::impedance) {
    const board::BoardWidth found = board::boardWidth(question.value, board, frequencyGhz);
    if (const std::optional<BoardWarning> missing = noWidthWarning(found.verdict)) {
      answer.warnings = boardWarnings(board, frequencyGhz);
      answer.warnings.add(*missing);
      return answer;
    }
    widthIn = found.widthIn;
  }
  if (!board::modelTakes(board, frequencyGhz) || !(widthIn > 0) || !std::isfinite(widthIn)) {
    answer.warnings = boardWarnings(board, frequencyGhz);
    answer.warnings.add(BoardWarning::boardOutsideModel);
    return answer;
  }
  const board::BoardLine line = board::boardLine(widthIn, board, frequencyGhz);
  answer.widthIn = widthIn;
  answer.quasiStatic = line.quasiStatic;
  answer.atFrequency = line.atFrequency;
  answer.guideWavelengthIn =
      board::lightInchGhz / frequencyGhz / std::sqrt(line.atFrequency.effectivePermittivity);
  answer.quarterWaveIn = answer.guideWavelengthIn / 4;
  answer.warnings = stripWarnings(widthIn, board, frequencyGhz);
  return answer;
}

}  // namespace msmatch
