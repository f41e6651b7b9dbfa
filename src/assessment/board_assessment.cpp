#include "assessment/board_assessment.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "assessment/unit_mistakes.h"
#include "board/board_model.h"
#include "board/model_validity.h"
#include "numeric/invariant.h"

namespace msmatch {
namespace {

std::optional<BoardWarning> missingDesignWarning(board::WidthVerdict verdict) {
  switch (verdict) {
    case board::WidthVerdict::found: return std::nullopt;
    case board::WidthVerdict::impedanceTooHigh: return BoardWarning::lineImpedanceAboveModel;
    case board::WidthVerdict::impedanceTooLow: return BoardWarning::lineImpedanceBelowModel;
    case board::WidthVerdict::boardOutsideModel: return BoardWarning::boardOutsideModel;
  }
  return BoardWarning::boardOutsideModel;
}

void warnOfStrip(double widthIn, const AssessedDesign& d, BoardWarnings& warnings) {
  warnOfStrip(widthIn, d.board, d.frequencyGhz, warnings);
}

void warnOfBoard(const AssessedDesign& d, BoardWarnings& warnings) {
  warnOfBoard(d.board, d.frequencyGhz, warnings);
  warnings.add(unitMistakes(d.frequencyGhz, d.board));
  const double er = d.board.dielectricConstant;
  if (d.programEffectivePermittivity > er) {
    warnings.add(BoardWarning::effectivePermittivityAboveDielectric);
  }
}

}  // namespace

void warnOfStrip(double widthIn, const board::Board& board, double frequencyGhz,
                 BoardWarnings& warnings) {
  const ModelRange range = boardModelRange();
  const double u = widthIn / board.heightIn;
  if (widthIn < board.conductorIn) warnings.add(BoardWarning::stripNarrowerThanConductor);
  if (u < range.minWidthRatio || u > range.maxWidthRatio) {
    warnings.add(BoardWarning::widthRatioOutsideModel);
  }
  if (frequencyGhz > board::transverseResonanceGhz(widthIn, board)) {
    warnings.add(BoardWarning::aboveTransverseResonance);
  }
}

void warnOfBoard(const board::Board& board, double frequencyGhz, BoardWarnings& warnings) {
  const ModelRange range = boardModelRange();
  const double er = board.dielectricConstant;
  if (er < range.minDielectricConstant || er > range.maxDielectricConstant) {
    warnings.add(BoardWarning::dielectricOutsideModel);
  }
  if (board::heightOverWavelength(board.heightIn, frequencyGhz) > range.maxHeightOverWavelength) {
    warnings.add(BoardWarning::beyondDispersionModel);
  }
  if (frequencyGhz > board::surfaceWaveCouplingGhz(board)) {
    warnings.add(BoardWarning::aboveSurfaceWaveCoupling);
  }
}

BoardWarnings stripWarnings(double widthIn, const board::Board& board, double frequencyGhz) {
  BoardWarnings warnings;
  warnOfBoard(board, frequencyGhz, warnings);
  warnings.add(unitMistakes(frequencyGhz, board));
  warnOfStrip(widthIn, board, frequencyGhz, warnings);
  return warnings;
}

BoardWarnings boardWarnings(const board::Board& board, double frequencyGhz) {
  BoardWarnings warnings;
  warnOfBoard(board, frequencyGhz, warnings);
  warnings.add(unitMistakes(frequencyGhz, board));
  return warnings;
}

std::optional<BoardWarning> noWidthWarning(board::WidthVerdict verdict) {
  return missingDesignWarning(verdict);
}

StripOnBoard stripOf(const AssessedDesign& d, double widthIn, double lengthIn) {
  return {d.za, d.zb, d.frequencyGhz, d.board, widthIn, lengthIn};
}

ModelRange boardModelRange() {
  using board::hammerstadJensenRange, board::kirschningJansenRange, board::jansenKirschningRange;
  const auto lowest = [](double a, double b, double c) { return std::min({a, b, c}); };
  const auto highest = [](double a, double b, double c) { return std::max({a, b, c}); };
  return {highest(hammerstadJensenRange.minWidthRatio, kirschningJansenRange.minWidthRatio,
                  jansenKirschningRange.minWidthRatio),
          lowest(hammerstadJensenRange.maxWidthRatio, kirschningJansenRange.maxWidthRatio,
                 jansenKirschningRange.maxWidthRatio),
          highest(hammerstadJensenRange.minDielectricConstant,
                  kirschningJansenRange.minDielectricConstant,
                  jansenKirschningRange.minDielectricConstant),
          lowest(hammerstadJensenRange.maxDielectricConstant,
                 kirschningJansenRange.maxDielectricConstant,
                 jansenKirschningRange.maxDielectricConstant),
          lowest(hammerstadJensenRange.maxHeightOverWavelength,
                 kirschningJansenRange.maxHeightOverWavelength,
                 jansenKirschningRange.maxHeightOverWavelength)};
}

namespace {

// A line has a length only at a frequency above zero.
bool modelTakesDesign(const AssessedDesign& d) {
  return board::modelTakes(d.board, d.frequencyGhz) && d.frequencyGhz > 0;
}

struct DesignFromReported {
  // The reported strip at the design frequency, for its own check and as
  // the start of the board's width search: the reported width is the
  // board's within a few per cent on most boards.
  std::optional<board::StripAtFrequency> reported;
  board::BoardDesign design;
  int modelEvaluations;
};

DesignFromReported designFromReported(const AssessedDesign& d, const board::BoardModel& model) {
  const board::BoardDesignRequest request{d.lineImpedanceOhms, d.electricalLengthDeg,
                                          d.frequencyGhz, d.board, d.reportedWidthIn};
  std::optional<board::StripAtFrequency> reported;
  int evaluations = 0;
  if (d.reportedWidthIn > 0 && std::isfinite(d.reportedWidthIn)) {
    const board::BoardStrip strip(d.reportedWidthIn, model);
    reported = board::StripAtFrequency{d.reportedWidthIn, strip,
                                       strip.at(model.atFrequency(d.frequencyGhz))};
    ++evaluations;
  }
  board::BoardDesign design =
      reported ? board::designOnBoard(request, model, *reported) : board::designOnBoard(request);
  evaluations += design.modelEvaluations;
  return {std::move(reported), std::move(design), evaluations};
}

}  // namespace

BoardAssessment assessOnBoard(const AssessedDesign& d, network::BandSought sought) {
  BoardAssessment assessment;
  warnOfBoard(d, assessment.warnings);
  if (!modelTakesDesign(d)) {
    assessment.warnings.add(BoardWarning::boardOutsideModel);
    return assessment;
  }

  const board::BoardModel model(d.board);
  const DesignFromReported designed = designFromReported(d, model);
  const std::optional<board::StripAtFrequency>& reported = designed.reported;
  const board::BoardDesign& design = designed.design;
  assessment.modelEvaluations += designed.modelEvaluations;
  if (const std::optional<BoardWarning> missing = missingDesignWarning(design.verdict)) {
    assessment.warnings.add(*missing);
  } else {
    // The search ends on the strip with its figures at the design frequency.
    MSMATCH_ASSERT(design.strip.has_value());
    BoardStripCheck check = checkStripOnBoard(stripOf(d, design.widthIn, design.lengthIn), model,
                                              *design.strip, design.line, sought);
    assessment.modelEvaluations += check.modelEvaluations;
    const double returnLossDb = check.check.returnLossDb;
    assessment.design = BoardDesignCheck{design, std::move(check)};
    warnOfStrip(design.widthIn, d, assessment.warnings);
    if (belowMatchReturnLoss(returnLossDb)) {
      assessment.warnings.add(BoardWarning::returnLossBelowMatch);
    }
  }

  if (!reported) {
    assessment.warnings.add(BoardWarning::reportedWidthNotPositive);
    return assessment;
  }
  BoardStripCheck reportedCheck =
      checkStripOnBoard(stripOf(d, d.reportedWidthIn, d.reportedLengthIn), model, reported->strip,
                        reported->line, sought);
  assessment.modelEvaluations += reportedCheck.modelEvaluations;
  assessment.reportedStrip = std::move(reportedCheck);
  warnOfStrip(d.reportedWidthIn, d, assessment.warnings);
  return assessment;
}

}  // namespace msmatch
