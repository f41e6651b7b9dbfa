#include "json/request_json.h"

#include <cstddef>
#include <cstring>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>

#include "assessment/unit_mistakes.h"
#include "network/element.h"
#include "numeric/invariant.h"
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
  // The stored inches in millimetres, as the design's lengths are given.
  out.key("substrate_thickness_mm");
  out.number(millimetresOf(r.substrateThickness));
  out.key("conductor_thickness_mm");
  out.number(millimetresOf(r.conductorThickness));
  out.endObject();
}

void writeOutcome(JsonWriter& out, const ServedOutcome& outcome) {
  out.key("outcome");
  out.string(outcomeWord(outcome));
}

void writeReason(JsonWriter& out, const ServedOutcome& outcome, OutcomeWords words) {
  writeOutcome(out, outcome);
  out.key("reason");
  out.string(words.reason);
  out.key("message");
  out.string(words.message);
}

struct BandTexts {
  JsonNumber low;
  JsonNumber high;
  JsonNumber fractional;
};

// The texts of a match's figures, made once: a design's check and its board
// check come again in its networks member.
struct MatchTexts {
  explicit MatchTexts(const MatchCheck& check)
      : inputReal(check.inputImpedance.real()),
        inputImag(check.inputImpedance.imag()),
        reflection(check.reflection),
        returnLoss(check.returnLossDb),
        vswr(check.standingWaveRatio) {
    if (check.band) {
      band.emplace(BandTexts{JsonNumber(check.band->lowGhz), JsonNumber(check.band->highGhz),
                             JsonNumber(check.band->fractional)});
    }
  }

  // Every figure of the same bits: the same text.
  bool isOf(const MatchCheck& check) const {
    const bool sameBand = band ? check.band && band->low.isOf(check.band->lowGhz) &&
                                     band->high.isOf(check.band->highGhz) &&
                                     band->fractional.isOf(check.band->fractional)
                               : !check.band;
    return sameBand && inputReal.isOf(check.inputImpedance.real()) &&
           inputImag.isOf(check.inputImpedance.imag()) && reflection.isOf(check.reflection) &&
           returnLoss.isOf(check.returnLossDb) && vswr.isOf(check.standingWaveRatio);
  }

  JsonNumber inputReal;
  JsonNumber inputImag;
  JsonNumber reflection;
  JsonNumber returnLoss;
  JsonNumber vswr;
  std::optional<BandTexts> band;
};

// A length in inches and in millimetres, made once: the board design's
// strip comes again as its network's element.
struct InchTexts {
  explicit InchTexts(double inches) : in(inches), mm(millimetresPerInch * inches) {}
  JsonNumber in;
  JsonNumber mm;
};

// What a design line writes before its networks member that the member
// writes again; none for a line without the board.
struct RepeatedTexts {
  std::optional<MatchTexts> check;
  std::optional<JsonNumber> stripImpedance;
  std::optional<MatchTexts> boardCheck;
  std::optional<InchTexts> boardWidth;
  std::optional<InchTexts> boardLength;
};

// The figures of a match as they are, for one written once: the writer
// makes each number's text (or finds it made for the same bits).
struct MatchFigures {
  explicit MatchFigures(const MatchCheck& check)
      : inputReal(check.inputImpedance.real()),
        inputImag(check.inputImpedance.imag()),
        reflection(check.reflection),
        returnLoss(check.returnLossDb),
        vswr(check.standingWaveRatio) {
    if (check.band)
      band.emplace(Band{check.band->lowGhz, check.band->highGhz, check.band->fractional});
  }
  struct Band {
    double low;
    double high;
    double fractional;
  };
  double inputReal;
  double inputImag;
  double reflection;
  double returnLoss;
  double vswr;
  std::optional<Band> band;
};

// The match of a section and its band, after its strip and length, from
// its texts or its figures.
template <typename Texts>
void writeMatch(JsonWriter& out, const Texts& texts) {
  out.key("input_impedance_ohms");
  out.beginArray();
  out.number(texts.inputReal);
  out.number(texts.inputImag);
  out.endArray();
  out.key("reflection_magnitude");
  out.number(texts.reflection);
  out.key("return_loss_db");
  out.number(texts.returnLoss);
  out.key("vswr");
  out.number(texts.vswr);
  out.key("bandwidth");
  if (texts.band) {
    out.beginObject();
    out.key("low_ghz");
    out.number(texts.band->low);
    out.key("high_ghz");
    out.number(texts.band->high);
    out.key("fractional");
    out.number(texts.band->fractional);
    out.endObject();
  } else {
    out.null();
  }
}

void writeMatch(JsonWriter& out, const MatchCheck& check) { writeMatch(out, MatchFigures(check)); }

void writeCheck(JsonWriter& out, const MatchCheck& check, const MatchTexts& texts,
                const JsonNumber& stripImpedance) {
  out.key("check");
  out.beginObject();
  out.key("strip_impedance_ohms");
  out.number(stripImpedance);
  out.key("electrical_length_deg");
  out.number(check.electricalLengthDeg);
  writeMatch(out, texts);
  out.endObject();
}

