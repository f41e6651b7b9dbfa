// The dialogue's own output: echo layouts and their columns, the refused
// reactive source, the heading rule, the result and no-match blocks, and the
// request loop run on scripted keys.
#include <gtest/gtest.h>
#include <unistd.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "console/console_output.h"
#include "console/key_source.h"
#include "dialogue/data_echo.h"
#include "dialogue/request_loop.h"
#include "dialogue/result_report.h"
#include "numeric/fault.h"
#include "scripted_console.h"
#include "synthesis/design_quantities.h"
#include "synthesis/design_request.h"
#include "synthesis/network_kind.h"

namespace msmatch {
namespace {

using testing::CapturedBytes;
using testing::ScriptedKeys;

std::string blanks(int count) { return std::string(static_cast<std::size_t>(count), ' '); }

// The fault report goes through the run's console, so every test writes
// there, captured.
class DialogueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clearPendingFault();
    console().reset(sink_);
  }
  // Back to standard output: the captures die with the test, and a later
  // fault report must not write into them.
  void TearDown() override {
    static FileDescriptorSink standardOutput(STDOUT_FILENO);
    console().flush();
    console().reset(standardOutput);
    clearPendingFault();
  }

  std::string output() {
    console().flush();
    return sink_.text;
  }

  // Runs a whole dialogue on the keys, one key a character ('\r' is Enter);
  // true when it stopped on a fault.
  bool run(std::string_view keys) {
    ScriptedKeys source;
    source.type(keys);
    try {
      runDialogue(console(), source);
    } catch (const ProgramStop&) {
      return true;
    }
    return false;
  }

  CapturedBytes sink_;
};

DesignRequest request(Real type, Real zaReal, Real zaImag, Real zbReal, Real zbImag, Real freqGhz,
                      Real dielectric, Real substrate, Real conductor) {
  return DesignRequest{type,    zaReal,     zaImag,    zbReal,   zbImag,
                       freqGhz, dielectric, substrate, conductor};
}

const std::string openingLines = "\n\n" + blanks(27) + "DATA ENTERED\n\n";

const std::string banner = "ENTER ALL TRANISTOR IMPEDANCES AS VIEWED FROM CIRCUIT\n";
const std::string rejection = "INPUT DATA NOT IN CORRECT FORMAT. RETYPE IT.\n";
const std::string noMatch = "BASIC MATCH NOT POSSIBLE WITH DATA ENTERED.\n";

// The closing lines for frequency 4, dielectric constant 10, substrate 1 and
// conductor 0.5: every number short, every unit in column 57.
const std::string shortClosingLines =
    "     FREQUENCY                   =  " + blanks(6) + " 4 " + blanks(11) + "GHZ\n" +
    "     DIELECTRIC CONSTANT         =  " + blanks(6) + " 10 \n" +
    "     SUBSTRATE THICKNESS         =  " + blanks(6) + " 1 " + blanks(11) + "IN\n" +
    "     CONDUCTOR THICKNESS         =  " + blanks(6) + " .5 " + blanks(10) + "IN\n";

struct EchoCase {
  const char* name;
  DesignRequest request;
  std::string impedanceLines;  // the two lines between the opening and the closing lines
};

void PrintTo(const EchoCase& c, std::ostream* os) { *os << c.name; }

class EchoLayoutTest : public DialogueTest, public ::testing::WithParamInterface<EchoCase> {};

TEST_P(EchoLayoutTest, PrintsTheLayoutOfItsNetworkType) {
  const EchoCase& c = GetParam();
  printEchoOpening(console());
  printEchoValues(console(), c.request);
  EXPECT_EQ(output(), openingLines + c.impedanceLines + shortClosingLines);
}

