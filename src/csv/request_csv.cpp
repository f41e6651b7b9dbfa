#include "csv/request_csv.h"

#include <charconv>
#include <optional>
#include <string>
#include <string_view>

#include "assessment/unit_mistakes.h"
#include "network/element.h"
#include "serve/derived_figures.h"
#include "serve/outcome_words.h"
#include "serve/reason_figures.h"

namespace msmatch {
namespace {

using Served = const ServedRequest&;

// A column: its name in the header and how it writes its one cell of a row,
// an empty one where the outcome has no such value. The header and the rows
// both follow this one table.
struct Column {
  std::string_view name;
  void (*write)(CsvWriter& out, Served served);
};

// The board design of a design line, where the board has one: assessed,
// or designed alone for the row.
const board::BoardDesign* boardDesignOf(Served s) {
  const Designed* d = s.designed();
  if (d == nullptr) return nullptr;
  if (!d->board || !d->board->design) return nullptr;
  return &d->board->design->design;
}

// The reason of a no match, a rejection or a skipped line; none for the others.
std::optional<OutcomeWords> reasonWords(Served s) {
  return std::visit(
      EachOutcome{
          [](const Designed&) -> std::optional<OutcomeWords> { return std::nullopt; },
          [](const NoMatch& n) -> std::optional<OutcomeWords> { return wordsOf(n.cause); },
          [](const Rejected& r) -> std::optional<OutcomeWords> { return wordsOf(r.reason); },
          [](const Faulted&) -> std::optional<OutcomeWords> { return std::nullopt; },
          [&s](const Skipped&) -> std::optional<OutcomeWords> {
            return wordsOfSkippedLine(s.reading.lineWord());
          },
      },
      s.outcome);
}

// A stored value of the request; empty for a line that holds none.
void stored(CsvWriter& out, Served s, Real value) {
  if (s.skipped()) return out.empty();
  out.real(value);
}

// The JSON's read list in one cell: word:column, or word:column:field, each
// entry after a blank.
std::string readCell(const LineReading& reading) {
  std::string cell;
  for (int i = 0; i < reading.count; ++i) {
    const ReadEntry& entry = reading.entries[i];
    if (!cell.empty()) cell += ' ';
    cell += readWord(entry.word);
    cell += ':' + std::to_string(entry.column);
    if (entry.field > 0) cell += ':' + std::to_string(entry.field);
  }
  return cell;
}

// A design's board warnings in one cell, the words of the JSON's warnings
// after a blank each.
std::string warningsCell(const BoardWarnings& warnings) {
  std::string cell;
  warnings.forEach([&cell](BoardWarning warning) {
    if (!cell.empty()) cell += ' ';
    cell += warningWord(warning);
  });
  return cell;
}

// The no-match figure of that name, where the line has it.
void figure(CsvWriter& out, Served s, std::string_view name) {
  const ReasonFigures figures = reasonFiguresOf(s);
  const ReasonFigure* found = figures.find(name);
  if (found == nullptr) return out.empty();
  if (found->stored) return out.real(static_cast<Real>(found->value));
  out.number(found->value);
}

// A design's figure, or a no-match's of the same name.
template <typename Figure>
void designOrFigure(CsvWriter& out, Served s, std::string_view name, Figure designFigure) {
  if (const Designed* d = s.designed()) return designFigure(*d);
  figure(out, s, name);
}

// Writes the figure of a design; an empty cell for any other outcome.
template <typename Figure>
void design(CsvWriter& out, Served s, Figure figure) {
  if (const Designed* d = s.designed()) return figure(*d);
  out.empty();
}

// Writes a figure of a fault; an empty cell for any other outcome.
template <typename Figure>
void fault(CsvWriter& out, Served s, Figure figure) {
  if (const Faulted* f = s.faulted()) return figure(f->stop);
  out.empty();
}

constexpr Column columns[] = {
    {"line", [](CsvWriter& out, Served s) { out.integer(s.lineNumber); }},
    {"text", [](CsvWriter& out, Served s) { out.text(typedText(s.reading)); }},
    {"read", [](CsvWriter& out, Served s) { out.text(readCell(s.reading)); }},
    {"network_type", [](CsvWriter& out, Served s) { stored(out, s, s.request.networkType); }},
    {"za_real_ohms", [](CsvWriter& out, Served s) { stored(out, s, s.request.zaReal); }},
    {"za_imag_ohms", [](CsvWriter& out, Served s) { stored(out, s, s.request.zaImag); }},
    {"zb_real_ohms", [](CsvWriter& out, Served s) { stored(out, s, s.request.zbReal); }},
    {"zb_imag_ohms", [](CsvWriter& out, Served s) { stored(out, s, s.request.zbImag); }},
    {"frequency_ghz", [](CsvWriter& out, Served s) { stored(out, s, s.request.freqGhz); }},
    {"dielectric_constant",
     [](CsvWriter& out, Served s) { stored(out, s, s.request.dielectricConstant); }},
    {"substrate_thickness_in",
     [](CsvWriter& out, Served s) { stored(out, s, s.request.substrateThickness); }},
    {"conductor_thickness_in",
     [](CsvWriter& out, Served s) { stored(out, s, s.request.conductorThickness); }},
    {"outcome", [](CsvWriter& out, Served s) { out.text(outcomeWord(s.outcome)); }},
    {"reason",
     [](CsvWriter& out, Served s) {
       const std::optional<OutcomeWords> words = reasonWords(s);
       if (!words) return out.empty();
       out.text(words->reason);
     }},
    {"message",
     [](CsvWriter& out, Served s) {
       if (const Faulted* f = s.faulted()) return out.text(faultMessage(f->stop.code));
       const std::optional<OutcomeWords> words = reasonWords(s);
       if (!words) return out.empty();
       out.text(words->message);
     }},
    {"network",
     [](CsvWriter& out, Served s) {
       design(out, s, [&](const Designed& d) { out.text(networkWord(d.network)); });
     }},
    {"line_impedance_ohms",
     [](CsvWriter& out, Served s) {
       designOrFigure(out, s, "line_impedance_ohms",
                      [&](const Designed& d) { out.real(d.quantities.lineImpedance); });
     }},
    {"electrical_length_deg",
     [](CsvWriter& out, Served s) {
       designOrFigure(out, s, "electrical_length_deg", [&](const Designed& d) {
         out.number(degreesOf(d.quantities.wavelengthFraction));
       });
     }},
    {"wavelengths",
     [](CsvWriter& out, Served s) {
       designOrFigure(out, s, "wavelengths",
                      [&](const Designed& d) { out.real(d.quantities.wavelengthFraction); });
     }},
    {"width_in",
     [](CsvWriter& out, Served s) {
       design(out, s, [&](const Designed& d) { out.real(d.quantities.stripWidth); });
     }},
    {"length_in",
     [](CsvWriter& out, Served s) {
       design(out, s, [&](const Designed& d) { out.real(d.quantities.lineLength); });
     }},
    {"width_mm",
     [](CsvWriter& out, Served s) {
       design(out, s,
              [&](const Designed& d) { out.number(millimetresOf(d.quantities.stripWidth)); });
     }},
    {"length_mm",
     [](CsvWriter& out, Served s) {
       design(out, s,
              [&](const Designed& d) { out.number(millimetresOf(d.quantities.lineLength)); });
     }},
    {"effective_permittivity",
     [](CsvWriter& out, Served s) {
       design(out, s,
              [&](const Designed& d) { out.number(static_cast<double>(d.effectivePermittivity)); });
     }},
    {"return_loss_db",
     [](CsvWriter& out, Served s) {
       design(out, s, [&](const Designed& d) { out.number(d.check.returnLossDb); });
     }},
    {"vswr",
     [](CsvWriter& out, Served s) {
       design(out, s, [&](const Designed& d) { out.number(d.check.standingWaveRatio); });
     }},
    {"board_width_in",
     [](CsvWriter& out, Served s) {
       const board::BoardDesign* design = boardDesignOf(s);
       if (design == nullptr) return out.empty();
       out.number(design->widthIn);
     }},
    {"board_length_in",
     [](CsvWriter& out, Served s) {
       const board::BoardDesign* design = boardDesignOf(s);
       if (design == nullptr) return out.empty();
       out.number(design->lengthIn);
     }},
    {"resistance_ohms", [](CsvWriter& out, Served s) { figure(out, s, "resistance_ohms"); }},
    {"line_impedance_squared_ohms_squared",
     [](CsvWriter& out, Served s) { figure(out, s, "line_impedance_squared_ohms_squared"); }},
    {"narrowest_strip_impedance_ohms",
     [](CsvWriter& out, Served s) { figure(out, s, "narrowest_strip_impedance_ohms"); }},
    {"widest_strip_width_in",
     [](CsvWriter& out, Served s) { figure(out, s, "widest_strip_width_in"); }},
    {"widest_strip_impedance_ohms",
     [](CsvWriter& out, Served s) { figure(out, s, "widest_strip_impedance_ohms"); }},
    {"width_below_zero_in",
     [](CsvWriter& out, Served s) { figure(out, s, "width_below_zero_in"); }},
    {"thickness_correction_in",
     [](CsvWriter& out, Served s) { figure(out, s, "thickness_correction_in"); }},
    {"fault_code",
     [](CsvWriter& out, Served s) {
       fault(out, s, [&](const ProgramStop& f) { out.integer(static_cast<int>(f.code)); });
     }},
    {"fault_kind",
     [](CsvWriter& out, Served s) {
       fault(out, s, [&](const ProgramStop& f) { out.text(faultKindWord(f.code)); });
     }},
    {"fault_location",
     [](CsvWriter& out, Served s) {
       fault(out, s, [&](const ProgramStop& f) { out.integer(f.location); });
     }},
    {"warnings",
     [](CsvWriter& out, Served s) {
       if (s.noMatch() != nullptr) return out.text(warningsCell(unitMistakes(s.request)));
       const Designed* d = s.designed();
       if (d == nullptr || !d->board) return out.empty();
       out.text(warningsCell(d->board->warnings));
     }},
};

std::string shortest(double value) {
  char text[32];
  const std::to_chars_result end = std::to_chars(text, text + sizeof text, value);
  return std::string(text, end.ptr);
}

// An element as element:width_in:length_in where it is laid out on the
// board, element:henries or element:farads for a part, else its word.
std::string elementText(const network::Element& e) {
  std::string text(network::elementWord(e.kind));
  if (network::isStrip(e.kind)) {
    if (e.strip) text += ':' + shortest(e.strip->widthIn) + ':' + shortest(e.strip->lengthIn);
  } else if (e.kind == network::ElementKind::seriesInductor ||
             e.kind == network::ElementKind::shuntInductor) {
    text += ':' + shortest(e.henries);
  } else {
    text += ':' + shortest(e.farads);
  }
  return text;
}

// Every network in one cell, "; " between them: its kind word and its
// elements from the Zb end after a blank each, or kind:reason.
std::string networksCell(const ServedNetworks& served) {
  std::string cell;
  for (const ServedNetwork& n : served.networks) {
    if (!cell.empty()) cell += "; ";
    cell += n.network.kind;
    if (n.reason) {
      cell += ':';
      cell += *n.reason;
    }
    for (const network::Element& e : n.network.elements) cell += ' ' + elementText(e);
  }
  return cell;
}

void writeNetworkCells(CsvWriter& out, Served s) {
  const ServedNetworks* networks = s.networks();
  if (networks == nullptr) {
    out.empty();
    return out.empty();
  }
  out.text(networksCell(*networks));
  if (!networks->recommended) return out.empty();
  out.integer(static_cast<long long>(*networks->recommended));
}

}  // namespace

void writeCsvHeader(CsvWriter& out, NetworksShown shown) {
  for (const Column& column : columns) out.text(column.name);
  if (shown == NetworksShown::outcomesOwn) return;
  out.text("networks");
  out.text("recommended_network");
}

void writeServedRequest(CsvWriter& out, const ServedRequest& served, NetworksShown shown) {
  for (const Column& column : columns) column.write(out, served);
  if (shown == NetworksShown::everyListed) writeNetworkCells(out, served);
}

}  // namespace msmatch
