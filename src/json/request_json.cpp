#include "json/request_json.h"

#include <cstddef>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>

#include "network/element.h"
#include "serve/derived_figures.h"
#include "serve/outcome_words.h"
#include "serve/reason_figures.h"

namespace msmatch {
namespace {

void writeRequest(JsonWriter& out, const DesignRequest& r) {
  out.key("request");
  out.beginObject();
  out.key("network_type");
  out.real(r.networkType);
  out.realPair("za_ohms", r.zaReal, r.zaImag);
  out.realPair("zb_ohms", r.zbReal, r.zbImag);
  out.key("frequency_ghz");
  out.real(r.freqGhz);
  out.key("dielectric_constant");
  out.real(r.dielectricConstant);
  out.key("substrate_thickness_in");
  out.real(r.substrateThickness);
  out.key("conductor_thickness_in");
  out.real(r.conductorThickness);
  out.endObject();
}

void writeOutcome(JsonWriter& out, ServedOutcome outcome) {
  out.key("outcome");
  out.string(outcomeWord(outcome));
}

void writeReason(JsonWriter& out, ServedOutcome outcome, OutcomeWords words) {
  writeOutcome(out, outcome);
  out.key("reason");
  out.string(words.reason);
  out.key("message");
  out.string(words.message);
}

void writeComplex(JsonWriter& out, std::string_view name, Impedance value) {
  out.key(name);
  out.beginArray();
  out.number(value.real());
  out.number(value.imag());
  out.endArray();
}

// The match of a section and its band, after its strip and length.
void writeMatch(JsonWriter& out, const MatchCheck& check) {
  writeComplex(out, "input_impedance_ohms", check.inputImpedance);
  out.key("reflection_magnitude");
  out.number(check.reflection);
  out.key("return_loss_db");
  out.number(check.returnLossDb);
  out.key("vswr");
  out.number(check.standingWaveRatio);
  out.key("bandwidth");
  if (check.band) {
    out.beginObject();
    out.key("low_ghz");
    out.number(check.band->lowGhz);
    out.key("high_ghz");
    out.number(check.band->highGhz);
    out.key("fractional");
    out.number(check.band->fractional);
    out.endObject();
  } else {
    out.null();
  }
}

void writeCheck(JsonWriter& out, const MatchCheck& check) {
  out.key("check");
  out.beginObject();
  out.key("strip_impedance_ohms");
  out.number(check.stripImpedanceOhms);
  out.key("electrical_length_deg");
  out.number(check.electricalLengthDeg);
  writeMatch(out, check);
  out.endObject();
}

// The fixed word of the board model: the static line and both dispersions.
constexpr std::string_view boardModelWord = "hammerstad_jensen_1980_kirschning_jansen_1982_1983";

void writeBoardDesign(JsonWriter& out, const std::optional<BoardDesignCheck>& board) {
  out.key("board");
  if (!board) return out.null();
  out.beginObject();
  out.key("model");
  out.string(boardModelWord);
  out.key("width_in");
  out.number(board->design.widthIn);
  out.key("width_mm");
  out.number(millimetresPerInch * board->design.widthIn);
  out.key("length_in");
  out.number(board->design.lengthIn);
  out.key("length_mm");
  out.number(millimetresPerInch * board->design.lengthIn);
  out.key("strip_impedance_ohms");
  out.number(board->check.line.impedanceOhms);
  out.key("effective_permittivity");
  out.number(board->check.line.effectivePermittivity);
  writeCheck(out, board->check.check);
  out.endObject();
}

void writeReportedStripOnBoard(JsonWriter& out, const std::optional<BoardStripCheck>& strip) {
  out.key("reported_strip_on_board");
  if (!strip) return out.null();
  out.beginObject();
  out.key("strip_impedance_ohms");
  out.number(strip->check.stripImpedanceOhms);
  out.key("effective_permittivity");
  out.number(strip->line.effectivePermittivity);
  out.key("electrical_length_deg");
  out.number(strip->check.electricalLengthDeg);
  writeMatch(out, strip->check);
  out.endObject();
}

void writeWarnings(JsonWriter& out, const BoardWarnings& warnings) {
  out.key("warnings");
  out.beginArray();
  warnings.forEach([&out](BoardWarning warning) { out.string(warningWord(warning)); });
  out.endArray();
}

void writeNetworks(JsonWriter& out, const ServedNetworks& served);

void writeDesign(JsonWriter& out, const ServedRequest& served) {
  const DesignQuantities& q = served.quantities;
  writeOutcome(out, ServedOutcome::design);
  out.key("network");
  out.string(networkWord(served.network));
  out.key("line_impedance_ohms");
  out.real(q.lineImpedance);
  out.key("electrical_length_deg");
  out.number(degreesOf(q.wavelengthFraction));
  out.key("wavelengths");
  out.real(q.wavelengthFraction);
  out.key("width_in");
  out.real(q.stripWidth);
  out.key("length_in");
  out.real(q.lineLength);
  out.key("width_mm");
  out.number(millimetresOf(q.stripWidth));
  out.key("length_mm");
  out.number(millimetresOf(q.lineLength));
  out.key("effective_permittivity");
  out.number(static_cast<double>(served.effectivePermittivity));
  out.key("search_passes");
  out.integer(served.searchPasses);
  writeCheck(out, served.check);
  if (served.boardAssessed) {
    writeBoardDesign(out, served.board.design);
    writeReportedStripOnBoard(out, served.board.reportedStrip);
    writeWarnings(out, served.board.warnings);
    // Without the board the line stays as it was before it, networks and all.
    writeNetworks(out, served.networks);
  }
}

void writeInchesAndMillimetres(JsonWriter& out, std::string_view name, double inches) {
  out.key(std::string(name) + "_in");
  out.number(inches);
  out.key(std::string(name) + "_mm");
  out.number(millimetresPerInch * inches);
}

// Both strips of a solution as the board model draws them, and the check of
// the whole network under that model.
void writeStubBoard(JsonWriter& out, const stub::StubOnBoard& laid) {
  out.key("board");
  if (!laid.check) {
    out.null();
    out.key("board_reason");
    return out.string(stubBoardWord(laid));
  }
  out.beginObject();
  out.key("model");
  out.string(boardModelWord);
  writeInchesAndMillimetres(out, "line_width", laid.line.widthIn);
  writeInchesAndMillimetres(out, "line_length", laid.line.lengthIn);
  writeInchesAndMillimetres(out, "stub_width", laid.stub.widthIn);
  writeInchesAndMillimetres(out, "stub_length", laid.stub.lengthIn);
  out.key("check");
  out.beginObject();
  writeMatch(out, *laid.check);
  out.endObject();
  out.endObject();
  out.key("board_reason");
  out.null();
}

void writeStubSolution(JsonWriter& out, const stub::StubSolution& solution,
                       const stub::StubOnBoard& laid) {
  out.beginObject();
  out.key("stub");
  out.string(stubEndWord(solution.end));
  out.key("position_wavelengths");
  out.number(solution.positionWavelengths);
  out.key("stub_wavelengths");
  out.number(solution.stubWavelengths);
  writeStubBoard(out, laid);
  // In the words of a design's board warnings.
  out.key("warnings");
  out.beginArray();
  if (belowMatchOnBoard(laid)) out.string(warningWord(BoardWarning::returnLossBelowMatch));
  out.endArray();
  out.endObject();
}

// The network that matches the pair where no single section does: its line
// and stub impedance, every solution and the recommended one, or why there
// is none.
void writeSingleStub(JsonWriter& out, const StubAssessment& stub) {
  const stub::SingleStubDesign& design = stub.design;
  const bool designed = design.verdict == stub::StubVerdict::designed;
  const OutcomeWords words = wordsOf(design.verdict);
  out.key("single_stub");
  out.beginObject();
  out.key("reason");
  designed ? out.null() : out.string(words.reason);
  out.key("message");
  designed ? out.null() : out.string(words.message);
  out.key("line_impedance_ohms");
  out.number(design.lineImpedanceOhms);
  out.key("line_impedance_chosen");
  out.boolean(design.lineImpedanceChosen);
  out.key("stub_impedance_ohms");
  out.number(design.stubImpedanceOhms);
  out.key("solutions");
  out.beginArray();
  for (std::size_t i = 0; i < design.solutions.size(); ++i) {
    writeStubSolution(out, design.solutions[i], stub.solutionsOnBoard[i]);
  }
  out.endArray();
  out.key("recommended");
  if (design.solutions.empty()) {
    out.null();
  } else {
    out.integer(static_cast<long long>(design.recommended));
  }
  out.endObject();
}

void writeWordOrNull(JsonWriter& out, std::string_view name,
                     const std::optional<std::string_view>& word) {
  out.key(std::string(name));
  word ? out.string(*word) : out.null();
}

void writeElement(JsonWriter& out, const network::Element& element,
                  const std::optional<std::string_view>& boardReason) {
  out.beginObject();
  out.key("element");
  out.string(network::elementWord(element.kind));
  if (network::isStrip(element.kind)) {
    if (element.kind == network::ElementKind::shuntStub) {
      out.key("end");
      out.string(stubEndWord(element.end));
    }
    out.key("impedance_ohms");
    out.number(element.impedanceOhms);
    out.key("length_wavelengths");
    out.number(element.electricalLengthRad / (2 * std::numbers::pi));
    out.key("board");
    if (element.strip) {
      out.beginObject();
      writeInchesAndMillimetres(out, "width", element.strip->widthIn);
      writeInchesAndMillimetres(out, "length", element.strip->lengthIn);
      out.endObject();
    } else {
      out.null();
    }
    writeWordOrNull(out, "board_reason", boardReason);
  } else if (element.kind == network::ElementKind::seriesInductor ||
             element.kind == network::ElementKind::shuntInductor) {
    out.key("henries");
    out.number(element.henries);
  } else {
    out.key("farads");
    out.number(element.farads);
  }
  out.endObject();
}

void writeMatchOrNull(JsonWriter& out, std::string_view name,
                      const std::optional<MatchCheck>& check) {
  out.key(std::string(name));
  if (!check) return out.null();
  out.beginObject();
  writeMatch(out, *check);
  out.endObject();
}

// Every network of the outcome as a cascade of elements from the Zb end to
// the Za end, and the index of the recommended one.
void writeNetworks(JsonWriter& out, const ServedNetworks& served) {
  out.key("networks");
  out.beginArray();
  for (const ServedNetwork& n : served.networks) {
    out.beginObject();
    out.key("kind");
    out.string(n.network.kind);
    writeWordOrNull(out, "reason", n.reason);
    out.key("elements");
    out.beginArray();
    for (std::size_t i = 0; i < n.network.elements.size(); ++i) {
      writeElement(out, n.network.elements[i], n.elementBoardReasons[i]);
    }
    out.endArray();
    writeMatchOrNull(out, "check", n.check);
    writeMatchOrNull(out, "board_check", n.boardCheck);
    writeWordOrNull(out, "board_reason", n.boardReason);
    out.key("warnings");
    out.beginArray();
    for (const std::string_view warning : n.warnings) out.string(warning);
    out.endArray();
    out.endObject();
  }
  out.endArray();
  out.key("recommended_network");
  if (served.recommended) {
    out.integer(static_cast<long long>(*served.recommended));
  } else {
    out.null();
  }
}

void writeFault(JsonWriter& out, const ProgramStop& fault) {
  writeOutcome(out, ServedOutcome::fault);
  out.key("code");
  out.integer(static_cast<int>(fault.code));
  out.key("kind");
  out.string(faultKindWord(fault.code));
  out.key("location");
  out.integer(fault.location);
  out.key("message");
  out.string(faultMessage(fault.code));
}

// The line as typed and what the field reader made of it.
void writeReading(JsonWriter& out, const LineReading& reading) {
  out.key("text");
  out.string(typedText(reading));
  out.key("read");
  out.beginArray();
  for (int i = 0; i < reading.count; ++i) {
    const ReadEntry& entry = reading.entries[i];
    out.beginObject();
    out.key("word");
    out.string(readWord(entry.word));
    out.key("column");
    out.integer(entry.column);
    if (entry.field > 0) {
      out.key("field");
      out.integer(entry.field);
    }
    out.endObject();
  }
  out.endArray();
}

// The figures of a no-match's reason, each under its name with its unit.
void writeReasonFigures(JsonWriter& out, const ServedRequest& served) {
  for (const ReasonFigure& figure : reasonFiguresOf(served)) {
    out.key(figure.name);
    if (figure.stored) {
      out.real(static_cast<Real>(figure.value));
    } else {
      out.number(figure.value);
    }
  }
}

}  // namespace

void writeServedRequest(JsonWriter& out, const ServedRequest& served) {
  out.beginObject();
  out.key("line");
  out.integer(served.lineNumber);
  writeReading(out, served.reading);
  if (served.outcome != ServedOutcome::skipped) writeRequest(out, served.request);
  switch (served.outcome) {
    case ServedOutcome::design: writeDesign(out, served); break;
    case ServedOutcome::noMatch:
      writeReason(out, ServedOutcome::noMatch, wordsOf(served.noMatchCause));
      writeReasonFigures(out, served);
      writeSingleStub(out, served.stub);
      writeNetworks(out, served.networks);
      break;
    case ServedOutcome::rejected:
      writeReason(out, ServedOutcome::rejected, wordsOf(served.rejection));
      break;
    case ServedOutcome::fault: writeFault(out, served.fault); break;
    case ServedOutcome::skipped:
      writeReason(out, ServedOutcome::skipped, wordsOfSkippedLine(served.reading.lineWord()));
      break;
  }
  out.endObject();
}

}  // namespace msmatch
