#include "json/strip_json.h"

#include <optional>
#include <string>

#include "assessment/board_warnings.h"

namespace msmatch {
namespace {

// name_in and name_mm, and name_mil with mils: null without a length.
void writeLength(JsonWriter& out, std::string_view name, std::optional<double> inches,
                 LengthUnit unit) {
  const auto member = [&](LengthUnit shown) {
    out.key(std::string(name) + "_" + std::string(unitName(shown)));
    if (!inches) return out.null();
    out.number(*inches * unitsPerInch(shown));
  };
  member(LengthUnit::inch);
  member(LengthUnit::millimetre);
  if (unit == LengthUnit::mil) member(LengthUnit::mil);
}

void writeFigure(JsonWriter& out, std::string_view name, bool found, double value) {
  out.key(name);
  if (!found) return out.null();
  out.number(value);
}

void writeLineStart(JsonWriter& out, long long lineNumber, std::string_view text) {
  out.beginObject();
  out.key("line");
  out.integer(lineNumber);
  out.key("text");
  out.string(text);
}

}  // namespace

void writeStripAnswer(JsonWriter& out, const StripLine& line, LengthUnit unit) {
  const StripAnswer& a = line.answer;
  const bool found = a.widthIn.has_value();
  writeLineStart(out, line.lineNumber, line.text);
  out.key("asked");
  out.string(line.asked == StripAsked::impedance ? "impedance" : "width");
  writeLength(out, "width", a.widthIn, unit);
  writeFigure(out, "strip_impedance_ohms", found, a.atFrequency.impedanceOhms);
  writeFigure(out, "effective_permittivity", found, a.atFrequency.effectivePermittivity);
  writeFigure(out, "static_impedance_ohms", found, a.quasiStatic.impedanceOhms);
  writeFigure(out, "static_effective_permittivity", found, a.quasiStatic.effectivePermittivity);
  const auto length = [found](double inches) {
    return found ? std::optional(inches) : std::nullopt;
  };
  writeLength(out, "guide_wavelength", length(a.guideWavelengthIn), unit);
  writeLength(out, "quarter_wave_length", length(a.quarterWaveIn), unit);
  out.key("warnings");
  out.beginArray();
  a.warnings.forEach([&out](BoardWarning warning) { out.string(warningWord(warning)); });
  out.endArray();
  out.endObject();
  out.endLine();
}

void writeStripRefusal(JsonWriter& out, long long lineNumber, std::string_view text) {
  writeLineStart(out, lineNumber, text);
  out.key("error");
  out.string("not_a_question");
  out.endObject();
  out.endLine();
}

}  // namespace msmatch
