#include "dialogue/board_report.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>

#include "assessment/unit_mistakes.h"
#include "numeric/invariant.h"
#include "serve/network_kinds.h"

namespace msmatch {
namespace {

// The labels line up with the result block's.
constexpr std::string_view inchUnit = "IN.";
constexpr std::string_view ohmsUnit = "OHMS";
constexpr std::string_view wavelengthUnit = "WAVELENGTHS";
constexpr std::string_view decibelUnit = "DB";
constexpr std::string_view gigahertzUnit = "GHZ";
constexpr std::string_view reflectionUnit = "REFLECTION";

// The single-stub network below a no match.
constexpr std::string_view openStubHeading =
    "SINGLE-STUB MATCH INSTEAD: LINE FROM ZB, OPEN STUB AT THE ZA END.";
constexpr std::string_view shortStubHeading =
    "SINGLE-STUB MATCH INSTEAD: LINE FROM ZB, SHORTED STUB AT THE ZA END.";
// The same network where its return loss on the board is below a match's.
constexpr std::string_view openStubNoMatchHeading =
    "SINGLE-STUB NETWORK, NO MATCH: LINE FROM ZB, OPEN STUB AT THE ZA END.";
constexpr std::string_view shortStubNoMatchHeading =
    "SINGLE-STUB NETWORK, NO MATCH: LINE FROM ZB, SHORTED STUB AT THE ZA END.";
constexpr std::string_view lineImpedanceChosenLine =
    "LINE IMPEDANCE CHOSEN: 50 OHMS CANNOT REACH THIS MATCH.";
constexpr std::string_view outOfReachLine =
    "NO SINGLE-STUB MATCH: A LINE OF THE IMPEDANCE GIVEN CANNOT REACH IT.";
constexpr std::string_view endNotPassiveLine =
    "NO SINGLE-STUB MATCH: ZA OR ZB HAS NO POSITIVE RESISTANCE.";
// The words name the largest Q as a figure.
static_assert(stub::maximumEndQ == 1000);
static_assert(matchReturnLossDb == 20);
static_assert(plausibleSubstrateIn == 0.5 && plausibleConductorIn == 0.02 &&
              plausibleHighestGhz == 300 && plausibleLowestGhz == 0.01 &&
              plausibleDielectricConstant == 30);
constexpr std::string_view endQTooHighLine =
    "NO SINGLE-STUB MATCH: THE Q OF ZA OR ZB IS ABOVE 1000, BEYOND ANY BOARD.";
constexpr std::string_view impedanceNotPositiveLine =
    "NO SINGLE-STUB MATCH: THE STUB IMPEDANCE IS NOT ABOVE ZERO.";
constexpr std::string_view returnLossLabel = "    RETURN LOSS     =";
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
    case BoardWarning::returnLossBelowMatch:
      return "WARNING: RETURN LOSS ON THE BOARD UNDER 20 DB: NOT A MATCH.";
    case BoardWarning::likelyMillimetres:
      return "WARNING: SUBSTRATE OVER 0.5 IN OR CONDUCTOR OVER 0.02 IN: MM, NOT INCHES?";
    case BoardWarning::likelyMegahertz:
      return "WARNING: FREQUENCY OVER 300 GHZ: MHZ TYPED, NOT GHZ?";
    case BoardWarning::likelyHertzOrKilohertz:
      return "WARNING: FREQUENCY UNDER 10 MHZ: HZ OR KHZ TYPED, NOT GHZ?";
    case BoardWarning::dielectricConstantImplausible:
      return "WARNING: DIELECTRIC CONSTANT OVER 30, NO BOARD'S: A THICKNESS IN FIELD 7?";
    case BoardWarning::conductorThickerThanSubstrate:
      return "WARNING: CONDUCTOR THICKER THAN THE SUBSTRATE: FIELDS 8 AND 9 SWAPPED?";
  }
  return "WARNING:";
}

void printFigureLine(ConsoleOutput& out, std::string_view label, double value,
                     std::string_view unit) {
  const Real shown = static_cast<Real>(value);
  out.printString(label);
  out.printZoneSeparator();
  if (std::isfinite(shown)) {
    out.printNumber(shown);
    out.printZoneSeparator();
    out.printString(unit);
  } else {
    out.printString(beyondNumbers);
  }
  out.printEndOfLine();
}

void printBoardLine(ConsoleOutput& out, std::string_view label, double inches) {
  printFigureLine(out, label, inches, inchUnit);
}

void printLine(ConsoleOutput& out, std::string_view text) {
  out.printString(text);
  out.printEndOfLine();
}

