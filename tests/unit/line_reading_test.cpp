// What a served line says about its own reading, and the figures behind a
// no-match: the words and columns the field reader gives for each way it
// passes over, cuts or zeroes a field; the line as text; and each cause's
// figures against the manual's numbers or the strip formula at the stored
// widths.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "scripted_console.h"
#include "serve/outcome_words.h"
#include "serve/reason_figures.h"
#include "serve/request_service.h"
#include "served_outcomes.h"

namespace msmatch {
namespace {

ServedRequest serveLine(const std::string& line) {
  testing::TextBytes bytes(line + "\n");
  RequestService service(bytes);
  ServedRequest served;
  EXPECT_TRUE(service.serveNext(served));
  return served;
}

// The read list as word:column[:field] entries, as --csv writes it.
std::string entriesOf(const LineReading& reading) {
  std::string text;
  for (int i = 0; i < reading.count; ++i) {
    const ReadEntry& e = reading.entries[i];
    if (!text.empty()) text += ' ';
    text += std::string(readWord(e.word)) + ':' + std::to_string(e.column);
    if (e.field > 0) text += ':' + std::to_string(e.field);
  }
  return text;
}

struct ReadCase {
  const char* name;
  std::string line;
  const char* entries;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class LineReadingWords : public ::testing::TestWithParam<ReadCase> {};

TEST_P(LineReadingWords, NameWhatTheFieldReaderDidWithItsColumnAndField) {
  const ReadCase& c = GetParam();
  const ServedRequest served = serveLine(c.line);
  EXPECT_EQ(entriesOf(served.reading), c.entries);
  EXPECT_EQ(served.skipped(), served.reading.holdsNoRequest());
}

const std::string good = "1,50,0,10,15,4,2.55,.031,.0014";

INSTANTIATE_TEST_SUITE_P(
    Lines, LineReadingWords,
    ::testing::Values(
        ReadCase{"AllNineRead", good, ""},
        ReadCase{"UnitAfterAValue", "1,50,0,10,15,4GHz,2.55,.031,.0014", "skipped_text:14:7"},
        ReadCase{"EmptyLine", "", "blank_line:0"}, ReadCase{"Blanks", " \t ", "blank_line:3"},
        ReadCase{"Comment", "  # " + good, "comment_line:2"},
        ReadCase{"Words", "hello world", "skipped_text:0:1"},
        ReadCase{"CommentAfterAField", "4 # four", "skipped_text:2:2"},
        ReadCase{"TextAfterTheNinth", good + " GHz", "text_after_ninth_field:31"},
        ReadCase{"FieldsAfterTheNinth", good + ",7,8", "text_after_ninth_field:31"},
        ReadCase{"TwoFields", "1,50", "missing_fields:4:3"},
        ReadCase{"EmptyField", "1,50,,30", "empty_field:5:3 missing_fields:8:5"},
        ReadCase{"TwoNumbersInOneToken", "1.2.3", "no_separator:3:2 missing_fields:5:3"},
        ReadCase{"LoneSign", "- 5", "no_digits:0:1 missing_fields:3:3"},
        ReadCase{"BareAmpersand", "&-5", "no_digits:0:1 no_separator:1:2 missing_fields:3:3"},
        ReadCase{"NineteenDigits", "1000000000000000000,2",
                 "too_many_digits:0:1 missing_fields:21:3"},
        ReadCase{"ExponentLetterAlone", "1E,2", "exponent_without_digits:0:1 skipped_text:1:2"},
        ReadCase{"ExponentSignAlone", "1E+,2",
                 "exponent_without_digits:0:1 no_separator:2:2 no_digits:2:2 missing_fields:5:4"},
        ReadCase{"ExponentBeyondRange", "1E307,5",
                 "exponent_out_of_range:0:1 no_separator:4:2 missing_fields:7:4"},
        ReadCase{"BasedNumberAbove16Bits", "&H123456,2",
                 "based_number_out_of_range:0:1 no_separator:7:2 missing_fields:10:4"},
        ReadCase{"OverlongLine", good + "," + std::string(269, '7'),
                 "text_after_ninth_field:31 line_cut:255"},
        ReadCase{"OverlongComment", "# " + std::string(300, 'x'), "comment_line:0 line_cut:255"},
        ReadCase{"CursorKeyCode", std::string("1,50\0,3", 7), "skipped_text:4:3"}),
    [](const ::testing::TestParamInfo<ReadCase>& test) { return std::string(test.param.name); });

TEST(LineReading, TheTextHasOneCharacterForEachOfTheLine) {
  // Code page 437 above 127 and for the control codes, as the dialogue shows
  // them; a tab and a line feed as they are; code 0 as the symbol for null.
  const ServedRequest served = serveLine(std::string("1,\x82\x04\t\0\x7f", 7));
  EXPECT_EQ(typedText(served.reading), "1,\u00e9\u2666\t\u2400\u2302");
  EXPECT_EQ(entriesOf(served.reading), "skipped_text:2:2");
}

TEST(LineReading, ALineOfTheInputAfterEditingIsTheText) {
  // Backspace erases, as in the dialogue: the text is what the reader read.
  const ServedRequest served = serveLine("1,5X\b0");
  EXPECT_EQ(typedText(served.reading), "1,50");
  EXPECT_EQ(served.request.zaReal, 50);
}

// A line typed key by key, with the editor's Backspace and Esc, read
// field by field as the service reads it.
std::string entriesOfTyped(testing::ScriptedKeys& keys, std::string* text = nullptr) {
  testing::DiscardedBytes echo;
  ConsoleOutput output(echo);
  LineInput input(output, keys);
  ReadingRecord record;
  input.listenForReading(&record);
  record.start();
  EXPECT_TRUE(input.readInputLine({}));
  for (int field = 0; field < typedValueCount; ++field) input.nextNumberField();
  const LineReading& reading = record.finish(input.line());
  if (text != nullptr) *text = typedText(reading);
  return entriesOf(reading);
}

TEST(LineReading, WhatAnEraseTookBackIsNoPartOfTheLine) {
  // A cut line of 300 keys, then the editor's erase, then a short request
  // with a unit after a value.
  const std::string cut(300, '7');
  const std::string unit = "1,50,0,10,15,4GHz,2.55,.031,.0014";
  testing::ScriptedKeys escaped;
  escaped.type(cut).press(testing::codeKey(escapeKey)).type(unit);
  std::string text;
  EXPECT_EQ(entriesOfTyped(escaped, &text), "skipped_text:14:7");
  EXPECT_EQ(text, unit);

  // One Backspace is enough: the line is no longer full.
  testing::ScriptedKeys backspaced;
  backspaced.type(good + "," + cut)
      .press(testing::codeKey(backspaceKey))
      .press(testing::codeKey(enterKey));
  EXPECT_EQ(entriesOfTyped(backspaced), "text_after_ninth_field:31");

  // Cut again after the erase: the cut stands, after the fields' words.
  testing::ScriptedKeys recut;
  recut.type(cut).press(testing::codeKey(escapeKey)).type("1,50,0,10X" + cut);
  EXPECT_EQ(entriesOfTyped(recut), "skipped_text:9:5 line_cut:255");
}

TEST(SkippedLines, StoreNothingAndCountAsLines) {
  testing::TextBytes bytes("\n# heading\n" + good + "\n");
  RequestService service(bytes);
  ServedRequest served;
  ASSERT_TRUE(service.serveNext(served));
  EXPECT_EQ(outcomeWord(served.outcome), "skipped");
  EXPECT_EQ(wordsOfSkippedLine(served.reading.lineWord()).reason, "blank_line");
  ASSERT_TRUE(service.serveNext(served));
  EXPECT_EQ(outcomeWord(served.outcome), "skipped");
  EXPECT_EQ(wordsOfSkippedLine(served.reading.lineWord()).reason, "comment_line");
  EXPECT_EQ(served.lineNumber, 2);
  ASSERT_TRUE(service.serveNext(served));
  EXPECT_EQ(outcomeWord(served.outcome), "design");
  EXPECT_EQ(served.lineNumber, 3);
  EXPECT_EQ(served.reading.count, 0);
}

// The strip formula in double precision, as the width search evaluates it
// in extended: the impedance of a strip of effective width we.
double stripImpedance(double we, double er, double h) {
  return 376.819437 * h /
         (we * std::sqrt(er) * (1 + 1.735 * std::pow(er, -0.07240001) * std::pow(we / h, -0.836)));
}

double thicknessCorrection(double h, double t) {
  return (1 + std::log(2 * h / t)) * (t / 3.14159265);
}

double figure(const ServedRequest& served, std::string_view name) {
  const ReasonFigures figures = reasonFiguresOf(served);
  const ReasonFigure* found = figures.find(name);
  EXPECT_NE(found, nullptr) << name;
  return found == nullptr ? std::nan("") : found->value;
}

std::vector<std::string_view> namesOf(const ServedRequest& served) {
  std::vector<std::string_view> names;
  for (const ReasonFigure& f : reasonFiguresOf(served)) names.push_back(f.name);
  return names;
}

using Names = std::vector<std::string_view>;
const Names section = {"line_impedance_ohms", "electrical_length_deg", "wavelengths"};
Names sectionAnd(Names more) {
  Names names = section;
  names.insert(names.end(), more.begin(), more.end());
  return names;
}

TEST(ReasonFigures, TheManualsLineAboveTheNarrowestStrip) {
  // The manual: about 141.4 ohm asked for where the narrowest strip on that
  // substrate has about 117.3 ohm.
  const ServedRequest served = serveLine("2,200,0,100,1,4,10,.031,.0014");
  ASSERT_EQ(testing::noMatchOf(served).cause, DesignOutcome::noStripNarrowEnough);
  EXPECT_EQ(namesOf(served),
            sectionAnd({"narrowest_strip_impedance_ohms", "thickness_correction_in"}));
  EXPECT_NEAR(figure(served, "line_impedance_ohms"), 141.4, 0.05);
  EXPECT_NEAR(figure(served, "narrowest_strip_impedance_ohms"), 117.3, 0.05);
  // The strip of zero width: its effective width is the thickness correction.
  const double correction = thicknessCorrection(.031, .0014);
  EXPECT_NEAR(figure(served, "thickness_correction_in") / correction, 1, 1e-6);
  EXPECT_NEAR(
      figure(served, "narrowest_strip_impedance_ohms") / stripImpedance(correction, 10, .031), 1,
      1e-6);
}

TEST(ReasonFigures, AConductorTooThickHasNoStripAndItsCorrectionBelowZero) {
  const ServedRequest served = serveLine("2,50,0,100,90,4,2.55,.031,.2");
  ASSERT_EQ(testing::noMatchOf(served).cause, DesignOutcome::noStripNarrowEnough);
  EXPECT_EQ(namesOf(served), sectionAnd({"thickness_correction_in"}));
  EXPECT_LT(figure(served, "thickness_correction_in"), 0);
  EXPECT_NEAR(figure(served, "thickness_correction_in") / thicknessCorrection(.031, .2), 1, 1e-6);
}

TEST(ReasonFigures, TheManualsSquareThatNoLineHas) {
  // (50 x 1525 - 25 x 2500) / (25 - 50) = -550, as the manual works it out.
  const ServedRequest served = serveLine("2,50,0,25,-30,4,9.8,.05,.01");
  ASSERT_EQ(testing::noMatchOf(served).cause, DesignOutcome::noRealLineImpedance);
  EXPECT_EQ(namesOf(served), Names{"line_impedance_squared_ohms_squared"});
  EXPECT_EQ(figure(served, "line_impedance_squared_ohms_squared"), -550);
}

TEST(ReasonFigures, EqualResistancesGiveTheirRealPart) {
  const ServedRequest served = serveLine("3,50,50,50,10,4,2.55,.031,.0014");
  ASSERT_EQ(testing::noMatchOf(served).cause, DesignOutcome::equalResistances);
  EXPECT_EQ(namesOf(served), Names{"resistance_ohms"});
  EXPECT_EQ(figure(served, "resistance_ohms"), 50);
}

TEST(ReasonFigures, AnInputRefusedBelowTheHeadingGivesTheSectionFound) {
  // The manual's type 1 example designs 14.79019927978516 ohm and 0.10629654
  // wavelengths; with its substrate or frequency refused it needs the same.
  for (const char* line : {"1,50,0,10,15,0,2.55,.031,.0014", "1,50,0,10,15,4,0,.031,.0014",
                           "1,50,0,10,15,4,2.55,-.031,.0014", "1,50,0,10,15,4,2.55,.031,0",
                           "1,50,0,10,15,4GHz,2.55,.031,.0014"}) {
    const ServedRequest served = serveLine(line);
    ASSERT_EQ(outcomeWord(served.outcome), "no_match") << line;
    EXPECT_EQ(namesOf(served), section) << line;
    EXPECT_EQ(figure(served, "line_impedance_ohms"), 14.79019927978516f) << line;
    EXPECT_EQ(figure(served, "wavelengths"), 0.10629654f) << line;
    EXPECT_EQ(figure(served, "electrical_length_deg"), 360 * static_cast<double>(0.10629654f))
        << line;
  }
}

TEST(ReasonFigures, TheWidestStripStillAboveTheLine) {
  const ServedRequest served = serveLine("2,0.02,0,0.03,0,4,2.55,.031,.0014");
  ASSERT_EQ(testing::noMatchOf(served).cause, DesignOutcome::noStripWideEnough);
  EXPECT_EQ(namesOf(served), sectionAnd({"widest_strip_width_in", "widest_strip_impedance_ohms"}));
  const double width = figure(served, "widest_strip_width_in");
  // From 256 inches the last step of 0.00001 inch no longer moves a Real.
  EXPECT_GE(width, 256);
  EXPECT_EQ(static_cast<float>(width + 0.00001), static_cast<float>(width));
  EXPECT_GE(figure(served, "widest_strip_impedance_ohms"), figure(served, "line_impedance_ohms"));
  EXPECT_NEAR(figure(served, "widest_strip_impedance_ohms") /
                  stripImpedance(width + thicknessCorrection(.031, .0014), 2.55, .031),
              1, 1e-6);
}

TEST(ReasonFigures, AWidthBelowZeroWithItsCorrection) {
  const ServedRequest served = serveLine("2,200,0,100,0,4,2.55,.031,.03");
  ASSERT_EQ(testing::noMatchOf(served).cause, DesignOutcome::negativeWidth);
  EXPECT_EQ(namesOf(served), sectionAnd({"width_below_zero_in", "thickness_correction_in"}));
  const double width = figure(served, "width_below_zero_in");
  const double correction = figure(served, "thickness_correction_in");
  EXPECT_LT(width, 0);
  EXPECT_NEAR(correction / thicknessCorrection(.031, .03), 1, 1e-6);
  // The search's last width, on its grid: the strip there, with the correction,
  // is at the line impedance, and the next step of 0.00001 inch below it.
  EXPECT_GE(stripImpedance(width + correction, 2.55, .031), 141.42135);
  EXPECT_LT(stripImpedance(width + 0.00002 + correction, 2.55, .031), 141.42137);
}

TEST(ReasonFigures, NoneForAnyOtherOutcome) {
  for (const char* line : {"1,50,0,10,15,4,2.55,.031,.0014", "4", "1E39", "", "# x"}) {
    EXPECT_EQ(reasonFiguresOf(serveLine(line)).count, 0) << line;
  }
}

}  // namespace
}  // namespace msmatch
