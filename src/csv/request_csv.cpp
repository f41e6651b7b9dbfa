#include "csv/request_csv.h"

#include <string_view>

#include "serve/derived_figures.h"
#include "serve/outcome_words.h"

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

bool isDesign(Served s) { return s.outcome == ServedOutcome::design; }
bool hasBoardDesign(Served s) { return isDesign(s) && s.board.design.has_value(); }
bool hasReason(Served s) {
  return s.outcome == ServedOutcome::noMatch || s.outcome == ServedOutcome::rejected;
}
OutcomeWords reasonWords(Served s) {
  return s.outcome == ServedOutcome::noMatch ? wordsOf(s.noMatchCause) : wordsOf(s.rejection);
}

// Writes the figure of a design; an empty cell for any other outcome.
template <typename Figure>
void design(CsvWriter& out, Served s, Figure figure) {
  if (isDesign(s)) return figure();
  out.empty();
}

constexpr Column columns[] = {
    {"line", [](CsvWriter& out, Served s) { out.integer(s.lineNumber); }},
    {"network_type", [](CsvWriter& out, Served s) { out.real(s.request.networkType); }},
    {"za_real_ohms", [](CsvWriter& out, Served s) { out.real(s.request.zaReal); }},
    {"za_imag_ohms", [](CsvWriter& out, Served s) { out.real(s.request.zaImag); }},
    {"zb_real_ohms", [](CsvWriter& out, Served s) { out.real(s.request.zbReal); }},
    {"zb_imag_ohms", [](CsvWriter& out, Served s) { out.real(s.request.zbImag); }},
    {"frequency_ghz", [](CsvWriter& out, Served s) { out.real(s.request.freqGhz); }},
    {"dielectric_constant",
     [](CsvWriter& out, Served s) { out.real(s.request.dielectricConstant); }},
    {"substrate_thickness_in",
     [](CsvWriter& out, Served s) { out.real(s.request.substrateThickness); }},
    {"conductor_thickness_in",
     [](CsvWriter& out, Served s) { out.real(s.request.conductorThickness); }},
    {"outcome", [](CsvWriter& out, Served s) { out.text(outcomeWord(s.outcome)); }},
    {"reason",
     [](CsvWriter& out, Served s) {
       if (!hasReason(s)) return out.empty();
       out.text(reasonWords(s).reason);
     }},
    {"message",
     [](CsvWriter& out, Served s) {
       if (!hasReason(s)) return out.empty();
       out.text(reasonWords(s).message);
     }},
    {"network",
     [](CsvWriter& out, Served s) { design(out, s, [&] { out.text(networkWord(s.network)); }); }},
    {"line_impedance_ohms",
     [](CsvWriter& out, Served s) {
       design(out, s, [&] { out.real(s.quantities.lineImpedance); });
     }},
    {"electrical_length_deg",
     [](CsvWriter& out, Served s) {
       design(out, s, [&] { out.number(degreesOf(s.quantities.wavelengthFraction)); });
     }},
    {"wavelengths",
     [](CsvWriter& out, Served s) {
       design(out, s, [&] { out.real(s.quantities.wavelengthFraction); });
     }},
    {"width_in",
     [](CsvWriter& out, Served s) { design(out, s, [&] { out.real(s.quantities.stripWidth); }); }},
    {"length_in",
     [](CsvWriter& out, Served s) { design(out, s, [&] { out.real(s.quantities.lineLength); }); }},
    {"width_mm",
     [](CsvWriter& out, Served s) {
       design(out, s, [&] { out.number(millimetresOf(s.quantities.stripWidth)); });
     }},
    {"length_mm",
     [](CsvWriter& out, Served s) {
       design(out, s, [&] { out.number(millimetresOf(s.quantities.lineLength)); });
     }},
    {"effective_permittivity",
     [](CsvWriter& out, Served s) {
       design(out, s, [&] { out.number(static_cast<double>(s.effectivePermittivity)); });
     }},
    {"return_loss_db",
     [](CsvWriter& out, Served s) { design(out, s, [&] { out.number(s.check.returnLossDb); }); }},
    {"vswr", [](CsvWriter& out,
                Served s) { design(out, s, [&] { out.number(s.check.standingWaveRatio); }); }},
    {"board_width_in",
     [](CsvWriter& out, Served s) {
       if (!hasBoardDesign(s)) return out.empty();
       out.number(s.board.design->design.widthIn);
     }},
    {"board_length_in",
     [](CsvWriter& out, Served s) {
       if (!hasBoardDesign(s)) return out.empty();
       out.number(s.board.design->design.lengthIn);
     }},
    {"fault_code",
     [](CsvWriter& out, Served s) {
       if (s.outcome != ServedOutcome::fault) return out.empty();
       out.integer(static_cast<int>(s.fault.code));
     }},
    {"fault_kind",
     [](CsvWriter& out, Served s) {
       if (s.outcome != ServedOutcome::fault) return out.empty();
       out.text(faultKindWord(s.fault.code));
     }},
    {"fault_location",
     [](CsvWriter& out, Served s) {
       if (s.outcome != ServedOutcome::fault) return out.empty();
       out.integer(s.fault.location);
     }},
};

}  // namespace

void writeCsvHeader(CsvWriter& out) {
  for (const Column& column : columns) out.text(column.name);
}

void writeServedRequest(CsvWriter& out, const ServedRequest& served) {
  for (const Column& column : columns) column.write(out, served);
}

}  // namespace msmatch