// Columns: labels 1 to 31 or 1 to 36, the first number from column 43, the
// unit in column 57 when the numbers end by column 55.
INSTANTIATE_TEST_SUITE_P(
    Layouts, EchoLayoutTest,
    ::testing::Values(
        EchoCase{"SourceWithPositiveReactance", request(1, 50, 0, 10, 15, 4, 10, 1, 0.5f),
                 "     SOURCE IMPEDANCE       =  " + blanks(11) + " 50 " + blanks(10) + "OHMS\n" +
                     "     IMPEDANCE NUMBER 1          =  " + blanks(6) + " 10 +J 15 " + blanks(4) +
                     "OHMS\n"},
        EchoCase{"SourceWithNegativeReactance", request(1, 50, 0, 10, -25, 4, 10, 1, 0.5f),
                 "     SOURCE IMPEDANCE       =  " + blanks(11) + " 50 " + blanks(10) + "OHMS\n" +
                     "     IMPEDANCE NUMBER 1          =  " + blanks(6) + " 10 -J 25 " + blanks(4) +
                     "OHMS\n"},
        EchoCase{"NegativeZeroReactanceIsPlusJZero",
                 request(1, 50, -0.0f, 10, -0.0f, 4, 10, 1, 0.5f),
                 "     SOURCE IMPEDANCE       =  " + blanks(11) + " 50 " + blanks(10) + "OHMS\n" +
                     "     IMPEDANCE NUMBER 1          =  " + blanks(6) + " 10 +J 0 " + blanks(5) +
                     "OHMS\n"},
        EchoCase{"InterstageShowsNumberThreeFirst", request(3, 60, -5, 20, 30, 4, 10, 1, 0.5f),
                 "     IMPEDANCE NUMBER 3          =  " + blanks(6) + " 20 +J 30 " + blanks(4) +
                     "OHMS\n" + "     IMPEDANCE NUMBER 4          =  " + blanks(6) + " 60 -J 5 " +
                     blanks(5) + "OHMS\n"},
        EchoCase{"LoadHidesItsReactance", request(2, 200, 7, 100, -1, 4, 10, 1, 0.5f),
                 "     LOAD IMPEDANCE              =  " + blanks(6) + " 200 " + blanks(9) +
                     "OHMS\n" + "     IMPEDANCE NUMBER 2          =  " + blanks(6) + " 100 -J 1 " +
                     blanks(4) + "OHMS\n"},
        EchoCase{"NonWholeTypeAboveTwoTakesLoadLayout",
                 request(2.5f, 50, 0, 10, 15, 4, 10, 1, 0.5f),
                 "     LOAD IMPEDANCE              =  " + blanks(6) + " 50 " + blanks(10) +
                     "OHMS\n" + "     IMPEDANCE NUMBER 2          =  " + blanks(6) + " 10 +J 15 " +
                     blanks(4) + "OHMS\n"},
        EchoCase{"NonWholeTypeBelowTwoTakesLoadLayout",
                 request(1.5f, 50, 3, 10, 15, 4, 10, 1, 0.5f),
                 "     LOAD IMPEDANCE              =  " + blanks(6) + " 50 " + blanks(10) +
                     "OHMS\n" + "     IMPEDANCE NUMBER 2          =  " + blanks(6) + " 10 +J 15 " +
                     blanks(4) + "OHMS\n"},
        // The magnitude would end in column 82: the fit rule puts it on the
        // next line, and the unit follows in the second zone there.
        EchoCase{"LongComplexLineBreaksBeforeTheMagnitude",
                 request(2, 50, 0, 2.2f, 1.1f, 4, 10, 1, 0.5f),
                 "     LOAD IMPEDANCE              =  " + blanks(6) + " 50 " + blanks(10) +
                     "OHMS\n" + "     IMPEDANCE NUMBER 2          =  " + blanks(6) +
                     " 2.200000047683716 +J\n" + " 1.100000023841858 " + blanks(9) + "OHMS\n"}),
    [](const ::testing::TestParamInfo<EchoCase>& test) { return std::string(test.param.name); });

