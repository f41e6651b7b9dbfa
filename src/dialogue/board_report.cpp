#include "dialogue/board_report.h"

#include <cmath>
#include <string_view>

namespace msmatch {
namespace {

// The labels line up with the result block's.
constexpr std::string_view boardLengthLabel = "    BOARD LENGTH    =";
constexpr std::string_view boardWidthLabel = "    BOARD WIDTH     =";
constexpr std::string_view inchUnit = "IN.";
// A figure that no Real holds (a length at a vanishing frequency) is not
// written as a number.
constexpr std::string_view beyondNumbers = "BEYOND THE NUMBERS SHOWN";

// Each within 80 columns, upper case as the dialogue's own lines.
std::string_view warningLine(BoardWarning warning) {
  switch (warning) {
    case BoardWarning::lineImpedanceAboveModel:
      return "WARNING: NO BOARD WIDTH, LINE IMPEDANCE ABOVE THE NARROWEST STRIP'S.";
    case BoardWarning::lineImpedanceBelowModel:
      return "WARNING: NO BOARD WIDTH, LINE IMPEDANCE BELOW THE WIDEST STRIP'S.";
    case BoardWarning::boardOutsideModel:
      return "WARNING: NO BOARD WIDTH, BOARD OR FREQUENCY OUTSIDE THE MODEL.";
    case BoardWarning::reportedWidthNotPositive: return "WARNING: REPORTED WIDTH NOT ABOVE ZERO.";
    case BoardWarning::stripNarrowerThanConductor:
      return "WARNING: STRIP NARROWER THAN THE CONDUCTOR IS THICK.";
    case BoardWarning::widthRatioOutsideModel:
      return "WARNING: WIDTH OVER THICKNESS OUTSIDE 0.1 TO 10, BEYOND THE MODEL.";
    case BoardWarning::dielectricOutsideModel:
      return "WARNING: DIELECTRIC CONSTANT OUTSIDE 1 TO 18, BEYOND THE MODEL.";
    case BoardWarning::beyondDispersionModel:
      return "WARNING: SUBSTRATE THICK FOR THE FREQUENCY, BEYOND THE DISPERSION MODEL.";
    case BoardWarning::aboveTransverseResonance:
      return "WARNING: ABOVE THE STRIP'S FIRST TRANSVERSE RESONANCE.";
    case BoardWarning::aboveSurfaceWaveCoupling:
      return "WARNING: ABOVE THE COUPLING OF THE LOWEST TM SURFACE WAVE.";
    case BoardWarning::effectivePermittivityAboveDielectric:
      return "WARNING: GUIDE WAVELENGTH PERMITTIVITY ABOVE THE DIELECTRIC CONSTANT.";
  }
  return "WARNING:";
}

void printBoardLine(ConsoleOutput& out, std::string_view label, double inches) {
  const Real shown = static_cast<Real>(inches);
  out.printString(label);
  out.printZoneSeparator();
  if (std::isfinite(shown)) {
    out.printNumber(shown);
    out.printZoneSeparator();
    out.printString(inchUnit);
  } else {
    out.printString(beyondNumbers);
  }
  out.printEndOfLine();
}

}  // namespace

void printBoardLines(ConsoleOutput& out, const BoardAssessment& assessment) {
  if (assessment.design) {
    printBoardLine(out, boardLengthLabel, assessment.design->design.lengthIn);
    printBoardLine(out, boardWidthLabel, assessment.design->design.widthIn);
  }
  assessment.warnings.forEach([&out](BoardWarning warning) {
    out.printString(warningLine(warning));
    out.printEndOfLine();
  });
}

}  // namespace msmatch
