// Unusual and hostile piped input, end to end: junk, overlong lines, every
// byte value, NUL bytes, CR LF endings and input that ends without a line
// end. Each run must end with exit status 0 and with the output the dialogue
// rules give, built here from the fixed texts and the expected files of the
// plain scenarios.
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "program_run.h"

namespace {

using msmatch::testing::readFile;
using msmatch::testing::RunResult;

const std::string banner = "ENTER ALL TRANISTOR IMPEDANCES AS VIEWED FROM CIRCUIT\n";
const std::string prompt = "ENTER DATA? ";
const std::string rejection = "INPUT DATA NOT IN CORRECT FORMAT. RETYPE IT.\n";
// The end of the input on an empty line: the open prompt line is closed.
const std::string endOfInput = prompt + "\n";
// The erase of one character: cursor left, a blank, cursor left.
const std::string erase = "\x1b[D \x1b[D";

const std::string inputRequest = "1,50,0,10,15,4,2.55,.031,.0014";
const std::string outputRequest = "2,50,0,50,10,4,2.55,.031,.0014";

std::string scenarioOutput(const std::string& name) {
  return readFile(std::string(SCENARIO_DIR) + "/" + name + ".out");
}

// The output of a scenario after its banner and its first prompt line.
std::string afterFirstEcho(const std::string& name) {
  const std::string output = scenarioOutput(name);
  const std::size_t bannerEnd = output.find('\n');
  return output.substr(output.find('\n', bannerEnd + 1) + 1);
}

RunResult runWithInput(const std::string& input) {
  return msmatch::testing::runProgram(MSMATCH_BINARY, {.input = input});
}

// The screen echo of a typed line of printable characters that starts in the
// column, by default the one after the prompt (13): the automatic break
// follows column 80.
std::string wrappedEcho(const std::string& line, int column = static_cast<int>(prompt.size()) + 1) {
  std::string echo;
  for (const char c : line) {
    echo += c;
    if (column == 80) {
      echo += '\n';
      column = 1;
    } else {
      ++column;
    }
  }
  return echo;
}

std::string rejectedLines(const std::vector<std::string>& echoes) {
  std::string output;
  for (const std::string& echo : echoes) output += prompt + echo + "\n" + rejection;
  return output;
}

struct BadInputCase {
  const char* name;
  std::string input;
  std::string expected;
};

void PrintTo(const BadInputCase& badInput, std::ostream* os) { *os << badInput.name; }

std::vector<BadInputCase> badInputCases() {
  const std::string overlong = inputRequest + "," + std::string(300 - inputRequest.size() - 1, '7');
  const std::string kept = overlong.substr(0, 255);  // the rest is dropped silently
  return {
      {"junk_lines", "abc\n;;;\n!#%\nX 1,2\nE5\n&G\n",
       banner + rejectedLines({"abc", ";;;", "!#%", "X 1,2", "E5", "&G"}) + endOfInput},
      {"line_of_300_characters", overlong + "\n",
       banner + prompt + wrappedEcho(kept) + "\n" + afterFirstEcho("result_input_network")},
      {"crlf_line_ends", "0.5\r\n3.5\r\n\r\n", scenarioOutput("rejected_network_types")},
      {"cr_line_ends", "0.5\r3.5\r\r", scenarioOutput("rejected_network_types")},
      {"lf_cr_is_two_line_ends", "0.5\r\n3.5\n\r", scenarioOutput("rejected_network_types")},
      // Code 0 is stored and shown as an empty cell; after the nine fields it
      // is never looked at, before them it blocks every field.
      {"nul_after_the_fields", outputRequest + std::string(1, '\0') + "7\n",
       banner + prompt + outputRequest + " 7\n" + afterFirstEcho("no_match_after_echo")},
      {"nul_before_the_fields", std::string(1, '\0') + outputRequest + "\n",
       banner + rejectedLines({" " + outputRequest}) + endOfInput},
      {"nul_bytes_only_without_line_end", std::string(3, '\0'),
       banner + rejectedLines({"   "}) + endOfInput},
      {"request_then_end_of_input", inputRequest, scenarioOutput("result_input_network")},
      {"rejected_line_then_end_of_input", "4", banner + rejectedLines({"4"}) + endOfInput},
      {"empty_input", "", banner + endOfInput},
  };
}

class BadInputTest : public ::testing::TestWithParam<BadInputCase> {};

TEST_P(BadInputTest, DefinedOutputAndExitStatusZero) {
  const RunResult run = runWithInput(GetParam().input);
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.standardOutput, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Piped, BadInputTest, ::testing::ValuesIn(badInputCases()),
                         [](const ::testing::TestParamInfo<BadInputCase>& test) {
                           return std::string(test.param.name);
                         });

// Number of UTF-8 code points in the text.
int codePoints(const std::string& text) {
  int count = 0;
  for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

// Every byte value as a key of its own, in the line "0,<byte>9": the first
// field is 0, so each line is rejected whatever the byte does. LF and CR end
// the line early (an extra line "9", rejected too); Backspace erases the
// comma and Esc the whole line, which changes the echo but not the answer.
TEST(EveryByteValue, EachLineAnsweredInOrderWithItsEcho) {
  std::string input;
  for (int byte = 0; byte < 256; ++byte) {
    input += "0,";
    input += static_cast<char>(byte);
    input += "9\n";
  }
  const RunResult run = runWithInput(input);
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.exitStatus, 0);
  ASSERT_EQ(run.standardOutput.compare(0, banner.size(), banner), 0);

  // One prompt line and one rejection per typed line, and no other lines.
  std::vector<std::string> lines;
  for (std::size_t at = banner.size(); at < run.standardOutput.size();) {
    const std::size_t end = run.standardOutput.find('\n', at);
    if (end == std::string::npos) break;
    lines.push_back(run.standardOutput.substr(at, end - at));
    at = end + 1;
  }
  const int lineEnds = 2;  // LF and CR each add a line
  ASSERT_EQ(lines.size(), 2u * (256 + lineEnds) + 1) << run.standardOutput;
  EXPECT_EQ(lines.back(), prompt);
  std::size_t next = 0;
  for (int byte = 0; byte < 256; ++byte) {
    SCOPED_TRACE("byte " + std::to_string(byte));
    const std::string& echoLine = lines[next];
    ASSERT_EQ(echoLine.compare(0, prompt.size(), prompt), 0);
    const std::string echo = echoLine.substr(prompt.size());
    if (byte == '\n' || byte == '\r') {
      EXPECT_EQ(echo, "0,");
      EXPECT_EQ(lines[next + 1] + "\n", rejection);
      EXPECT_EQ(lines[next + 2], prompt + "9");
      next += 2;
    } else if (byte == 8) {
      EXPECT_EQ(echo, "0," + erase + "9");
    } else if (byte == 27) {
      EXPECT_EQ(echo, "0," + erase + erase + "9");
    } else if (byte == '\t') {
      EXPECT_EQ(echo, "0,  9");  // from column 15 to the tab stop at 17
    } else if (byte >= 32 && byte < 127) {
      EXPECT_EQ(echo, std::string("0,") + static_cast<char>(byte) + "9");
    } else if ((byte <= 6) || (byte >= 14 && byte <= 26) || byte >= 127) {
      // Shown as a character of its own: one code point between "0," and "9".
      ASSERT_GE(echo.size(), 4u);
      EXPECT_EQ(echo.substr(0, 2), "0,");
      EXPECT_EQ(echo.back(), '9');
      EXPECT_EQ(codePoints(echo.substr(2, echo.size() - 3)), 1);
    }
    EXPECT_EQ(lines[next + 1] + "\n", rejection);
    next += 2;
  }
}

// The typed control bytes that move the cursor or clear the screen: each is
// echoed as its terminal sequence and moves the counted column as the cursor
// moves, so the automatic break in the 80 digits after it falls where the
// screen's line ends. Each line "0,<byte>99...9" is rejected, as its first
// field is 0; the byte stands in column 15.
TEST(ControlBytes, WriteTheirSequenceAndMoveTheColumn) {
  struct ControlByte {
    char byte;
    std::string written;
    int columnAfter;
  };
  const ControlByte cases[] = {
      {7, "\a", 15},             // bell: no movement
      {11, "\x1b[H", 1},         // top left corner
      {12, "\x1b[2J\x1b[H", 1},  // clear screen, top left corner
      {28, "\x1b[C", 16},        // cursor right
      {29, "\x1b[D", 14},        // cursor left
      {30, "\x1b[A", 15},        // cursor up: the same column
      {31, "\x1b[B", 15},        // cursor down: the same column
  };
  const std::string digits(80, '9');
  std::string input;
  std::string expected = banner;
  for (const ControlByte& c : cases) {
    input += std::string("0,") + c.byte + digits + "\n";
    expected += prompt + "0," + c.written + wrappedEcho(digits, c.columnAfter) + "\n" + rejection;
  }
  expected += endOfInput;
  const RunResult run = runWithInput(input);
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.standardOutput, expected);
}

}  // namespace