// The fixed word of the board model: the static line and both dispersions.
constexpr std::string_view boardModelWord = "hammerstad_jensen_1980_kirschning_jansen_1982_1983";

// The board design as its texts were made for it and its network.
void writeBoardDesign(JsonWriter& out, const BoardDesignCheck& board, const RepeatedTexts& texts) {
  out.beginObject();
  out.key("model");
  out.string(boardModelWord);
  out.key("width_in");
  out.number(texts.boardWidth->in);
  out.key("width_mm");
  out.number(texts.boardWidth->mm);
  out.key("length_in");
  out.number(texts.boardLength->in);
  out.key("length_mm");
  out.number(texts.boardLength->mm);
  // The strip's impedance comes again in its check.
  const JsonNumber stripImpedance(board.check.line.impedanceOhms);
  out.key("strip_impedance_ohms");
  out.number(stripImpedance);
  out.key("effective_permittivity");
  out.number(board.check.line.effectivePermittivity);
  const double checkedImpedance = board.check.check.stripImpedanceOhms;
  writeCheck(out, board.check.check, *texts.boardCheck,
             stripImpedance.isOf(checkedImpedance) ? stripImpedance : JsonNumber(checkedImpedance));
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

void writeNetworks(JsonWriter& out, const ServedNetworks& served, const RepeatedTexts& texts);

void writeDesign(JsonWriter& out, const ServedRequest& served, const Designed& design) {
  const DesignQuantities& q = design.quantities;
  writeOutcome(out, served.outcome);
  out.key("network");
  out.string(networkWord(design.network));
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
  out.number(static_cast<double>(design.effectivePermittivity));
  out.key("search_passes");
  out.integer(design.searchPasses);
  RepeatedTexts texts;
  texts.check.emplace(design.check);
  texts.stripImpedance.emplace(design.check.stripImpedanceOhms);
  writeCheck(out, design.check, *texts.check, *texts.stripImpedance);
  if (!design.board) return;
  out.key("board");
  if (const std::optional<BoardDesignCheck>& board = design.board->design) {
    texts.boardCheck.emplace(board->check.check);
    texts.boardWidth.emplace(board->design.widthIn);
    texts.boardLength.emplace(board->design.lengthIn);
    writeBoardDesign(out, *board, texts);
  } else {
    out.null();
  }
  writeReportedStripOnBoard(out, design.board->reportedStrip);
  writeWarnings(out, design.board->warnings);
  // Without the board the line stays as it was before it, networks and all.
  writeNetworks(out, design.networks, texts);
}

// The key of the name with its unit, made without an allocation.
void unitKey(JsonWriter& out, std::string_view name, std::string_view unit) {
  char text[64];
  MSMATCH_ASSERT(name.size() + unit.size() <= sizeof text);
  std::memcpy(text, name.data(), name.size());
  std::memcpy(text + name.size(), unit.data(), unit.size());
  out.key(std::string_view(text, name.size() + unit.size()));
}

void writeInchesAndMillimetres(JsonWriter& out, std::string_view name, const InchTexts& texts) {
  unitKey(out, name, "_in");
  out.number(texts.in);
  unitKey(out, name, "_mm");
  out.number(texts.mm);
}

void writeInchesAndMillimetres(JsonWriter& out, std::string_view name, double inches) {
  unitKey(out, name, "_in");
  out.number(inches);
  unitKey(out, name, "_mm");
  out.number(millimetresPerInch * inches);
}

// The texts made already where they are of the same bits, else new ones.
void writeInchesAndMillimetres(JsonWriter& out, std::string_view name, double inches,
                               const std::optional<InchTexts>& made) {
  if (made && made->in.isOf(inches)) return writeInchesAndMillimetres(out, name, *made);
  writeInchesAndMillimetres(out, name, inches);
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
  out.key(name);
  word ? out.string(*word) : out.null();
}

// etched: the same element as it is to be etched, when the service was
// asked for it.
void writeElement(JsonWriter& out, const network::Element& element,
                  const std::optional<std::string_view>& boardReason, const RepeatedTexts& texts,
                  const network::Element* etched) {
  out.beginObject();
  out.key("element");
  out.string(network::elementWord(element.kind));
  if (network::isStrip(element.kind)) {
    if (element.kind == network::ElementKind::shuntStub) {
      out.key("end");
      out.string(stubEndWord(element.end));
    }
    out.key("impedance_ohms");
    if (texts.stripImpedance && texts.stripImpedance->isOf(element.impedanceOhms)) {
      out.number(*texts.stripImpedance);
    } else {
      out.number(element.impedanceOhms);
    }
    out.key("length_wavelengths");
    out.number(element.electricalLengthRad / (2 * std::numbers::pi));
    out.key("board");
    if (element.strip) {
      out.beginObject();
      writeInchesAndMillimetres(out, "width", element.strip->widthIn, texts.boardWidth);
      writeInchesAndMillimetres(out, "length", element.strip->lengthIn, texts.boardLength);
      out.endObject();
    } else {
      out.null();
    }
    writeWordOrNull(out, "board_reason", boardReason);
    if (etched && etched->strip) {
      out.key("etch");
      out.beginObject();
      writeInchesAndMillimetres(out, "width", etched->strip->widthIn);
      writeInchesAndMillimetres(out, "length", etched->strip->lengthIn);
      out.endObject();
    }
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
                      const std::optional<MatchCheck>& check,
                      const std::optional<MatchTexts>& made) {
  out.key(name);
  if (!check) return out.null();
  out.beginObject();
  if (made && made->isOf(*check)) {
    writeMatch(out, *made);
  } else {
    writeMatch(out, *check);
  }
  out.endObject();
}

// A kind's figures beside its network, each group an object of its own
// (forbidden_region, l_section); the section and the single stub have none.
void writeFigureGroups(JsonWriter& out, const std::vector<NetworkFigureGroup>& groups) {
  for (const NetworkFigureGroup& group : groups) {
    out.key(std::string(group.name));
    out.beginObject();
    for (const NetworkFigure& figure : group.figures) {
      out.key(std::string(figure.name));
      out.number(figure.value);
    }
    out.endObject();
  }
}

// A network whose kind states a band for its ripple (the Chebyshev
// transformer) carries it; no other has the member.
void writeRippleBand(JsonWriter& out, const RippleBand& band) {
  out.key("ripple_band");
  out.beginObject();
  out.key("low_ghz");
  out.number(band.lowGhz);
  out.key("high_ghz");
  out.number(band.highGhz);
  out.key("ripple");
  out.number(band.ripple);
  out.key("largest_reflection");
  out.number(band.largestReflection);
  out.key("largest_reflection_on_board");
  if (band.largestReflectionOnBoard) {
    out.number(*band.largestReflectionOnBoard);
  } else {
    out.null();
  }
  out.endObject();
}

// Every network of the outcome as a cascade of elements from the Zb end to
// the Za end, and the index of the recommended one.
void writeNetworks(JsonWriter& out, const ServedNetworks& served, const RepeatedTexts& texts) {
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
      writeElement(out, n.network.elements[i], n.elementBoardReasons[i], texts,
                   n.etched ? &n.etched->elements[i] : nullptr);
    }
    out.endArray();
    writeMatchOrNull(out, "check", n.check, texts.check);
    writeMatchOrNull(out, "board_check", n.boardCheck, texts.boardCheck);
    writeWordOrNull(out, "board_reason", n.boardReason);
    if (n.etchedCheck) {
      out.key("etched_check");
      out.beginObject();
      writeMatch(out, *n.etchedCheck);
      out.key("insertion_loss_db");
      n.etchedCheck->insertionLossDb ? out.number(*n.etchedCheck->insertionLossDb) : out.null();
      out.key("model_spread_return_loss_db");
      out.number(*n.etchedCheck->modelSpreadReturnLossDb);
      out.endObject();
    }
    out.key("warnings");
    out.beginArray();
    for (const std::string_view warning : n.warnings) out.string(warning);
    out.endArray();
    writeFigureGroups(out, n.figureGroups);
    if (n.rippleBand) writeRippleBand(out, *n.rippleBand);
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

void writeFault(JsonWriter& out, const ServedOutcome& outcome, const ProgramStop& fault) {
  writeOutcome(out, outcome);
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
    // A length of the reason in millimetres too, as every length is given.
    if (figure.name.ends_with("_in")) {
      out.key(std::string(figure.name.substr(0, figure.name.size() - 3)) + "_mm");
      out.number(millimetresPerInch * (figure.stored
                                           ? static_cast<double>(static_cast<Real>(figure.value))
                                           : figure.value));
    }
  }
}

}  // namespace

void writeServedRequest(JsonWriter& out, const ServedRequest& served) {
  out.beginObject();
  out.key("line");
  out.integer(served.lineNumber);
  writeReading(out, served.reading);
  if (!served.skipped()) writeRequest(out, served.request);
  const ServedOutcome& outcome = served.outcome;
  std::visit(
      EachOutcome{
          [&](const Designed& design) { writeDesign(out, served, design); },
          [&](const NoMatch& noMatch) {
            writeReason(out, outcome, wordsOf(noMatch.cause));
            writeReasonFigures(out, served);
            writeSingleStub(out, noMatch.stub);
            writeNetworks(out, noMatch.networks, RepeatedTexts{});
            writeWarnings(out, unitMistakes(served.request));
          },
          [&](const Rejected& rejected) { writeReason(out, outcome, wordsOf(rejected.reason)); },
          [&](const Faulted& faulted) { writeFault(out, outcome, faulted.stop); },
          [&](const Skipped&) {
            writeReason(out, outcome, wordsOfSkippedLine(served.reading.lineWord()));
          },
      },
      outcome);
  out.endObject();
}

}  // namespace msmatch