// A number text of 14 characters or more leaves the zone separator past
// column 56, so it ends the line and the unit starts the next one.
TEST_F(DialogueTest, LongNumberTextsPushTheUnitsToTheNextLine) {
  printEchoValues(console(), request(2, 50, 0, 10, 15, 2.2f, 2.55f, 0.031f, 0.0014f));
  const std::string closing =
      "     FREQUENCY                   =  " + blanks(6) + " 2.200000047683716 \nGHZ\n" +
      "     DIELECTRIC CONSTANT         =  " + blanks(6) + " 2.549999952316284 \n" +
      "     SUBSTRATE THICKNESS         =  " + blanks(6) + " 3.099999949336052E-002 \nIN\n" +
      "     CONDUCTOR THICKNESS         =  " + blanks(6) + " 1.39999995008111E-003 \nIN\n";
  const std::string text = output();
  ASSERT_GE(text.size(), closing.size());
  EXPECT_EQ(text.substr(text.size() - closing.size()), closing);
}

struct HeadingCase {
  Real networkType;
  std::string heading;
};

TEST_F(DialogueTest, HeadingNamesTheNetworkByItsOwnRule) {
  const HeadingCase cases[] = {
      {1, blanks(16) + "INPUT NETWORK LINE PARAMETERS"},
      {2, blanks(16) + "OUTPUT NETWORK LINE PARAMETERS"},
      {3, blanks(14) + "INTERSTAGE NETWORK LINE PARAMETERS"},
      {1.5f, blanks(16) + "INPUT NETWORK LINE PARAMETERS"},
      {2.5f, blanks(16) + "INPUT NETWORK LINE PARAMETERS"},
  };
  for (const HeadingCase& c : cases) {
    CapturedBytes sink;
    console().reset(sink);
    printHeadingBlock(console(), networkKindOf(request(c.networkType, 0, 0, 0, 0, 0, 0, 0, 0)));
    console().flush();
    EXPECT_EQ(sink.text, "\n" + c.heading + "\n\n") << c.networkType;
  }
}

// Numbers from column 29; the unit in column 43 after a short number text,
// in column 57 after a long one; "IN." with its point; three empty lines.
TEST_F(DialogueTest, ResultBlockLinesAndClosing) {
  DesignQuantities quantities;
  quantities.lineImpedance = 50;
  quantities.lineLength = 0.0123f;
  quantities.stripWidth = -0.5f;
  printResultBlock(console(), quantities);
  EXPECT_EQ(output(), "    IMPEDANCE       =" + blanks(7) + " 50 " + blanks(10) + "OHMS\n" +
                          "    LENGTH          =" + blanks(7) + " 1.229999959468842E-002 " +
                          blanks(4) + "IN.\n" + "    WIDTH           =" + blanks(7) + "-.5 " +
                          blanks(10) + "IN.\n\n\n\n");
}

TEST_F(DialogueTest, NoMatchReportHasOneEmptyLineBeforeAndThreeAfter) {
  printNoMatchReport(console());
  EXPECT_EQ(output(), "\n" + noMatch + "\n\n\n");
}

TEST_F(DialogueTest, EndOfInputOnTheFirstPromptClosesItsLine) {
  EXPECT_FALSE(run(""));
  EXPECT_EQ(output(), banner + "ENTER DATA? \n");
}

// The banner once; each rejection line follows its input line directly and
// the next prompt follows the rejection line directly. An empty line reads
// as all zeros and is rejected too.
TEST_F(DialogueTest, RejectedTypesAskAgainWithoutTheBanner) {
  EXPECT_FALSE(run("0.5\r3.5\r\r"));
  EXPECT_EQ(output(), banner + "ENTER DATA? 0.5\n" + rejection + "ENTER DATA? 3.5\n" + rejection +
                          "ENTER DATA? \n" + rejection + "ENTER DATA? \n");
}

struct RangeCase {
  const char* typed;
  bool accepted;
};

