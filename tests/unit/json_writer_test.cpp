// The JSON text writer: commas and nesting, escapes, the shortest texts of
// Reals and doubles, null for what JSON cannot hold, and output held back
// until it is flushed.
#include "json/json_writer.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "json_document.h"
#include "scripted_console.h"

namespace msmatch {
namespace {

using testing::CapturedBytes;

std::string written(void (*write)(JsonWriter&)) {
  CapturedBytes sink;
  JsonWriter out(sink);
  write(out);
  out.flush();
  return sink.text;
}

TEST(JsonWriter, PutsCommasAndColonsBetweenNestedValues) {
  EXPECT_EQ(written([](JsonWriter& out) {
              out.beginObject();
              out.key("a");
              out.integer(1);
              out.key("b");
              out.beginArray();
              out.integer(2);
              out.beginObject();
              out.endObject();
              out.beginArray();
              out.endArray();
              out.null();
              out.endArray();
              out.key("c");
              out.string("x");
              out.endObject();
              out.endLine();
              out.beginArray();
              out.endArray();
              out.endLine();
            }),
            "{\"a\":1,\"b\":[2,{},[],null],\"c\":\"x\"}\n[]\n");
}

// The text stays printable ASCII: every character beyond it is its escape,
// one beyond the Basic Multilingual Plane a pair, and a byte that starts no
// UTF-8 character the replacement character.
TEST(JsonWriter, EscapesQuotesBackslashesControlCharactersAndAllButAscii) {
  EXPECT_EQ(written([](JsonWriter& out) {
              out.beginObject();
              out.key("k");
              out.string(std::string_view("a\"b\\c\n\x01\x1f\x7f\xe9", 10));
              out.key("u");
              out.string("\u00e9\u2400 \U0001F600x");
              out.endObject();
            }),
            "{\"k\":\"a\\\"b\\\\c\\u000a\\u0001\\u001f\\u007f\\ufffd\","
            "\"u\":\"\\u00e9\\u2400 \\ud83d\\ude00x\"}");
}

TEST(JsonWriter, RealsAsTheShortestTextThatReadsBackTheSameReal) {
  struct Case {
    Real value;
    const char* text;
  };
  const Case cases[] = {{2.55f, "2.55"},     {0.031f, "0.031"},
                        {0.0014f, "0.0014"}, {4, "4"},
                        {-25, "-25"},        {-0.0f, "-0"},
                        {1e-5f, "1e-05"},    {3e38f, "3e+38"},
                        {1e16f, "1e+16"},    {0.41545987f, "0.41545987"}};
  for (const Case& c : cases) {
    CapturedBytes sink;
    JsonWriter out(sink);
    out.real(c.value);
    out.flush();
    EXPECT_EQ(sink.text, c.text);
  }
}

// Every text reads back as the same bits, through the strict reader's
// grammar, for Reals of every size, subnormals included.
TEST(JsonWriter, EveryRealAndDoubleReadsBackExactly) {
  for (std::uint32_t bits = 1; bits < 0x7f800000u; bits += 0x00012345u) {
    Real value;
    std::memcpy(&value, &bits, sizeof value);
    CapturedBytes sink;
    JsonWriter out(sink);
    out.beginArray();
    out.real(value);
    out.number(static_cast<double>(value) / 3);
    out.endArray();
    out.flush();
    const auto parsed = testing::parseJson(sink.text);
    EXPECT_EQ(parsed[0].as<Real>(), value) << sink.text;
    EXPECT_EQ(parsed[1].as<double>(), static_cast<double>(value) / 3) << sink.text;
  }
}

// One writer keeps the texts of the doubles it wrote lately: over many more
// values than it keeps, repeated and with neighbours of one bit apart and
// zeros of both signs, every text is still the value's own.
TEST(JsonWriter, RepeatedNumbersKeepEachTheirOwnText) {
  CapturedBytes sink;
  JsonWriter out(sink);
  std::string expected = "[";
  out.beginArray();
  for (int i = 0; i < 3000; ++i) {
    const double base = (i % 700) / 7.0;
    for (const double value : {base, -base, std::nextafter(base, 1e9)}) {
      out.number(value);
      char text[32];
      if (expected.size() > 1) expected += ',';
      expected.append(text, std::to_chars(text, text + sizeof text, value).ptr);
    }
  }
  out.endArray();
  out.flush();
  EXPECT_EQ(sink.text, expected + "]");
}

TEST(JsonWriter, NumbersThatJsonCannotHoldAreNull) {
  EXPECT_EQ(written([](JsonWriter& out) {
              out.beginArray();
              out.real(std::numeric_limits<Real>::quiet_NaN());
              out.real(-std::numeric_limits<Real>::infinity());
              out.number(std::numeric_limits<double>::infinity());
              out.number(std::nan(""));
              out.endArray();
            }),
            "[null,null,null,null]");
}

// A text made once is what number() writes for the value, in the same
// place among the commas; it stands for a value of the same bits only,
// so that 0 and -0 (equal, but written apart) never share one.
TEST(JsonWriter, ANumberTextMadeOnceWritesWhatNumberWrites) {
  constexpr double values[] = {0.0,
                               -0.0,
                               1.0 / 3,
                               -2.2250738585072014e-308,
                               std::numeric_limits<double>::denorm_min(),
                               std::numeric_limits<double>::lowest(),
                               1e21,
                               std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::quiet_NaN()};
  for (const double value : values) {
    CapturedBytes direct;
    CapturedBytes made;
    for (CapturedBytes* sink : {&direct, &made}) {
      JsonWriter out(*sink);
      out.beginArray();
      out.integer(1);
      sink == &direct ? out.number(value) : out.number(JsonNumber(value));
      out.endArray();
      out.flush();
    }
    EXPECT_EQ(made.text, direct.text) << value;
    EXPECT_TRUE(JsonNumber(value).isOf(value)) << value;
  }
  EXPECT_FALSE(JsonNumber(0.0).isOf(-0.0));
  EXPECT_FALSE(JsonNumber(-0.0).isOf(0.0));
  EXPECT_FALSE(JsonNumber(1.0 / 3).isOf(std::nextafter(1.0 / 3, 1.0)));
}

TEST(JsonWriter, HoldsItsOutputUntilFlushedOrItsBufferIsFull) {
  CapturedBytes sink;
  JsonWriter out(sink);
  out.integer(1);
  out.endLine();
  EXPECT_EQ(sink.text, "");
  out.flush();
  EXPECT_EQ(sink.text, "1\n");
  // A long run of values goes out in whole buffers, nothing lost or doubled.
  const std::string letters(100, 'x');
  out.beginArray();
  for (int i = 0; i < 1000; ++i) out.string(letters);
  out.endArray();
  EXPECT_GT(sink.text.size(), 2u);
  out.flush();
  const auto parsed = testing::parseJson(sink.text.substr(2));
  ASSERT_EQ(parsed.items.size(), 1000u);
  EXPECT_EQ(parsed[999].asString(), letters);
}

}  // namespace
}  // namespace msmatch
