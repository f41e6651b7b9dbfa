// The asserted invariants: a broken one stops the program with its file, line
// and condition on standard error, before a writer goes past its bound or
// writes what it must not, or a function works outside the domain its callers
// promise.
#include "numeric/invariant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "console/number_text.h"
#include "console/output_buffer.h"
#include "html/markup_writer.h"
#include "json/json_writer.h"
#include "scripted_console.h"

namespace msmatch {
namespace {

using testing::CapturedBytes;

// What a broken invariant writes, as a regular expression: "file:line:
// invariant broken: condition", the condition as it is written.
std::string reportOf(std::string_view file, std::string_view condition) {
  std::string pattern;
  const auto literal = [&pattern](std::string_view text) {
    for (const char c : text) {
      if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos) pattern += '\\';
      pattern += c;
    }
  };
  literal(file);
  pattern += ":[0-9]+: invariant broken: ";
  literal(condition);
  return pattern;
}

TEST(InvariantDeathTest, SaysWhereAndWhatBrokeThenAborts) {
  if (!assertionsChecked) GTEST_SKIP() << "built without MSMATCH_ASSERTIONS";
  const int two = 2;
  MSMATCH_ASSERT(two + 1 == 3);  // holds: nothing happens
  EXPECT_DEATH(MSMATCH_ASSERT(two + 1 == 4), reportOf("invariant_test.cpp", "two + 1 == 4"));
}

void nestJsonTooDeep() {
  CapturedBytes sink;
  JsonWriter out(sink);
  for (int i = 0; i < 100; ++i) out.beginArray();
}

void closeJsonNothingOpen() {
  CapturedBytes sink;
  JsonWriter out(sink);
  out.endObject();
}

void nestMarkupTooDeep() {
  CapturedBytes sink;
  MarkupWriter out(sink);
  for (int i = 0; i < 100; ++i) out.open("g");
}

void closeMarkupNothingOpen() {
  CapturedBytes sink;
  MarkupWriter out(sink);
  out.close();
}

void writeMarkupAsRawText() {
  CapturedBytes sink;
  MarkupWriter out(sink);
  out.rawTextElement("style", "p{}</style><script>");
}

void askMoreRoomThanTheBuffer() {
  CapturedBytes sink;
  OutputBuffer<16> buffer(sink);
  buffer.room(17);
}

void formatNotANumber() { formatNumber(std::numeric_limits<Real>::quiet_NaN()); }

TEST(InvariantDeathTest, EachAssertedInvariantStopsTheProgramWhenBroken) {
  if (!assertionsChecked) GTEST_SKIP() << "built without MSMATCH_ASSERTIONS";
  const struct {
    void (*breakIt)();
    const char* file;
    const char* condition;
  } cases[] = {
      {nestJsonTooDeep, "json_writer.cpp", "depth_ < maxDepth"},
      {closeJsonNothingOpen, "json_writer.cpp", "depth_ > 0"},
      {nestMarkupTooDeep, "markup_writer.cpp", "depth_ < maxDepth"},
      {closeMarkupNothingOpen, "markup_writer.cpp", "depth_ > 0"},
      {writeMarkupAsRawText, "markup_writer.cpp", "isRawText(text)"},
      {askMoreRoomThanTheBuffer, "output_buffer.h", "count <= capacity"},
      {formatNotANumber, "number_text.cpp", "std::isfinite(value)"},
  };
  for (const auto& c : cases) EXPECT_DEATH(c.breakIt(), reportOf(c.file, c.condition));
}

}  // namespace
}  // namespace msmatch