std::string_view undesignedLine(stub::StubVerdict verdict) {
  switch (verdict) {
    case stub::StubVerdict::outOfReach: return outOfReachLine;
    case stub::StubVerdict::endNotPassive:
    case stub::StubVerdict::endWithoutResistance: return endNotPassiveLine;
    case stub::StubVerdict::endQTooHigh: return endQTooHighLine;
    case stub::StubVerdict::impedanceNotPositive: return impedanceNotPositiveLine;
    case stub::StubVerdict::designed: break;
  }
  return "";
}

// A strip's figure label, its equals sign in the column of the others.
std::string stripLabel(std::string_view word, std::string_view figure) {
  std::string label = "    ";
  label += word;
  label += ' ';
  label += figure;
  label.resize(std::max<std::size_t>(label.size(), 20), ' ');
  return label + '=';
}

// The word of a strip of a network in its lines: its kind's word for its
// strips where it has one (the section's one strip is the board's, as the
// dialogue has always named it); else the part.
std::string_view stripWord(const network::Network& network, network::ElementKind kind) {
  const NetworkKindRow* row = networkKindOf(network.kind);
  if (row && !row->words.stripWord.empty()) return row->words.stripWord;
  return kind == network::ElementKind::shuntStub ? "STUB" : "LINE";
}

// A word of the served networks (a kind's title, a reason or a warning
// word) in the dialogue's upper case, blanks for underscores.
std::string shoutedWord(std::string_view word) {
  std::string shown(word);
  for (char& c : shown) {
    c = c == '_' ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return shown;
}

// "NETWORK 2: SINGLE STUB, RECOMMENDED."
std::string networkHeading(std::size_t index, const ServedNetwork& served,
                           std::optional<std::size_t> recommended) {
  const NetworkKindRow* row = networkKindOf(served.network.kind);
  std::string line = "NETWORK ";
  line += std::to_string(index + 1);
  line += ": ";
  line += shoutedWord(row ? row->words.title : served.network.kind);
  if (served.reason) {
    line += ", NONE: ";
    line += shoutedWord(*served.reason);
  } else if (recommended == index) {
    line += ", RECOMMENDED";
  }
  return line + '.';
}

// Each strip's length and width on the board, from the Zb end.
void printLaidStrips(ConsoleOutput& out, const network::Network& network) {
  for (const network::Element& e : network.elements) {
    if (!network::isStrip(e.kind)) continue;
    MSMATCH_ASSERT(e.strip.has_value());
    printBoardLine(out, stripLabel(stripWord(network, e.kind), "LENGTH"), e.strip->lengthIn);
    printBoardLine(out, stripLabel(stripWord(network, e.kind), "WIDTH"), e.strip->widthIn);
  }
}

// Why a strip of the network cannot be drawn, within 80 columns.
std::string stripWarningLine(board::WidthVerdict verdict, std::string_view word) {
  const std::string start = "WARNING: NO " + std::string(word) + " WIDTH, " + std::string(word);
  switch (verdict) {
    case board::WidthVerdict::impedanceTooHigh:
      return start + " IMPEDANCE ABOVE THE NARROWEST STRIP'S.";
    case board::WidthVerdict::impedanceTooLow:
      return start + " IMPEDANCE BELOW THE WIDEST STRIP'S.";
    case board::WidthVerdict::boardOutsideModel:
      return std::string(warningLine(BoardWarning::boardOutsideModel));
    case board::WidthVerdict::found: break;
  }
  return "";
}

}  // namespace

void printStripLines(ConsoleOutput& out, const network::Network& network,
                     const std::vector<board::WidthVerdict>& widths,
                     const std::optional<MatchCheck>& check) {
  MSMATCH_ASSERT(widths.size() == network.elements.size());
  for (const network::Element& e : network.elements) {
    if (!network::isStrip(e.kind)) continue;
    printFigureLine(out, stripLabel(stripWord(network, e.kind), "IMPEDANCE"), e.impedanceOhms,
                    ohmsUnit);
  }
  if (check) {
    printLaidStrips(out, network);
    printFigureLine(out, returnLossLabel, check->returnLossDb, decibelUnit);
    return;
  }
  for (const network::Element& e : network.elements) {
    if (!network::isStrip(e.kind)) continue;
    printFigureLine(out, stripLabel(stripWord(network, e.kind), "LENGTH"),
                    e.electricalLengthRad / (2 * std::numbers::pi), wavelengthUnit);
  }
  // The first strip that cannot be drawn says why.
  for (std::size_t i = 0; i < network.elements.size(); ++i) {
    const network::Element& e = network.elements[i];
    if (!network::isStrip(e.kind) || widths[i] == board::WidthVerdict::found) continue;
    return printLine(out, stripWarningLine(widths[i], stripWord(network, e.kind)));
  }
}