// Only the type field is typed: an accepted type is echoed with zeros, and
// with equal (zero) resistances it ends in the no-match report.
TEST_F(DialogueTest, RangeTestIncludesBothEnds) {
  const RangeCase cases[] = {
      {"1", true},           {"3", true},   {"2.5", true},        {"0", false},
      {"0.99999994", false}, {"-2", false}, {"3.0000002", false}, {"1E30", false},
  };
  for (const RangeCase& c : cases) {
    CapturedBytes sink;
    console().reset(sink);
    const std::string keys = std::string(c.typed) + "\r";
    EXPECT_FALSE(run(keys));
    console().flush();
    const std::string afterPrompt = sink.text.substr(banner.size());
    const std::string promptLine = "ENTER DATA? " + std::string(c.typed) + "\n";
    ASSERT_EQ(afterPrompt.substr(0, promptLine.size()), promptLine) << c.typed;
    const std::string reply = afterPrompt.substr(promptLine.size());
    if (c.accepted) {
      EXPECT_EQ(reply.substr(0, openingLines.size()), openingLines) << c.typed;
    } else {
      EXPECT_EQ(reply, rejection + "ENTER DATA? \n") << c.typed;
    }
  }
}

// The echo opens, and a reactive source of either sign is refused before any
// value is shown.
TEST_F(DialogueTest, RefusedReactiveSourceIsFollowedByTheRejectionLine) {
  for (const std::string line :
       {"1,50,.001,10,15,4,2.55,.031,.0014", "1,50,-.0001,10,15,4,2.55,.031,.0014"}) {
    CapturedBytes sink;
    console().reset(sink);
    EXPECT_FALSE(run(line + "\r"));
    console().flush();
    EXPECT_EQ(sink.text,
              banner + "ENTER DATA? " + line + "\n" + openingLines + rejection + "ENTER DATA? \n")
        << line;
  }
}

// Equal resistances fail before the heading: the report stands one empty
// line below the echo, and the next prompt three empty lines below it.
TEST_F(DialogueTest, NoMatchOfTheLineImpedanceFollowsTheEcho) {
  EXPECT_FALSE(run("2,50,0,50,10,4,10,1,.5\r"));
  EXPECT_EQ(output(), banner + "ENTER DATA? 2,50,0,50,10,4,10,1,.5\n" + openingLines +
                          "     LOAD IMPEDANCE              =  " + blanks(6) + " 50 " + blanks(10) +
                          "OHMS\n" + "     IMPEDANCE NUMBER 2          =  " + blanks(6) +
                          " 50 +J 10 " + blanks(4) + "OHMS\n" + shortClosingLines + "\n" + noMatch +
                          "\n\n\nENTER DATA? \n");
}

// A failed test of the width search leaves the heading block standing: two
// empty lines between the heading and the report.
TEST_F(DialogueTest, NoMatchOfTheWidthSearchFollowsTheHeading) {
  EXPECT_FALSE(run("3,50,50,10,10,0,10,1,.5\r"));
  const std::string closingWithZeroFrequency =
      "     FREQUENCY                   =  " + blanks(6) + " 0 " + blanks(11) + "GHZ\n" +
      shortClosingLines.substr(shortClosingLines.find('\n') + 1);
  EXPECT_EQ(output(),
            banner + "ENTER DATA? 3,50,50,10,10,0,10,1,.5\n" + openingLines +
                "     IMPEDANCE NUMBER 3          =  " + blanks(6) + " 10 +J 10 " + blanks(4) +
                "OHMS\n" + "     IMPEDANCE NUMBER 4          =  " + blanks(6) + " 50 +J 50 " +
                blanks(4) + "OHMS\n" + closingWithZeroFrequency + "\n" + blanks(14) +
                "INTERSTAGE NETWORK LINE PARAMETERS\n\n" + "\n" + noMatch + "\n\n\nENTER DATA? \n");
}

