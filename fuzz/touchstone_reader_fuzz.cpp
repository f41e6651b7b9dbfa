// The Touchstone reader on arbitrary bytes as a file's text.
//
// Either the file is read or it is refused with one short line that names
// the file and a line of it. What is read is what the rest of the program
// may rely on: at least one point, frequencies strictly increasing from
// zero, every value finite, references above zero. On it, the
// interpolation gives a finite point inside the range and refuses one
// outside, the writer's file reads back to the very same bits, and the
// transistor's figures are made without a fault.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "amplifier/transistor_figures.h"
#include "touchstone/interpolation.h"
#include "touchstone/touchstone_reader.h"
#include "touchstone/touchstone_writer.h"

namespace {

using namespace msmatch;

constexpr std::string_view fileName = "fuzz.s2p";
// A message is one line of a sentence and a token cut short.
constexpr std::size_t longestMessage = 400;

void require(bool holds) {
  if (!holds) std::abort();
}

bool finite(touchstone::Complex value) {
  return std::isfinite(value.real()) && std::isfinite(value.imag());
}

bool finite(const touchstone::TwoPortPoint& p) {
  return std::isfinite(p.frequencyGhz) && finite(p.s11) && finite(p.s21) && finite(p.s12) &&
         finite(p.s22);
}

bool sameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

bool sameBits(touchstone::Complex a, touchstone::Complex b) {
  return sameBits(a.real(), b.real()) && sameBits(a.imag(), b.imag());
}

void checkRefusal(const std::string& error, std::string_view text) {
  require(error.size() <= longestMessage && error.find('\n') == std::string::npos);
  require(error.starts_with(std::string(fileName) + ":"));
  std::size_t at = fileName.size() + 1;
  long line = 0;
  while (at < error.size() && error[at] >= '0' && error[at] <= '9') {
    line = line * 10 + (error[at++] - '0');
    require(line < 100000000);
  }
  // A line ends at LF, CR LF or a lone CR.
  long lines = 1;
  for (std::size_t i = 0; i < text.size(); ++i) {
    lines += text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'));
  }
  require(line >= 1 && line <= lines);
  require(error.compare(at, 2, ": ") == 0 && error.size() > at + 2);
}

void checkData(const touchstone::TwoPortData& data) {
  require(!data.points.empty());
  for (const double ohms : data.referenceOhms) require(ohms > 0 && std::isfinite(ohms));
  for (std::size_t i = 0; i < data.points.size(); ++i) {
    require(finite(data.points[i]) && data.points[i].frequencyGhz >= 0);
    if (i > 0) require(data.points[i].frequencyGhz > data.points[i - 1].frequencyGhz);
  }
}

void checkInterpolation(const touchstone::TwoPortData& data) {
  const std::size_t step = data.points.size() / 16 + 1;
  for (std::size_t i = 0; i + 1 < data.points.size(); i += step) {
    const double low = data.points[i].frequencyGhz;
    const double high = data.points[i + 1].frequencyGhz;
    const OrRefusal<touchstone::TwoPortPoint> at =
        touchstone::parametersAt(data, low + (high - low) / 2);
    require(!at.refused() && finite(at.value()));
  }
  const double last = data.points.back().frequencyGhz;
  require(touchstone::parametersAt(data, std::nextafter(last, HUGE_VAL)).refused());
  require(touchstone::parametersAt(data, -1).refused());
}

void checkRoundTrip(const touchstone::TwoPortData& data) {
  const OrRefusal<std::string> file =
      touchstone::writeTouchstone({"fuzz"}, data.referenceOhms[0], data.points);
  require(!file.refused());
  const OrRefusal<touchstone::TwoPortData> back =
      touchstone::readTouchstone(file.value(), fileName);
  require(!back.refused() && back.value().points.size() == data.points.size());
  require(sameBits(back.value().referenceOhms[0], data.referenceOhms[0]));
  for (std::size_t i = 0; i < data.points.size(); ++i) {
    const touchstone::TwoPortPoint& a = data.points[i];
    const touchstone::TwoPortPoint& b = back.value().points[i];
    require(sameBits(a.frequencyGhz, b.frequencyGhz) && sameBits(a.s11, b.s11) &&
            sameBits(a.s21, b.s21) && sameBits(a.s12, b.s12) && sameBits(a.s22, b.s22));
  }
}

void checkFigures(const touchstone::TwoPortData& data) {
  const touchstone::TwoPortPoint& p = data.points.front();
  const amplifier::TransistorFigures figures = amplifier::transistorFigures(
      {p.s11, p.s21, p.s12, p.s22}, {data.referenceOhms[0], data.referenceOhms[1]}, {50, 50});
  require(figures.match.has_value() != figures.noMatch.has_value());
  require(figures.match.has_value() == figures.impedances.has_value());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const OrRefusal<touchstone::TwoPortData> read = touchstone::readTouchstone(text, fileName);
  if (read.refused()) {
    checkRefusal(read.refusal(), text);
    return 0;
  }
  checkData(read.value());
  checkInterpolation(read.value());
  checkRoundTrip(read.value());
  checkFigures(read.value());
  return 0;
}
