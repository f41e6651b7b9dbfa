#include "app/line_calculator.h"

#include <unistd.h>

#include <charconv>
#include <string>

#include "app/option_number.h"
#include "console/console_output.h"
#include "console/held_output.h"
#include "console/number_chars.h"
#include "console/output_buffer.h"
#include "console/terminal.h"
#include "json/strip_json.h"

namespace msmatch {
namespace {

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

bool namedAs(std::string_view name, std::string_view upperCase) {
  if (name.size() != upperCase.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c =
        name[i] >= 'a' && name[i] <= 'z' ? static_cast<char>(name[i] - 'a' + 'A') : name[i];
    if (c != upperCase[i]) return false;
  }
  return true;
}

// Six significant digits, as a person reads a figure.
std::string figure(double value) {
  return std::string(NumberChars(value, std::chars_format::general, 6).view());
}

std::string length(double inches, LengthUnit unit) {
  return figure(inches * unitsPerInch(unit)) + " " + std::string(unitName(unit));
}

// Plain text held for standard output, sent before every read that waits.
class TextOutput final : public HeldOutput {
 public:
  explicit TextOutput(ByteSink& sink) : buffer_(sink) {}
  void put(std::string_view text) { buffer_.put(text); }
  void flush() override { buffer_.flush(); }

 private:
  OutputBuffer<65536> buffer_;
};

// A line of the input, its line end left off; false at the end of the
// input. A line longer than any question is kept only in part: it is none.
constexpr std::size_t longestLine = 1024;
bool nextLine(ByteSource& input, std::string& line) {
  line.clear();
  unsigned char byte = 0;
  bool any = false;
  while (input.nextByte(byte)) {
    any = true;
    if (byte == '\n') break;
    if (line.size() < longestLine) line += static_cast<char>(byte);
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return any;
}

std::string boardHeading(const LineCalculation& run) {
  return "Strips on a board of dielectric constant " + figure(run.board.dielectricConstant) +
         ", substrate " + length(run.board.substrateThicknessIn, run.unit) + ", conductor " +
         length(run.board.conductorThicknessIn, run.unit) + ", at " + figure(run.frequencyGhz) +
         " GHz,\nunder the board model (Hammerstad-Jensen, Kirschning-Jansen dispersion):\n";
}

std::string answerText(std::string_view text, const StripAnswer& a, LengthUnit unit) {
  std::string line(text);
  line += ": ";
  if (a.widthIn) {
    line += "width " + length(*a.widthIn, unit) + ", " + figure(a.atFrequency.impedanceOhms) +
            " ohm, effective permittivity " + figure(a.atFrequency.effectivePermittivity) +
            ", guide wavelength " + length(a.guideWavelengthIn, unit) + ", quarter wave " +
            length(a.quarterWaveIn, unit) + "\n";
  } else {
    line += "no strip under the board model\n";
  }
  a.warnings.forEach([&line](BoardWarning warning) {
    line += "  warning: ";
    line += warningWord(warning);
    line += '\n';
  });
  return line;
}

}  // namespace

std::optional<StripQuestion> stripQuestion(std::string_view text, LengthUnit unit) {
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  const std::string_view name = trimmed(text.substr(0, equals));
  const std::string_view value = text.substr(equals + 1);
  if (namedAs(name, "Z0")) {
    const std::optional<double> ohms = optionNumberWithin(value, resistanceRange);
    if (!ohms) return std::nullopt;
    return StripQuestion{StripAsked::impedance, *ohms};
  }
  if (namedAs(name, "W")) {
    const std::optional<double> inches = optionLengthIn(value, unit);
    if (!inches || !(*inches > 0)) return std::nullopt;
    return StripQuestion{StripAsked::width, *inches};
  }
  return std::nullopt;
}

void runLineCalculator(const LineCalculation& run) {
  const board::Board board{.dielectricConstant = run.board.dielectricConstant,
                           .heightIn = run.board.substrateThicknessIn,
                           .conductorIn = run.board.conductorThicknessIn};
  JsonWriter json(standardOutput());
  TextOutput text(standardOutput());
  HeldOutput& held = run.json ? static_cast<HeldOutput&>(json) : text;
  FileBytes input(STDIN_FILENO, held);
  if (!run.json) text.put(boardHeading(run));
  std::string line;
  for (long long number = 1; nextLine(input, line); ++number) {
    const std::string_view typed = trimmed(line);
    if (typed.empty() || typed.front() == '#') continue;
    const std::optional<StripQuestion> question = stripQuestion(typed, run.unit);
    if (!question) {
      if (run.json) {
        writeStripRefusal(json, number, line);
      } else {
        text.put("line " + std::to_string(number) + ": not Z0=OHMS or W=WIDTH: '" + line + "'\n");
      }
      continue;
    }
    const StripAnswer answer = answerStrip(*question, board, run.frequencyGhz);
    if (run.json) {
      writeStripAnswer(json, {number, line, question->asked, answer}, run.unit);
    } else {
      text.put(answerText(typed, answer, run.unit));
    }
  }
  held.flush();
}

}  // namespace msmatch