// A result ends with three empty lines before the next prompt, and the next
// request is served with no banner again.
TEST_F(DialogueTest, ResultIsFollowedByThreeEmptyLinesAndTheNextPrompt) {
  EXPECT_FALSE(run("1,50,0,10,15,4,2.55,.031,.0014\r0\r"));
  const std::string text = output();
  const std::string afterResult = "IN.\n\n\n\nENTER DATA? 0\n" + rejection + "ENTER DATA? \n";
  ASSERT_GE(text.size(), afterResult.size());
  EXPECT_EQ(text.substr(text.size() - afterResult.size()), afterResult);
  EXPECT_EQ(text.find("ENTER ALL"), 0u);
  EXPECT_EQ(text.find("ENTER ALL", 1), std::string::npos);
  EXPECT_NE(text.find("\n    IMPEDANCE       ="), std::string::npos);
}

// A typed value beyond the Real range stops the run at the check point after
// the nine stores: an empty line, the report, and no line end after it.
TEST_F(DialogueTest, ValueBeyondTheRealRangeStopsAfterTheInputLine) {
  EXPECT_TRUE(run("2,1E39,0,100,0,4,10,.031,.0014\r"));
  EXPECT_EQ(output(),
            banner + "ENTER DATA? 2,1E39,0,100,0,4,10,.031,.0014\n\nError 6  at pgm-ctr: 100 ");
}

// A fault in a design stage is the run's last output: the report line after
// an empty line, wherever the stage stopped, and nothing after it (not even
// the next request's prompt).
TEST_F(DialogueTest, FaultInADesignStageEndsTheRunWithItsReport) {
  struct Case {
    const char* line;
    const char* lastLineBeforeReport;
    const char* report;
  };
  const Case cases[] = {
      {"2,1E30,0,3E30,0,4,2.55,.031,.0014", "IN\n", "\nError 6  at pgm-ctr: 1017 "},
      {"1,50,0,10,15,1E-40,2.55,.031,.0014", "PARAMETERS\n\n", "\nError 6  at pgm-ctr: 1560 "},
      {"1,50,0,10,15,4,.01,.031,.0014", "PARAMETERS\n\n", "\nError 5  at pgm-ctr: 2299 "},
  };
  for (const Case& c : cases) {
    sink_ = CapturedBytes();
    console().reset(sink_);
    clearPendingFault();
    EXPECT_TRUE(run(std::string(c.line) + "\r1,50,0,10,15,4,2.55,.031,.0014\r")) << c.line;
    const std::string ending = std::string(c.lastLineBeforeReport) + c.report;
    const std::string text = output();
    ASSERT_GE(text.size(), ending.size()) << c.line;
    EXPECT_EQ(text.substr(text.size() - ending.size()), ending) << c.line;
    EXPECT_EQ(text.find("ENTER DATA", text.find(c.line)), std::string::npos) << c.line;
  }
}

}  // namespace
}  // namespace msmatch

namespace msmatch {
namespace {

// --board's single stub says what its strips' board warnings are, as a
// section's lines do: at 40 GHz on 31 mil the strips are above their
// transverse resonance and the board beyond the dispersion model.
TEST(BoardDialogue, TheStubsLinesEndWithItsStripsWarnings) {
  testing::CapturedBytes bytes;
  ConsoleOutput out(bytes);
  testing::ScriptedKeys keys;
  keys.type("1 50 0 4.413 -26.755 40 2.55 0.031 0.0014").press(testing::codeKey('\r'));
  runDialogue(out, keys, {.boardLines = true, .stubImpedanceOhms = std::nullopt});
  out.flush();
  EXPECT_NE(bytes.text.find(" DB\nWARNING: SUBSTRATE THICK FOR THE FREQUENCY, BEYOND THE "
                            "DISPERSION MODEL.\nWARNING: ABOVE THE STRIP'S FIRST TRANSVERSE "
                            "RESONANCE.\n"),
            std::string::npos)
      << bytes.text;
}

}  // namespace
}  // namespace msmatch
