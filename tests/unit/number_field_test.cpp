// The field reader and the number scanner: typed lines and the values that
// nine field reads give, before any rounding to Real.
//
// Expected values are written as decimal texts and converted with strtold,
// which rounds correctly to Extended: the scanner must agree exactly wherever
// the effective exponent lies between -18 and 18.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "console/line_input.h"
#include "numeric/fault.h"
#include "scripted_console.h"

namespace msmatch {
namespace {

using namespace std::string_literals;

// The dialogue's prompt: "? ", and a line end after Enter.
constexpr PromptOptions dataLine{.promptText = "", .showQuestionMark = true, .endLine = true};
using testing::CapturedBytes;
using testing::ScriptedKeys;

struct FieldCase {
  std::string typed;  // "\0" stands for a key without a character code
  std::array<const char*, 9> values;
};

Extended decimal(const char* text) { return std::strtold(text, nullptr); }

// Types the line into a fresh editor, Enter, and reads nine fields.
std::array<Extended, 9> nineFields(const std::string& typed) {
  CapturedBytes bytes;
  ConsoleOutput output(bytes);
  ScriptedKeys keys;
  for (char c : typed)
    keys.press(c == '\0' ? testing::keyWithoutCode()
                         : testing::codeKey(static_cast<unsigned char>(c)));
  keys.press(testing::codeKey(enterKey));
  LineInput input(output, keys);
  EXPECT_TRUE(input.readInputLine(dataLine));
  std::array<Extended, 9> values{};
  for (Extended& value : values) value = input.nextNumberField();
  return values;
}

void expectFields(const FieldCase& c) {
  SCOPED_TRACE("typed line: \"" + c.typed + "\"");
  const std::array<Extended, 9> got = nineFields(c.typed);
  for (std::size_t i = 0; i < got.size(); ++i) {
    const Extended want = decimal(c.values[i]);
    EXPECT_EQ(got[i], want) << "field " << i + 1;
    EXPECT_EQ(std::signbit(got[i]), std::signbit(want)) << "sign of field " << i + 1;
  }
}

TEST(FieldReader, ExamplesOfTheInputConvention) {
  const FieldCase cases[] = {
      {"2,50,0,25,-30,4,9.8,.05,.01", {"2", "50", "0", "25", "-30", "4", "9.8", ".05", ".01"}},
      {"  2 , 50 , 0 , 25 , -30 , 4 , 9.8 , .05 , .01  ",
       {"2", "50", "0", "25", "-30", "4", "9.8", ".05", ".01"}},
      {"2 50 0 25 -30 4 9.8 .05 .01", {"2", "50", "0", "25", "-30", "4", "9.8", ".05", ".01"}},
      {"2,50,0,25,-30,4,9.8,.05,.01,7,8", {"2", "50", "0", "25", "-30", "4", "9.8", ".05", ".01"}},
      {"1,5E1,0,3.0E+1,-2e1,2D0,9.8,25E-3,1d-2",
       {"1", "50", "0", "30", "-20", "2", "9.8", ".025", ".01"}},
      {"1,50", {"1", "50", "0", "0", "0", "0", "0", "0", "0"}},
      {"", {"0", "0", "0", "0", "0", "0", "0", "0", "0"}},
      {"     ", {"0", "0", "0", "0", "0", "0", "0", "0", "0"}},
      {"1,50,,30", {"1", "50", "0", "30", "0", "0", "0", "0", "0"}},
      {"1, ,30", {"1", "0", "30", "0", "0", "0", "0", "0", "0"}},
      {",50", {"0", "50", "0", "0", "0", "0", "0", "0", "0"}},
      {"1,50,X,30,20", {"1", "50", "0", "0", "0", "0", "0", "0", "0"}},
      {"1.5!,2", {"1.5", "0", "0", "0", "0", "0", "0", "0", "0"}},
      {"1 E5,2", {"1", "0", "0", "0", "0", "0", "0", "0", "0"}},
      {"1,2;3", {"1", "2", "0", "0", "0", "0", "0", "0", "0"}},
      {"1.2.3", {"1.2", ".3", "0", "0", "0", "0", "0", "0", "0"}},
      {"- 5", {"0", "5", "0", "0", "0", "0", "0", "0", "0"}},
      {"--5", {"0", "-5", "0", "0", "0", "0", "0", "0", "0"}},
      {"-,5", {"0", "5", "0", "0", "0", "0", "0", "0", "0"}},
      {"&H10,&O17,&B101,&HFFFF,&17,&hff", {"16", "15", "5", "-1", "15", "255", "0", "0", "0"}},
      {"1\t2\n3", {"1", "2", "3", "0", "0", "0", "0", "0", "0"}},
      {"1\0"s
       "2",
       {"1", "0", "0", "0", "0", "0", "0", "0", "0"}},
  };
  for (const FieldCase& c : cases) expectFields(c);
}

// After an invalid number the scan resumes at the exponent letter, at the
// exponent's sign, at the digit that passed 324, at the last exponent digit
// (effective exponent out of range), or after the digit that passed 16 bits.
TEST(FieldReader, ResumptionAfterAnInvalidNumber) {
  const FieldCase cases[] = {
      {"1E,2", {"0", "0", "0", "0", "0", "0", "0", "0", "0"}},
      {"1E+,2", {"0", "0", "2", "0", "0", "0", "0", "0", "0"}},
      {"1d-,2", {"0", "0", "2", "0", "0", "0", "0", "0", "0"}},
      {"1E310,5", {"0", "0", "5", "0", "0", "0", "0", "0", "0"}},
      {"1E3250,7", {"0", "50", "7", "0", "0", "0", "0", "0", "0"}},
      {"15E-307,4", {"0", "7", "4", "0", "0", "0", "0", "0", "0"}},
      {"&H100001,3", {"0", "1", "3", "0", "0", "0", "0", "0", "0"}},
      {"&HFFFFF,3", {"0", "3", "0", "0", "0", "0", "0", "0", "0"}},
      {"&200000 9", {"0", "9", "0", "0", "0", "0", "0", "0", "0"}},
  };
  for (const FieldCase& c : cases) expectFields(c);
}

TEST(FieldReader, BasedIntegers) {
  const FieldCase cases[] = {
      {"&H7FFF,&H8000,&HFFFF,&177777,&Q777,&o10,&B11111111,&hAbC,&h0",
       {"32767", "-32768", "-1", "-1", "511", "8", "255", "2748", "0"}},
      // Reading stops at the first character that is no digit of the base.
      {"&18,&B12,&H1G", {"1", "8", "1", "2", "1", "0", "0", "0", "0"}},
      // No digit: the "&" and the base letter alone give 0.
      {"&,&H,&B 4", {"0", "0", "0", "4", "0", "0", "0", "0", "0"}},
      // The sign is not part of the form, before the "&" or after it.
      {"-&H10", {"0", "16", "0", "0", "0", "0", "0", "0", "0"}},
      {"&-5,&H-5,+&O7", {"0", "-5", "0", "-5", "0", "7", "0", "0", "0"}},
  };
  for (const FieldCase& c : cases) expectFields(c);
}

TEST(FieldReader, MantissaDigitsAndOneRounding) {
  const FieldCase cases[] = {
      // 18 mantissa digits are read exactly; 19 give 0 and no exponent is read.
      {"100000000000000000,123456789012345678,1000000000000000000E2",
       {"1E17", "123456789012345678", "0", "0", "0", "0", "0", "0", "0"}},
      {"0.00000000000000001,1.00000000000000000,1.000000000000000000,7",
       {"1E-17", "1", "0", "7", "0", "0", "0", "0", "0"}},
      {"00000000000000000000000001E2", {"0", "0", "0", "0", "0", "0", "0", "0", "0"}},
      // One rounding of M x 10^n and of M / 10^-n.
      {"123456789012345678E18,1.23456789012345678,-.98765432109876543d-1",
       {"123456789012345678E18", "1.23456789012345678", "-.098765432109876543", "0", "0", "0", "0",
        "0", "0"}},
      {"5., .5 ,+.,-.0E5,-0,+0", {"5", ".5", "0", "-0", "-0", "0", "0", "0", "0"}},
  };
  for (const FieldCase& c : cases) expectFields(c);
}

// Beyond 10^18 a power of ten is 2^fraction times 2^whole of k log2 10; it is
// good to the last bit or so of Extended, and the scaled value has one more
// rounding. A few units of the last place bound it and still catch a power that
// is off by one or a log2 10 that is not good to the last bit.
constexpr Extended powerOfTenTolerance = 0x1p-61L;

void expectNear(Extended got, Extended want) {
  EXPECT_LE(std::fabs(got - want), std::fabs(want) * powerOfTenTolerance) << got << " vs " << want;
  EXPECT_EQ(std::signbit(got), std::signbit(want));
}

TEST(NumberScanner, EveryPowerOfTenInRange) {
  for (int k = -306; k <= 306; ++k) {
    const std::string text = "1E" + std::to_string(k);
    SCOPED_TRACE(text);
    const ScannedNumber got = scanNumber(reinterpret_cast<const unsigned char*>(text.data()),
                                         static_cast<int>(text.size()));
    EXPECT_EQ(got.consumed, static_cast<int>(text.size()));
    if (k >= -18 && k <= 18)
      EXPECT_EQ(got.value, decimal(text.c_str()));
    else
      expectNear(got.value, decimal(text.c_str()));
  }
}

TEST(FieldReader, ExponentLimits) {
  const FieldCase cases[] = {
      // The exponent's running value may reach 324, the effective exponent
      // 306 counting the fraction digits; 325 and 307 are invalid.
      {".000000000000000001E324,.000000000000000001E325",
       {"1E306", "0", "5", "0", "0", "0", "0", "0", "0"}},
      {"10E305,1E307,.1E-305,1.5E-306", {"1E306", "0", "7", "1E-306", "0", "6", "0", "0", "0"}},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE("typed line: \"" + c.typed + "\"");
    const std::array<Extended, 9> got = nineFields(c.typed);
    for (std::size_t i = 0; i < got.size(); ++i) {
      SCOPED_TRACE("field " + std::to_string(i + 1));
      expectNear(got[i], decimal(c.values[i]));
    }
  }
}

TEST(FieldReader, ValueBeyondRealRangeIsAnOrdinaryExtendedWithoutFault) {
  clearPendingFault();
  const std::array<Extended, 9> got = nineFields("1E39,-3E-50,9.99999999999999999E305");
  EXPECT_GT(got[0], static_cast<Extended>(std::numeric_limits<Real>::max()));
  expectNear(got[0], decimal("1E39"));
  expectNear(got[1], decimal("-3E-50"));
  expectNear(got[2], decimal("9.99999999999999999E305"));
  EXPECT_EQ(pendingFault(), FaultCode::none);
}

TEST(FieldReader, ReadsPastTheEndGiveZeroAndStayAtTheEnd) {
  CapturedBytes bytes;
  ConsoleOutput output(bytes);
  ScriptedKeys keys;
  keys.type("1,2 ").press(testing::codeKey(enterKey)).type("7").press(testing::codeKey(enterKey));
  LineInput input(output, keys);
  ASSERT_TRUE(input.readInputLine(dataLine));
  EXPECT_EQ(input.nextNumberField(), 1);
  EXPECT_EQ(input.nextNumberField(), 2);
  EXPECT_EQ(input.line().scanPosition, 4);
  EXPECT_EQ(input.nextNumberField(), 0);
  EXPECT_EQ(input.line().scanPosition, 4);
  // The next line replaces the rest of this one and reads from its start.
  ASSERT_TRUE(input.readInputLine(dataLine));
  EXPECT_EQ(input.line().scanPosition, 0);
  EXPECT_EQ(input.nextNumberField(), 7);
  EXPECT_EQ(input.nextNumberField(), 0);
}

// The scanner looks at no character beyond the count it is given.
TEST(NumberScanner, StopsAtTheGivenCount) {
  struct Case {
    const char* text;
    int remaining;
    const char* value;
    int consumed;
  };
  const Case cases[] = {
      {"12345", 2, "12", 2},      {"1E5", 2, "0", 1},      {"1E+5", 3, "0", 2},
      {"&H1F", 3, "1", 3},        {"&H1F", 2, "0", 2},     {"-5", 1, "0", 1},
      {"5", 0, "0", 0},           {"&HFFFF1", 6, "-1", 6}, {"1.25E-1", 7, ".125", 7},
      {"1.25E-1x", 4, "1.25", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " within " + std::to_string(c.remaining));
    const ScannedNumber got =
        scanNumber(reinterpret_cast<const unsigned char*>(c.text), c.remaining);
    EXPECT_EQ(got.value, decimal(c.value));
    EXPECT_EQ(got.consumed, c.consumed);
  }
}

}  // namespace
}  // namespace msmatch
