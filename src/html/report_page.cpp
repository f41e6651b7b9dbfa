#include "html/report_page.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <type_traits>
#include <variant>

#include "assessment/design_assessment.h"
#include "assessment/unit_mistakes.h"
#include "html/network_drawing_svg.h"
#include "html/network_pictures.h"
#include "html/page_numbers.h"
#include "html/page_style.h"
#include "html/return_loss_svg.h"
#include "html/sampled_curves.h"
#include "html/smith_chart_svg.h"
#include "numeric/invariant.h"
#include "serve/dc_path_words.h"
#include "serve/derived_figures.h"
#include "serve/network_kinds.h"
#include "serve/outcome_words.h"
#include "serve/reason_figures.h"

namespace msmatch {
namespace {

constexpr std::string_view ohms = " \u03a9";

// The figures of a line the caller knows to be of that outcome.
const Designed& designedOf(const ServedRequest& served) {
  MSMATCH_ASSERT(served.designed() != nullptr);
  return *served.designed();
}
const NoMatch& noMatchOf(const ServedRequest& served) {
  MSMATCH_ASSERT(served.noMatch() != nullptr);
  return *served.noMatch();
}

// Where the footer counts the lines of that outcome.
template <typename Outcome, std::size_t index = 0>
constexpr std::size_t outcomeIndex() {
  if constexpr (std::is_same_v<std::variant_alternative_t<index, ServedOutcome>, Outcome>) {
    return index;
  } else {
    return outcomeIndex<Outcome, index + 1>();
  }
}

// A design's board assessment; one with nothing on it where the board was
// left out.
const BoardAssessment& boardOf(const Designed& design) {
  static const BoardAssessment none;
  return design.board ? *design.board : none;
}

std::string lineName(long long lineNumber) { return "Line " + std::to_string(lineNumber); }

std::string networkHeading(NetworkKind network) {
  switch (network) {
    case NetworkKind::input: return "input network";
    case NetworkKind::output: return "output network";
    case NetworkKind::interstage: return "interstage network";
  }
  return "";
}

// A stored value, or the word that says it could not be stored.
std::string storedText(float value, std::string_view unit) {
  if (std::isnan(value)) return "not stored: beyond the single-precision range";
  return shortestText(value) + std::string(unit);
}

std::string storedImpedance(float real, float imaginary) {
  if (std::isnan(real) || std::isnan(imaginary)) {
    return "not stored: beyond the single-precision range";
  }
  return impedanceText(real, imaginary) + std::string(ohms);
}

void writeRequestTable(MarkupWriter& out, const DesignRequest& r) {
  out.open("table", {{"class", "request"}});
  out.element("caption", "Request");
  out.open("tbody");
  out.figureRow("Network type", storedText(r.networkType, ""));
  out.figureRow("Za", storedImpedance(r.zaReal, r.zaImag));
  out.figureRow("Zb", storedImpedance(r.zbReal, r.zbImag));
  out.figureRow("Frequency", storedText(r.freqGhz, " GHz"));
  out.figureRow("Dielectric constant", storedText(r.dielectricConstant, ""));
  out.figureRow("Substrate thickness", storedText(r.substrateThickness, " in"));
  out.figureRow("Conductor thickness", storedText(r.conductorThickness, " in"));
  out.close();
  out.close();
}

std::string inchesAndMillimetres(Real inches) {
  return shortestText(inches) + " in (" + significantText(millimetresOf(inches)) + " mm)";
}

void writeResultTable(MarkupWriter& out, const Designed& design) {
  const DesignQuantities& q = design.quantities;
  out.open("table", {{"class", "result"}});
  out.element("caption", "Section, the classic model's figures");
  out.open("tbody");
  out.figureRow("Line impedance", shortestText(q.lineImpedance) + std::string(ohms));
  out.figureRow("Electrical length", significantText(degreesOf(q.wavelengthFraction), 8) +
                                         "\u00b0 (" + shortestText(q.wavelengthFraction) +
                                         " \u03bb)");
  out.figureRow("Width", inchesAndMillimetres(q.stripWidth));
  out.figureRow("Length", inchesAndMillimetres(q.lineLength));
  out.figureRow("Effective permittivity",
                significantText(static_cast<double>(design.effectivePermittivity)));
  out.close();
  out.close();
}

std::string bandText(const MatchCheck& check) {
  if (!check.band) return "none: above 1.5 at the design frequency";
  std::string text = significantText(check.band->lowGhz) + " to ";
  if (std::isinf(check.band->highGhz)) return text + "\u221e GHz (no upper edge)";
  return text + significantText(check.band->highGhz) + " GHz";
}

std::string fractionalText(const MatchCheck& check) {
  if (!check.band || !std::isfinite(check.band->fractional)) return "\u2014";
  return significantText(100 * check.band->fractional, 4) + " %";
}

void writeCheckRows(MarkupWriter& out, const MatchCheck& check) {
  out.figureRow("Zin at the Za end", impedanceText(check.inputImpedance) + std::string(ohms));
  out.figureRow("Return loss", significantText(check.returnLossDb) + " dB");
  out.figureRow("VSWR", significantText(check.standingWaveRatio));
  out.figureRow("VSWR \u2264 1.5 band", bandText(check));
  out.figureRow("Fractional band", fractionalText(check));
}

void writeCheckTable(MarkupWriter& out, const MatchCheck& check) {
  out.open("table", {{"class", "check"}});
  out.element("caption", "Check against conj(Za)");
  out.open("tbody");
  out.figureRow("Strip impedance", significantText(check.stripImpedanceOhms) + std::string(ohms));
  writeCheckRows(out, check);
  out.close();
  out.close();
}

std::string doubleInches(double inches) {
  return significantText(inches) + " in (" + significantText(millimetresPerInch * inches) + " mm)";
}

// The board design beside the reported strip: the width and length to etch
// under the board model, and their check under it.
void writeBoardTable(MarkupWriter& out, const BoardAssessment& board) {
  out.open("table", {{"class", "board"}});
  out.element("caption", "Etch this: board design (Hammerstad-Jensen, Kirschning-Jansen)");
  out.open("tbody");
  if (!board.design) {
    out.figureRow("Board width", "none: the board model cannot reach the line impedance");
  } else {
    const BoardDesignCheck& d = *board.design;
    out.figureRow("Board width", doubleInches(d.design.widthIn));
    out.figureRow("Board length", doubleInches(d.design.lengthIn));
    out.figureRow("Strip impedance",
                  significantText(d.check.line.impedanceOhms) + std::string(ohms));
    out.figureRow("Effective permittivity", significantText(d.check.line.effectivePermittivity));
    writeCheckRows(out, d.check.check);
  }
  out.close();
  out.close();
}

// What a board etched to the reported width and length gives.
void writeReportedOnBoardTable(MarkupWriter& out, const BoardAssessment& board) {
  if (!board.reportedStrip) return;
  const BoardStripCheck& strip = *board.reportedStrip;
  out.open("table", {{"class", "reported-on-board"}});
  out.element("caption", "Reported strip on the board");
  out.open("tbody");
  out.figureRow("Strip impedance",
                significantText(strip.check.stripImpedanceOhms) + std::string(ohms));
  out.figureRow("Effective permittivity", significantText(strip.line.effectivePermittivity));
  out.figureRow("Electrical length",
                significantText(strip.check.electricalLengthDeg, 8) + "\u00b0");
  writeCheckRows(out, strip.check);
  out.close();
  out.close();
}

// The warnings above the tables, where a reader cannot miss them.
void writeWarnings(MarkupWriter& out, const BoardWarnings& warnings) {
  if (warnings.empty()) return;
  out.open("div", {{"class", "warnings"}, {"role", "alert"}});
  out.element("strong", "Warnings on the board: ");
  out.open("ul");
  warnings.forEach([&out](BoardWarning warning) {
    out.open("li");
    out.element("span", {{"class", "word"}}, warningWord(warning));
    out.close();
  });
  out.close();
  out.close();
}

// One entry of a picture's key: a swatch of the colour, then its meaning,
// kept together on a line.
void key(MarkupWriter& out, std::string_view swatch, std::string_view colour,
         std::string_view text) {
  out.open("span", {{"class", "entry"}});
  out.element("span",
              {{"class", swatch}, {"style", "background:var(--" + std::string(colour) + ")"}}, "");
  out.text(text);
  out.close();
}

void writeSmithCaption(MarkupWriter& out, const MatchPicture& match, const BoardPictures& boards) {
  out.open("figcaption");
  out.text("Normalised to the Z0 of the reported strip.");
  key(out, "key", "zb", "Zb");
  const double turnDeg = 2 * match.section.electricalLengthRad * 180 / std::numbers::pi;
  key(out, "key line", "arc",
      "the section: Zb turned toward the generator by " + significantText(turnDeg, 5) +
          "\u00b0, twice its electrical length");
  key(out, "key ring", "page", "Zin, the impedance at the Za end");
  key(out, "key", "conj-za", "conj(Za), the impedance it should reach");
  if (match.band) {
    key(out, "key line", "trace", "Zin over the band of VSWR \u2264 1.5, its edges as dots");
  }
  if (boards.reportedStrip) {
    key(out, "key ring on-board", "page",
        "on board: where the reported strip really lands, its Zin under the board model");
  }
  const SmithMarkers markers = smithMarkers(match, boards);
  if (!markers.zb || !markers.conjugateZa || !markers.inputImpedance ||
      (boards.reportedStrip && !markers.reportedOnBoard)) {
    out.text("A point that is not shown lies off the chart (a negative resistance).");
  }
  out.close();
}

void writeReturnLossCaption(MarkupWriter& out, const MatchPicture& match,
                            const BoardPictures& boards) {
  out.open("figcaption");
  out.text(
      "Return loss against conj(Za) over frequency; dashed: VSWR 1.5, dotted: the design "
      "frequency.");
  if (match.band) {
    key(out, "key line", "band", "shaded: the band of VSWR \u2264 1.5");
  } else {
    out.text("No band: the VSWR is above 1.5 at the design frequency.");
  }
  key(out, "key line", "curve", "the reported section, as the check judges it");
  if (boards.design) {
    key(out, "key line", "board", "the board design under the board model");
  }
  if (boards.reportedStrip) {
    key(out, "key line", "on-board",
        "the reported strip on the board: a board made to the reported width and length");
  }
  out.close();
}

// The line as typed, its blanks kept, and each thing its reading passed over
// or cut, with the column (from 0) and the field.
void writeReading(MarkupWriter& out, const LineReading& reading) {
  out.open("p", {{"class", "typed"}});
  out.text("Typed: ");
  out.element("code", {{"style", "white-space:pre-wrap"}}, typedText(reading));
  out.close();
  if (reading.count == 0) return;
  out.open("ul", {{"class", "read"}});
  for (int i = 0; i < reading.count; ++i) {
    const ReadEntry& entry = reading.entries[i];
    out.open("li");
    out.element("span", {{"class", "word"}}, readWord(entry.word));
    std::string where = " at column " + std::to_string(entry.column);
    if (entry.field > 0) where += ", field " + std::to_string(entry.field);
    out.text(where);
    out.close();
  }
  out.close();
}

// The figures of a no-match's reason, each with its unit.
void writeReasonFigures(MarkupWriter& out, const ServedRequest& served) {
  const ReasonFigures figures = reasonFiguresOf(served);
  if (figures.count == 0) return;
  out.open("table", {{"class", "reason"}});
  out.element("caption", "Figures of the reason");
  out.open("tbody");
  for (const ReasonFigure& figure : figures) {
    const std::string value = figure.stored ? shortestText(static_cast<Real>(figure.value))
                                            : significantText(figure.value, 8);
    out.figureRow(figure.label, value + std::string(figure.unit));
  }
  out.close();
  out.close();
}

void writeDesign(MarkupWriter& out, const ServedRequest& served) {
  const std::string name = lineName(served.lineNumber);
  const MatchPicture match = pictureOf(served);
  const BoardPictures boards = boardPicturesOf(served);
  const FrequencySpan span = returnLossSpan(match.frequencyGhz, match.band);
  const Designed& design = designedOf(served);
  const BoardAssessment& board = boardOf(design);

  out.element("h2", name + ": " + networkHeading(design.network));
  writeReading(out, served.reading);
  writeWarnings(out, board.warnings);
  out.open("div", {{"class", "design"}});
  out.open("div", {{"class", "tables"}});
  // The strip to etch first, where a reader looks; the classic figure after
  // it, for the dialogue's reader.
  writeBoardTable(out, board);
  writeRequestTable(out, served.request);
  writeResultTable(out, design);
  writeCheckTable(out, design.check);
  writeReportedOnBoardTable(out, board);
  out.close();
  out.open("figure", {{"class", "smith-chart"}});
  writeSmithChart(out, match, boards, span, "Smith chart of " + name);
  writeSmithCaption(out, match, boards);
  out.close();
  out.open("figure", {{"class", "figures"}});
  writeReturnLossPlot(out, match, boards, span, "Return loss of " + name);
  writeReturnLossCaption(out, match, boards);
  out.close();
  out.close();
}

void writeOutcome(MarkupWriter& out, std::string_view heading, std::string_view sentence,
                  std::string_view word) {
  out.open("p", {{"class", "outcome"}});
  out.element("strong", heading);
  out.text(": ");
  out.text(sentence);
  out.text(" ");
  out.element("span", {{"class", "word"}}, word);
  out.close();
}

std::string wavelengthsText(double wavelengths, int digits = 6) {
  return significantText(wavelengths, digits) + " \u03bb";
}

std::string stubEndText(stub::StubEnd end) {
  return end == stub::StubEnd::open ? "open" : "shorted";
}

// The recommended solution: the network's impedances, the two lengths, both
// strips on the board and the network's check there.
void writeStubTable(MarkupWriter& out, const StubAssessment& stub) {
  const stub::SingleStubDesign& design = stub.design;
  const stub::StubSolution& solution = design.solutions[design.recommended];
  const stub::StubOnBoard& laid = stub.solutionsOnBoard[design.recommended];
  out.open("table", {{"class", "single-stub"}});
  out.element("caption", "Single-stub network, recommended");
  out.open("tbody");
  out.figureRow("Line impedance",
                significantText(design.lineImpedanceOhms) + std::string(ohms) +
                    (design.lineImpedanceChosen ? " (chosen: 50 \u03a9 cannot reach)" : ""));
  out.figureRow("Stub impedance", significantText(design.stubImpedanceOhms) + std::string(ohms));
  out.figureRow("Stub", stubEndText(solution.end) + ", at the Za end");
  out.figureRow("Line length", wavelengthsText(solution.positionWavelengths));
  out.figureRow("Stub length", wavelengthsText(solution.stubWavelengths));
  if (!laid.check) {
    out.figureRow("On the board", std::string("none: ") + std::string(stubBoardWord(laid)));
  } else {
    out.figureRow("Board line width", doubleInches(laid.line.widthIn));
    out.figureRow("Board line length", doubleInches(laid.line.lengthIn));
    out.figureRow("Board stub width", doubleInches(laid.stub.widthIn));
    out.figureRow("Board stub length", doubleInches(laid.stub.lengthIn));
    writeCheckRows(out, *laid.check);
  }
  out.close();
  out.close();
}

// Every solution, each with its lengths and its match on the board.
void writeStubSolutionsTable(MarkupWriter& out, const StubAssessment& stub) {
  const stub::SingleStubDesign& design = stub.design;
  out.open("table", {{"class", "stub-solutions"}});
  out.element("caption", "Every solution (the recommended: the shortest total line)");
  out.open("thead");
  out.open("tr");
  // The units in the headings, the figures right-aligned under them.
  out.element("th", {{"scope", "col"}}, "Stub");
  for (const char* heading :
       {"Line (\u03bb)", "Stub length (\u03bb)", "Return loss (dB)", "Band (%)"}) {
    out.element("th", {{"scope", "col"}, {"class", "number"}}, heading);
  }
  out.close();
  out.close();
  out.open("tbody");
  for (std::size_t i = 0; i < design.solutions.size(); ++i) {
    const stub::StubSolution& solution = design.solutions[i];
    const stub::StubOnBoard& laid = stub.solutionsOnBoard[i];
    out.open("tr", {{"class", i == design.recommended ? "recommended" : "other"}});
    out.element("td",
                stubEndText(solution.end) + (i == design.recommended ? " (recommended)" : ""));
    const auto figure = [&out](const std::string& text) {
      out.element("td", {{"class", "number"}}, text);
    };
    figure(significantText(solution.positionWavelengths, 4));
    figure(significantText(solution.stubWavelengths, 4));
    if (laid.check) {
      const MatchCheck check = *laid.check;
      figure(significantText(check.returnLossDb, 4));
      const bool banded = check.band && std::isfinite(check.band->fractional);
      figure(banded ? significantText(100 * check.band->fractional, 4) : "\u2014");
    } else {
      out.element("td", stubBoardWord(laid));
      figure("\u2014");
    }
    out.close();
  }
  out.close();
  out.close();
}

void writeStubSmithCaption(MarkupWriter& out, const StubPicture& picture) {
  out.open("figcaption");
  out.text("Normalised to the Z0 of the series line.");
  key(out, "key", "zb", "Zb");
  key(out, "key line", "arc", "along the series line from Zb to the stub's point");
  key(out, "key ring", "page", "the stub's point: the line's impedance there");
  key(out, "key line", "trace", "the stub's susceptance added, at constant conductance");
  key(out, "key", "conj-za", "conj(Za), which it reaches");
  const StubSmithMarkers markers = stubSmithMarkers(picture);
  if (!markers.zb || !markers.conjugateZa || !markers.stubPoint) {
    out.text("A point that is not shown lies off the chart.");
  }
  out.close();
}

void writeStubReturnLoss(MarkupWriter& out, const StubPicture& picture, const std::string& name) {
  const FrequencySpan span = returnLossSpan(picture.frequencyGhz, picture.band);
  std::vector<ReturnLossCurve> curves;
  // The others first, so that the recommended one is drawn on top.
  for (const bool recommended : {false, true}) {
    for (const StubBoardCurve& board : picture.boards) {
      if (board.recommended != recommended) continue;
      curves.push_back(
          {recommended ? "curve" : "other-curve",
           stubReturnLossCurve(board, picture.frequencyGhz, span, returnLossCurveSamples)});
    }
  }
  writeReturnLossCurves(out, picture.frequencyGhz, picture.band, curves, span,
                        "Return loss of " + name);
  out.open("figcaption");
  out.text(
      "Return loss of the single-stub network against conj(Za) on the board, both strips under "
      "the board model; dashed: VSWR 1.5, dotted: the design frequency.");
  if (picture.band) key(out, "key line", "band", "shaded: the recommended one's band");
  key(out, "key line", "curve", "the recommended solution");
  if (picture.boards.size() > 1) key(out, "key line", "muted", "the other solutions");
  out.close();
}

// A single stub that is designed and matches on the board.
bool stubDesigned(const StubAssessment& stub) {
  return stub.design.verdict == stub::StubVerdict::designed &&
         stub.design.recommended < stub.solutionsOnBoard.size() &&
         !belowMatchOnBoard(stub.solutionsOnBoard[stub.design.recommended]);
}

// Below a no match: the network that matches instead, or why there is none.
void writeSingleStub(MarkupWriter& out, const ServedRequest& served) {
  const NoMatch& noMatch = noMatchOf(served);
  const StubAssessment& stub = noMatch.stub;
  if (stub.design.verdict != stub::StubVerdict::designed) {
    const OutcomeWords words = wordsOf(stub.design.verdict);
    writeOutcome(out, "No single-stub network", words.message, words.reason);
    return;
  }
  const std::string name = lineName(served.lineNumber);
  const StubPicture picture = stubPictureOf(served);
  if (belowMatchOnBoard(stub.solutionsOnBoard[stub.design.recommended])) {
    out.element("h3",
                "A series line from Zb and a shunt stub at the Za end: no match on the board");
    BoardWarnings warnings;
    warnings.add(BoardWarning::returnLossBelowMatch);
    writeWarnings(out, warnings);
  } else {
    out.element("h3", "Instead: a series line from Zb and a shunt stub at the Za end");
  }
  out.open("div", {{"class", "design"}});
  out.open("div", {{"class", "tables"}});
  writeStubTable(out, stub);
  writeStubSolutionsTable(out, stub);
  writeNetworkDrawing(out, stub.solutionsOnBoard.at(stub.design.recommended).cascade,
                      "The single-stub network of " + name);
  out.close();
  out.open("figure", {{"class", "smith-chart"}});
  writeStubSmithChart(out, picture, "Smith chart of the single-stub network of " + name);
  writeStubSmithCaption(out, picture);
  out.close();
  if (!picture.boards.empty()) {
    out.open("figure", {{"class", "figures"}});
    writeStubReturnLoss(out, picture, name);
    out.close();
  }
  out.close();
}

std::string faultSentence(const ProgramStop& fault) {
  return std::string(faultMessage(fault.code)) + "; code " +
         std::to_string(static_cast<int>(fault.code)) + " at location " +
         std::to_string(fault.location) + "; it ends this request only.";
}

void writeUndesigned(MarkupWriter& out, const ServedRequest& served) {
  const std::string name = lineName(served.lineNumber);
  std::visit(EachOutcome{
                 [](const Designed&) {},
                 [&](const NoMatch& noMatch) {
                   const OutcomeWords words = wordsOf(noMatch.cause);
                   // The line's own section cannot be, but the network below it is.
                   out.element("h2", name + (stubDesigned(noMatch.stub) ? ": designed: single stub"
                                                                        : ": no match"));
                   writeReading(out, served.reading);
                   writeWarnings(out, unitMistakes(served.request));
                   writeRequestTable(out, served.request);
                   writeOutcome(out, "No match", words.message, words.reason);
                   writeReasonFigures(out, served);
                   writeSingleStub(out, served);
                 },
                 [&](const Rejected& rejected) {
                   const OutcomeWords words = wordsOf(rejected.reason);
                   out.element("h2", name + ": rejected");
                   writeReading(out, served.reading);
                   writeRequestTable(out, served.request);
                   writeOutcome(out, "Rejected", words.message, words.reason);
                 },
                 [&](const Faulted& faulted) {
                   out.element("h2", name + ": numeric fault");
                   writeReading(out, served.reading);
                   writeRequestTable(out, served.request);
                   writeOutcome(out, "Numeric fault", faultSentence(faulted.stop),
                                faultKindWord(faulted.stop.code));
                 },
                 [&](const Skipped&) {
                   const OutcomeWords words = wordsOfSkippedLine(served.reading.lineWord());
                   out.element("h2", name + ": skipped");
                   writeReading(out, served.reading);
                   writeOutcome(out, "Skipped", std::string(words.message) + ", not a request",
                                words.reason);
                 },
             },
             served.outcome);
}

std::string_view outcomeClass(const ServedOutcome& outcome) {
  return std::visit(EachOutcome{
                        [](const Designed&) { return "design-line"; },
                        [](const NoMatch&) { return "no-match-line"; },
                        [](const Rejected&) { return "rejected-line"; },
                        [](const Faulted&) { return "fault-line"; },
                        [](const Skipped&) { return "skipped-line"; },
                    },
                    outcome);
}

std::string counted(long long count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

constexpr std::string_view noFigure = "\u2014";

// The cells of a line's row after its outcome: the widths, the return loss
// and the band of what matches, as its section would show them.
struct RowFigures {
  std::string widths{noFigure};
  std::string returnLoss{noFigure};
  std::string band{noFigure};
};

RowFigures figuresOf(const MatchCheck& check) {
  return {"", significantText(check.returnLossDb) + " dB", bandText(check)};
}

RowFigures designRow(const Designed& design) {
  RowFigures figures = figuresOf(design.check);
  const std::string classic = shortestText(design.quantities.stripWidth) + " in";
  figures.widths = design.board && design.board->design
                       ? "etch " + significantText(design.board->design->design.widthIn) +
                             " in (classic " + classic + ")"
                       : classic;
  return figures;
}

RowFigures stubRow(const StubAssessment& stub) {
  const stub::StubOnBoard& laid = stub.solutionsOnBoard[stub.design.recommended];
  if (!laid.check) return {std::string("none: ") + std::string(stubBoardWord(laid))};
  RowFigures figures = figuresOf(*laid.check);
  figures.widths = "line " + significantText(laid.line.widthIn) + " in, stub " +
                   significantText(laid.stub.widthIn) + " in";
  return figures;
}

// What the line came to, in the words of its section: the outcome and its
// reason word.
std::string rowOutcome(const ServedRequest& served) {
  return std::visit(
      EachOutcome{
          [](const Designed&) { return std::string("design"); },
          [](const NoMatch& noMatch) {
            const std::string cause(wordsOf(noMatch.cause).reason);
            if (noMatch.stub.design.verdict == stub::StubVerdict::designed) {
              return std::string(stubDesigned(noMatch.stub) ? "designed: "
                                                            : "no match on the board: ") +
                     "single stub (no section: " + cause + ")";
            }
            return "no match: " + cause + ", " +
                   std::string(wordsOf(noMatch.stub.design.verdict).reason);
          },
          [](const Rejected& rejected) {
            return "rejected: " + std::string(wordsOf(rejected.reason).reason);
          },
          [](const Faulted& faulted) {
            return "numeric fault: " + std::string(faultKindWord(faulted.stop.code));
          },
          [&served](const Skipped&) {
            return "skipped: " + std::string(wordsOfSkippedLine(served.reading.lineWord()).reason);
          },
      },
      served.outcome);
}

void writeRow(MarkupWriter& out, const ServedRequest& served) {
  RowFigures figures;
  if (const Designed* design = served.designed()) {
    figures = designRow(*design);
  } else if (const NoMatch* noMatch = served.noMatch();
             noMatch != nullptr && noMatch->stub.design.verdict == stub::StubVerdict::designed) {
    figures = stubRow(noMatch->stub);
  }
  out.open("tr", {{"id", "line-" + std::to_string(served.lineNumber)},
                  {"class", outcomeClass(served.outcome)}});
  out.element("th", {{"scope", "row"}}, std::to_string(served.lineNumber));
  out.element("td", rowOutcome(served));
  out.element("td", figures.widths);
  out.element("td", figures.returnLoss);
  out.element("td", figures.band);
  out.close();
}

// An element in the page's words: its part, its strip on the board where
// it is laid out, else its impedance and electrical length.
std::string elementText(const network::Element& e) {
  std::string text(network::elementWord(e.kind));
  if (network::isStrip(e.kind)) {
    if (e.strip) {
      return text + " " + significantText(e.strip->widthIn, 4) + " in wide, " +
             significantText(e.strip->lengthIn, 4) + " in long";
    }
    return text + " " + significantText(e.impedanceOhms, 4) + " ohm, " +
           wavelengthsText(e.electricalLengthRad / (2 * std::numbers::pi), 4);
  }
  const bool inductor = e.kind == network::ElementKind::seriesInductor ||
                        e.kind == network::ElementKind::shuntInductor;
  // In the units of a board's parts.
  return text + " " + significantText(inductor ? e.henries * 1e9 : e.farads * 1e12, 4) +
         (inductor ? " nH" : " pF");
}

// A kind's figures and the network's warnings, "; " between them.
std::string notesText(const ServedNetwork& n) {
  std::string notes;
  const auto add = [&notes](const std::string& note) {
    if (!notes.empty()) notes += "; ";
    notes += note;
  };
  for (const NetworkFigureGroup& group : n.figureGroups) {
    for (const NetworkFigure& figure : group.figures) {
      add(std::string(figure.label) + " " + significantText(figure.value, 4) +
          std::string(figure.unit));
    }
  }
  for (const std::string_view warning : n.warnings) add(std::string(warning));
  return notes.empty() ? "\u2014" : notes;
}

bool anyWarning(const ServedNetworks& served, std::string_view word) {
  return std::ranges::any_of(served.networks, [word](const ServedNetwork& n) {
    return std::ranges::find(n.warnings, word) != n.warnings.end();
  });
}

// Below the table: what the DC words mean where a network carries one, and
// each network with elements drawn.
void writeNetworksAfterTable(MarkupWriter& out, const ServedNetworks& served) {
  if (anyWarning(served, dcPathToGroundWord)) {
    out.element("p", {{"class", "note"}}, std::string(dcPathToGroundNote));
  }
  if (anyWarning(served, dcBlockedWord)) {
    out.element("p", {{"class", "note"}}, std::string(dcBlockedNote));
  }
  for (std::size_t i = 0; i < served.networks.size(); ++i) {
    const ServedNetwork& n = served.networks[i];
    if (n.network.elements.empty()) continue;
    const NetworkKindRow* row = networkKindOf(n.network.kind);
    writeNetworkDrawing(out, n.network,
                        "Network " + std::to_string(i + 1) + ": " +
                            std::string(row ? row->words.title : n.network.kind));
  }
}

// --networks: every network of the line by its kind's words, with its
// elements from Zb and its figures on the board.
void writeNetworksTable(MarkupWriter& out, const ServedNetworks& served) {
  out.open("table", {{"class", "networks"}});
  out.element("caption", "Every network asked for (--networks)");
  out.open("thead");
  out.open("tr");
  for (const char* heading :
       {"Network", "Elements from Zb", "Return loss on the board", "Band", "Notes"}) {
    out.element("th", {{"scope", "col"}}, heading);
  }
  out.close();
  out.close();
  out.open("tbody");
  for (std::size_t i = 0; i < served.networks.size(); ++i) {
    const ServedNetwork& n = served.networks[i];
    const bool recommended = served.recommended == i;
    const NetworkKindRow* row = networkKindOf(n.network.kind);
    out.open("tr", {{"class", recommended ? "recommended" : "other"}});
    out.element("td", std::string(row ? row->words.title : n.network.kind) +
                          (recommended ? " (recommended)" : ""));
    std::string elements;
    for (const network::Element& e : n.network.elements) {
      if (!elements.empty()) elements += "; ";
      elements += elementText(e);
    }
    out.element("td", n.reason ? "none: " + std::string(*n.reason) : elements);
    if (n.boardCheck) {
      out.element("td", significantText(n.boardCheck->returnLossDb, 4) + " dB");
      out.element("td", fractionalText(*n.boardCheck));
    } else {
      out.element("td", n.boardReason ? "none: " + std::string(*n.boardReason) : "\u2014");
      out.element("td", "\u2014");
    }
    out.element("td", notesText(n));
    out.close();
  }
  out.close();
  out.close();
  writeNetworksAfterTable(out, served);
}

}  // namespace

MatchPicture pictureOf(const ServedRequest& served) {
  const DesignRequest& r = served.request;
  const Designed& design = designedOf(served);
  return {{r.zaReal, r.zaImag},
          {r.zbReal, r.zbImag},
          r.freqGhz,
          design.check.section,
          design.check.inputImpedance,
          design.check.band,
          outcomesOwnNetworks(served).networks.at(0).network};
}

BoardPictures boardPicturesOf(const ServedRequest& served) {
  const Designed& designed = designedOf(served);
  const AssessedDesign design =
      assessedDesignOf(served.request, designed.quantities, designed.effectivePermittivity);
  const BoardAssessment& board = boardOf(designed);
  BoardPictures boards;
  if (board.design) {
    const BoardDesignCheck& d = *board.design;
    boards.design =
        BoardPicture{stripOf(design, d.design.widthIn, d.design.lengthIn), d.check.check};
  }
  if (board.reportedStrip) {
    boards.reportedStrip =
        BoardPicture{stripOf(design, design.reportedWidthIn, design.reportedLengthIn),
                     board.reportedStrip->check};
  }
  return boards;
}

StubPicture stubPictureOf(const ServedRequest& served) {
  const NoMatch& noMatch = noMatchOf(served);
  const stub::SingleStubDesign& design = noMatch.stub.design;
  const stub::StubSolution& solution = design.solutions.at(design.recommended);
  StubPicture picture{design.za,
                      design.zb,
                      served.request.freqGhz,
                      stub::sectionsOf(design, solution),
                      solution.lineInputImpedance,
                      solution.stubSusceptanceSiemens,
                      std::nullopt,
                      {},
                      noMatch.stub.solutionsOnBoard.at(design.recommended).cascade};
  for (std::size_t i = 0; i < design.solutions.size(); ++i) {
    const stub::StubOnBoard& laid = noMatch.stub.solutionsOnBoard[i];
    if (!laid.check) continue;
    const MatchCheck check = *laid.check;
    picture.boards.push_back({laid.cascade, laid.network->board, check, i == design.recommended});
    if (i == design.recommended) picture.band = check.band;
  }
  return picture;
}

ReportPage::ReportPage(MarkupWriter& out, std::string_view version, long long fullSections,
                       NetworksShown networksShown)
    : out_(out), version_(version), fullSections_(fullSections), networksShown_(networksShown) {
  MSMATCH_ASSERT(fullSections >= 0);
}

void ReportPage::begin() {
  out_.doctype();
  out_.open("html", {{"lang", "en"}});
  out_.lineEnd();
  out_.open("head");
  out_.empty("meta", {{"charset", "utf-8"}});
  out_.empty("meta", {{"name", "viewport"}, {"content", "width=device-width, initial-scale=1"}});
  out_.empty("meta", {{"name", "color-scheme"}, {"content", "light dark"}});
  out_.element("title", "msmatch report");
  out_.rawTextElement("style", pageStyleSheet());
  out_.close();
  out_.lineEnd();
  out_.open("body");
  writeSharedDrawings();
  out_.open("header");
  out_.element("h1", "Microstrip matching sections");
  out_.element("p", "msmatch " + std::string(version_) +
                        ": one section per request line, with the match checked by "
                        "transmission-line theory.");
  out_.close();
  out_.lineEnd();
  out_.open("main");
  out_.lineEnd();
}

// What every picture of the page draws alike, once: a drawing of no size
// that shows nothing itself, whose parts the pictures use by their ids.
void ReportPage::writeSharedDrawings() {
  out_.open("svg", {{"xmlns", "http://www.w3.org/2000/svg"},
                    {"class", "shared"},
                    {"width", 0},
                    {"height", 0},
                    {"aria-hidden", "true"}});
  out_.open("defs");
  writeSmithGridDefinition(out_);
  writeReturnLossClipDefinition(out_);
  out_.close();
  out_.close();
  out_.lineEnd();
}

void ReportPage::add(const ServedRequest& served) {
  ++counts_[served.outcome.index()];
  if (const NoMatch* noMatch = std::get_if<NoMatch>(&served.outcome);
      noMatch != nullptr && stubDesigned(noMatch->stub)) {
    ++stubDesigns_;
  }
  if (lines_++ >= fullSections_) {
    if (rows_ == 0) openRows(served.lineNumber);
    ++rows_;
    lastRowLine_ = served.lineNumber;
    writeRow(out_, served);
    out_.lineEnd();
    return;
  }
  out_.open("section", {{"id", "line-" + std::to_string(served.lineNumber)},
                        {"class", outcomeClass(served.outcome)}});
  if (served.designed() != nullptr) {
    writeDesign(out_, served);
  } else {
    writeUndesigned(out_, served);
  }
  const ServedNetworks* networks = served.networks();
  if (networksShown_ == NetworksShown::everyListed && networks != nullptr) {
    writeNetworksTable(out_, *networks);
    writeNetworksPictures(out_, served.request, *networks);
  }
  out_.close();
  out_.lineEnd();
}

// The rows stand in a section of their own after the last full one, their
// table open until the page ends.
void ReportPage::openRows(long long firstLine) {
  firstRowLine_ = firstLine;
  out_.open("section", {{"id", "rows"}, {"class", "rows"}});
  out_.element("h2", "Lines from " + std::to_string(firstLine) + ": one row each");
  out_.open("table", {{"class", "rows"}});
  out_.open("thead");
  out_.open("tr");
  for (const char* heading : {"Line", "Outcome", "Widths", "Return loss", "VSWR \u2264 1.5 band"}) {
    out_.element("th", {{"scope", "col"}}, heading);
  }
  out_.close();
  out_.close();
  out_.open("tbody");
  out_.lineEnd();
}

void ReportPage::closeRows() {
  out_.close();  // tbody
  out_.close();  // table
  out_.element("p", {{"class", "rows-note"}},
               counted(rows_, "line", "lines") + " (line " + std::to_string(firstRowLine_) +
                   (rows_ == 1 ? "" : " to " + std::to_string(lastRowLine_)) +
                   ") with a row only, after the first " + counted(fullSections_, "line", "lines") +
                   " with full sections; --html-sections K sets how many have them.");
  out_.close();  // section
  out_.lineEnd();
}

void ReportPage::end() {
  if (rows_ > 0) closeRows();
  out_.close();  // main
  out_.open("footer");
  long long lines = 0;
  for (const long long count : counts_) lines += count;
  out_.element(
      "p", counted(lines, "request line", "request lines") + ": " +
               counted(counts_[outcomeIndex<Designed>()], "design", "designs") + ", " +
               counted(stubDesigns_, "designed: single stub", "designed: single stub") + ", " +
               counted(counts_[outcomeIndex<NoMatch>()] - stubDesigns_, "no match", "no match") +
               ", " + counted(counts_[outcomeIndex<Rejected>()], "rejected", "rejected") + ", " +
               counted(counts_[outcomeIndex<Faulted>()], "numeric fault", "numeric faults") + ", " +
               counted(counts_[outcomeIndex<Skipped>()], "skipped", "skipped") + ".");
  out_.element("p",
               "The check puts the reported strip and length back on the substrate with "
               "msmatch's microstrip formulas and judges them as a lossless line without "
               "dispersion, Za and Zb held at their values at every frequency.");
  out_.close();
  out_.lineEnd();
  out_.close();  // body
  out_.close();  // html
  out_.lineEnd();
}

}  // namespace msmatch