// The band a transformer states for its ripple, and the largest
// reflection over it on the board where the network is laid out.
void printRippleBandLines(ConsoleOutput& out, const RippleBand& band) {
  printFigureLine(out, stripLabel("RIPPLE", "FROM"), band.lowGhz, gigahertzUnit);
  printFigureLine(out, stripLabel("RIPPLE", "TO"), band.highGhz, gigahertzUnit);
  printFigureLine(out, stripLabel("RIPPLE", "ASKED"), band.ripple, reflectionUnit);
  if (band.largestReflectionOnBoard) {
    printFigureLine(out, stripLabel("RIPPLE", "ON BOARD"), *band.largestReflectionOnBoard,
                    reflectionUnit);
  }
}

namespace {

// A lumped part's value in the units of a board's parts: nH and pF.
void printPartLine(ConsoleOutput& out, const network::Element& e) {
  const bool inductor = e.kind == network::ElementKind::seriesInductor ||
                        e.kind == network::ElementKind::shuntInductor;
  printFigureLine(out, stripLabel(shoutedWord(network::elementWord(e.kind)), ""),
                  inductor ? e.henries * 1e9 : e.farads * 1e12, inductor ? "NH" : "PF");
}

// A kind's figures beside its network (the forbidden region's bound, an L
// section's loaded Q), each on a line of its own.
void printFigureGroups(ConsoleOutput& out, const ServedNetwork& n) {
  for (const NetworkFigureGroup& group : n.figureGroups) {
    for (const NetworkFigure& figure : group.figures) {
      printFigureLine(out, stripLabel(shoutedWord(figure.label), ""), figure.value,
                      shoutedWord(figure.unit.empty() ? "" : figure.unit.substr(1)));
    }
  }
}

}  // namespace

void printNetworksLines(ConsoleOutput& out, const ServedNetworks& served) {
  for (std::size_t i = 0; i < served.networks.size(); ++i) {
    const ServedNetwork& n = served.networks[i];
    printLine(out, networkHeading(i, n, served.recommended));
    printFigureGroups(out, n);
    if (n.reason) continue;
    for (const network::Element& e : n.network.elements) {
      if (!network::isStrip(e.kind)) {
        printPartLine(out, e);
        continue;
      }
      printFigureLine(out, stripLabel(stripWord(n.network, e.kind), "IMPEDANCE"), e.impedanceOhms,
                      ohmsUnit);
    }
    if (n.boardCheck) {
      printLaidStrips(out, n.network);
      printFigureLine(out, returnLossLabel, n.boardCheck->returnLossDb, decibelUnit);
    } else {
      for (const network::Element& e : n.network.elements) {
        if (!network::isStrip(e.kind)) continue;
        printFigureLine(out, stripLabel(stripWord(n.network, e.kind), "LENGTH"),
                        e.electricalLengthRad / (2 * std::numbers::pi), wavelengthUnit);
      }
      if (n.boardReason)
        printLine(out, "WARNING: NOT ON THE BOARD: " + shoutedWord(*n.boardReason) + ".");
    }
    if (n.rippleBand) printRippleBandLines(out, *n.rippleBand);
    for (const std::string_view warning : n.warnings) {
      printLine(out, "WARNING: " + shoutedWord(warning) + ".");
    }
  }
}

void printWarningLines(ConsoleOutput& out, const BoardWarnings& warnings) {
  warnings.forEach([&out](BoardWarning warning) {
    out.printString(warningLine(warning));
    out.printEndOfLine();
  });
}

void printBoardLines(ConsoleOutput& out, const BoardAssessment& assessment) {
  if (assessment.design) printLaidStrips(out, assessment.design->check.network);
  printWarningLines(out, assessment.warnings);
}

void printStubLines(ConsoleOutput& out, const StubAssessment& stub) {
  const stub::SingleStubDesign& design = stub.design;
  if (design.verdict != stub::StubVerdict::designed)
    return printLine(out, undesignedLine(design.verdict));
  const stub::StubSolution& solution = design.solutions[design.recommended];
  const stub::StubOnBoard& laid = stub.solutionsOnBoard[design.recommended];
  const bool open = solution.end == stub::StubEnd::open;
  if (belowMatchOnBoard(laid)) {
    printLine(out, open ? openStubNoMatchHeading : shortStubNoMatchHeading);
  } else {
    printLine(out, open ? openStubHeading : shortStubHeading);
  }
  if (design.lineImpedanceChosen) printLine(out, lineImpedanceChosenLine);
  printStripLines(out, laid.cascade, {laid.line.verdict, laid.stub.verdict}, laid.check);
  // The strips' warnings as a section's, a return loss below a match's last.
  stub.warnings[design.recommended].forEach(
      [&out](BoardWarning warning) { printLine(out, warningLine(warning)); });
}

}  // namespace msmatch
