// The CSV writer: RFC 4180's quoting of a cell that holds a comma, a quote,
// a CR or an LF, its quotes doubled; cells separated by commas, rows ended
// by CR LF; numbers in the text of the JSON writer, an empty cell where it
// writes null.
#include "csv/csv_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "json/json_writer.h"
#include "scripted_console.h"

namespace msmatch {
namespace {

using testing::CapturedBytes;

std::string written(const std::function<void(CsvWriter&)>& write) {
  CapturedBytes sink;
  CsvWriter out(sink);
  write(out);
  out.flush();
  return sink.text;
}

TEST(CsvWriter, QuotesACellOnlyWhereItHoldsACommaAQuoteACrOrAnLf) {
  const struct {
    std::string cell;
    std::string written;
  } cases[] = {
      {"plain", "plain"},
      {"", ""},
      {" blanks kept ", " blanks kept "},
      {"a,b", "\"a,b\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"\"", "\"\"\"\""},
      {"\"\"", "\"\"\"\"\"\""},
      {"one\ntwo", "\"one\ntwo\""},
      {"one\rtwo", "\"one\rtwo\""},
      {"one\r\ntwo", "\"one\r\ntwo\""},
      {"tab\tsemicolon;", "tab\tsemicolon;"},
      {"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},
      {std::string("nul\0byte", 8), std::string("nul\0byte", 8)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(written([&](CsvWriter& out) { out.text(c.cell); }), c.written) << c.cell;
  }
}

TEST(CsvWriter, SeparatesCellsByCommasAndEndsRowsWithCrLf) {
  EXPECT_EQ(written([](CsvWriter& out) {
              out.text("a");
              out.empty();
              out.integer(-3);
              out.text("x,y");
              out.endRow();
              out.empty();
              out.empty();
              out.endRow();
              out.text("last");
              out.endRow();
            }),
            "a,,-3,\"x,y\"\r\n,\r\nlast\r\n");
}

// A quoted cell far longer than the writer's buffer: every quote doubled,
// none lost where the buffer is sent.
TEST(CsvWriter, QuotesACellLongerThanItsBuffer) {
  std::string cell;
  std::string expected = "\"";
  for (int i = 0; i < 50000; ++i) {
    cell += "a\"";
    expected += "a\"\"";
  }
  expected += "\"\r\n";
  EXPECT_EQ(written([&](CsvWriter& out) {
              out.text(cell);
              out.endRow();
            }),
            expected);
}

// What the JSON writer writes for the same value, or "" for its null.
std::string jsonText(const std::function<void(JsonWriter&)>& write) {
  CapturedBytes sink;
  JsonWriter out(sink);
  write(out);
  out.flush();
  return sink.text == "null" ? "" : sink.text;
}

TEST(CsvWriter, WritesNumbersAsTheJsonWriterDoesAndItsNullsAsEmptyCells) {
  constexpr float infinity = std::numeric_limits<float>::infinity();
  const float reals[] = {2.55f,      0.031f,   1e-40f,    -0.0f,        3.4028235e38f,
                         14.790199f, infinity, -infinity, std::nanf("")};
  for (const float value : reals) {
    EXPECT_EQ(written([&](CsvWriter& out) { out.real(value); }),
              jsonText([&](JsonWriter& out) { out.real(value); }))
        << value;
  }
  const double doubles[] = {
      10.552680730819702, 0.1, 5e-324, -1.5e300, std::numeric_limits<double>::infinity(),
      std::nan("")};
  for (const double value : doubles) {
    EXPECT_EQ(written([&](CsvWriter& out) { out.number(value); }),
              jsonText([&](JsonWriter& out) { out.number(value); }))
        << value;
  }
  EXPECT_EQ(written([](CsvWriter& out) { out.real(2.55f); }), "2.55");
  EXPECT_EQ(written([](CsvWriter& out) {
              out.real(infinity);
              out.number(std::nan(""));
              out.integer(7);
            }),
            ",,7");
}

}  // namespace
}  // namespace msmatch
