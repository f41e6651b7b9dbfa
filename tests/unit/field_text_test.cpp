// The text written into a numeric field: read through the dialogue's own
// line reader, it gives exactly the Real nearest the double it was written
// from, and the reader flags nothing.

#include "console/field_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "console/line_input.h"
#include "numeric/extended_value.h"
#include "scripted_console.h"
#include "serve/line_reading.h"

namespace msmatch {
namespace {

bool sameBits(Real a, Real b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Writes the values as fields of one line, reads the line as the dialogue
// does and expects each the nearest Real, with no word in its reading.
void expectReadBack(const std::vector<double>& values) {
  std::string line;
  for (const double value : values) {
    if (!line.empty()) line += ',';
    line += fieldTextOf(value);
  }
  testing::DiscardedBytes dropped;
  ConsoleOutput out(dropped);
  testing::ScriptedKeys keys;
  keys.type(line);
  LineInput input(out, keys);
  ReadingRecord record;
  input.listenForReading(&record);
  record.start();
  ASSERT_TRUE(input.readInputLine({.promptText = "", .showQuestionMark = false, .endLine = false}));
  for (const double value : values) {
    Real stored = 0;
    roundToReal(Ext::exactly(input.nextNumberField()), stored);
    ASSERT_TRUE(sameBits(stored, static_cast<Real>(value)))
        << line << ": " << value << " read as " << stored;
  }
  const LineReading& reading = record.finish(input.line());
  ASSERT_EQ(reading.count, 0) << line;
}

// The forms the text takes: the shortest text of the nearest Real, in
// exponent form where the fixed form would be longer.
TEST(FieldText, IsTheShortestTextOfTheNearestReal) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {9.999999999999996, "10"},
      {0.012345678901234504, "0.012345679"},  // 19 digits as a double's text
      {-0.0123456789012345e-3, "-1.2345679e-05"},
      {1e-40, "1e-40"},    // below the smallest normal Real
      {1.4e-45, "1e-45"},  // the smallest Real
      {static_cast<double>(FLT_MAX), "3.4028235e+38"},
      {-0.0, "-0"},
      {1e-50, "0"},  // the nearest Real is zero
  };
  for (const auto& c : cases) EXPECT_EQ(fieldTextOf(c.value), c.text) << c.value;
  // Beyond the Real range: the double as it is, for the reader to tell.
  EXPECT_EQ(fieldTextOf(1e39), "1e+39");
}

// A seeded sweep of doubles of every kind, nine to a line.
TEST(FieldText, ReadsBackThroughTheLineReaderToTheNearestReal) {
  std::mt19937_64 random(26);
  std::uniform_real_distribution<double> unit(0, 1);
  std::uniform_int_distribution<int> decimalExponent(-46, 38);
  const auto sign = [&](double value) { return random() % 2 != 0 ? -value : value; };
  // The edges of the Real range and their neighbours.
  std::vector<double> values;
  for (const float edge : {FLT_TRUE_MIN, FLT_MIN, FLT_MAX, 1.0f, 0.1f}) {
    for (const float f : {std::nextafter(edge, 0.0f), edge, std::nextafter(edge, FLT_MAX)}) {
      values.push_back(f);
      values.push_back(-static_cast<double>(f));
      values.push_back(std::nextafter(static_cast<double>(f), 0.0));
    }
  }
  values.push_back(static_cast<double>(FLT_TRUE_MIN) / 2);  // halfway to zero: rounds to 0
  for (int i = 0; i < 60000; ++i) {
    // Any magnitude a Real holds, log-uniform; a decimal of 17 digits;
    // a double halfway between two Reals, which rounds to the even one.
    for (const double value : {std::pow(10.0, -45.5 + 84 * unit(random)),
                               (1 + 9 * unit(random)) * std::pow(10.0, decimalExponent(random))}) {
      if (std::isfinite(static_cast<Real>(value))) values.push_back(sign(value));
    }
    const auto f = static_cast<float>(std::pow(10.0, -44 + 82 * unit(random)));
    values.push_back(
        sign((static_cast<double>(f) + static_cast<double>(std::nextafter(f, FLT_MAX))) / 2));
  }
  for (std::size_t at = 0; at < values.size(); at += 9) {
    const auto end = values.begin() + static_cast<std::ptrdiff_t>(std::min(at + 9, values.size()));
    expectReadBack(std::vector<double>(values.begin() + static_cast<std::ptrdiff_t>(at), end));
    if (::testing::Test::HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace msmatch
