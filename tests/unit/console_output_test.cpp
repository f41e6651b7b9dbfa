#include "console/console_output.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "numeric/fault.h"
#include "scripted_console.h"

namespace msmatch {
namespace {

using testing::RecordedWrites;

class ConsoleOutputTest : public ::testing::Test {
 protected:
  // What reached the sink since the last call.
  std::string shown() {
    out.flush();
    std::string text = sink.all();
    sink.writes.clear();
    return text;
  }
  void moveToColumn(int column) {
    if (out.column() != 1) out.printEndOfLine();
    out.writeText(std::string(static_cast<std::size_t>(column - 1), 'x'));
    ASSERT_EQ(out.column(), column);
    shown();
  }

  RecordedWrites sink;
  ConsoleOutput out{sink};
};

std::string blanks(int count) { return std::string(static_cast<std::size_t>(count), ' '); }
std::string label(int length) { return std::string(static_cast<std::size_t>(length), 'L'); }

TEST_F(ConsoleOutputTest, SourceLineWithOneNumber) {
  out.printString(label(31));
  out.printZoneSeparator();
  out.printNumber(50.0f);
  out.printZoneSeparator();
  out.printString("OHMS");
  out.printEndOfLine();
  EXPECT_EQ(shown(), label(31) + blanks(11) + " 50 " + blanks(10) + "OHMS\n");
  EXPECT_EQ(out.column(), 1);
}

TEST_F(ConsoleOutputTest, ComplexLineWhoseMagnitudeMovesToTheNextLine) {
  out.printString(label(36));
  out.printZoneSeparator();
  out.printNumber(2.2f);
  out.printString("+J");
  out.printNumber(1.1f);
  out.printZoneSeparator();
  out.printString("OHMS");
  out.printEndOfLine();
  EXPECT_EQ(shown(), label(36) + blanks(6) + " 2.200000047683716 +J\n" + " 1.100000023841858 " +
                         blanks(9) + "OHMS\n");
}

TEST_F(ConsoleOutputTest, SeparatorNearTheMarginEndsTheLine) {
  out.printString(label(36));
  out.printZoneSeparator();
  out.printNumber(2.2f);
  out.printZoneSeparator();
  out.printString("GHZ");
  out.printEndOfLine();
  EXPECT_EQ(shown(), label(36) + blanks(6) + " 2.200000047683716 \nGHZ\n");
}

TEST_F(ConsoleOutputTest, ResultLineInExponentForm) {
  out.printString(label(21));
  out.printZoneSeparator();
  out.printNumber(0.0123f);
  out.printZoneSeparator();
  out.printString("IN.");
  out.printEndOfLine();
  EXPECT_EQ(shown(), label(21) + blanks(7) + " 1.229999959468842E-002 " + blanks(4) + "IN.\n");
}

TEST_F(ConsoleOutputTest, ZoneSeparatorReachesTheNextZoneOrEndsTheLine) {
  for (int column = 1; column <= lineWidth; ++column) {
    SCOPED_TRACE(column);
    moveToColumn(column);
    out.printZoneSeparator();
    const std::string written = shown();
    if (column >= 57) {
      EXPECT_EQ(written, "\n");
      EXPECT_EQ(out.column(), 1);
    } else {
      const int nextZone = column < 15 ? 15 : column < 29 ? 29 : column < 43 ? 43 : 57;
      EXPECT_EQ(written, blanks(nextZone - column));
      EXPECT_EQ(out.column(), nextZone);
    }
    out.printEndOfLine();
    shown();
  }
}

struct FitCase {
  int startColumn;
  int length;
  const char* expectedLayout;  // b: break, t: the text, w: automatic break inside it
  int endColumn;
};

void PrintTo(const FitCase& c, std::ostream* out) {
  *out << c.length << " characters at column " << c.startColumn;
}

class FitRuleTest : public ConsoleOutputTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(FitRuleTest, BreaksOnlyWhenTheItemWouldRunPastTheLine) {
  const FitCase& c = GetParam();
  moveToColumn(c.startColumn);
  const std::string text(static_cast<std::size_t>(c.length), 'n');
  out.printString(text);
  std::string expected;
  const std::string layout = c.expectedLayout;
  int column = c.startColumn;
  std::size_t used = 0;
  for (char step : layout) {
    if (step == 'b') {
      expected += "\n";
      column = 1;
    } else {
      // the rest of the line, or of the text
      const std::size_t count = std::min<std::size_t>(text.size() - used, lineWidth - column + 1);
      expected += text.substr(used, count);
      used += count;
      column += static_cast<int>(count);
      if (column > lineWidth) {
        expected += "\n";
        column = 1;
      }
    }
  }
  ASSERT_EQ(used, text.size());
  EXPECT_EQ(shown(), expected);
  EXPECT_EQ(out.column(), c.endColumn);
}

INSTANTIATE_TEST_SUITE_P(
    Items, FitRuleTest,
    ::testing::Values(FitCase{62, 19, "t", 1},    // ends in 80, then the automatic break
                      FitCase{63, 19, "bt", 20},  // would end in 81
                      FitCase{1, 80, "t", 1},     // a whole line
                      FitCase{2, 80, "bt", 1},    // a whole line, after a break
                      FitCase{5, 100, "tt", 25},  // too long for any line: no break first
                      FitCase{80, 82, "ttt", 2},  // the same from the last column
                      FitCase{80, 0, "", 80},     // empty: nothing, never a break
                      FitCase{80, 1, "t", 1}));

TEST_F(ConsoleOutputTest, NumberItemFitsLikeAString) {
  moveToColumn(62);
  out.printNumber(2.2f);
  EXPECT_EQ(shown(), " 2.200000047683716 \n");
  moveToColumn(63);
  out.printNumber(2.2f);
  EXPECT_EQ(shown(), "\n 2.200000047683716 ");
  EXPECT_EQ(out.column(), 20);
}

TEST_F(ConsoleOutputTest, FullLineThenEndOfLineLeavesAnEmptyLine) {
  out.printString(std::string(80, 'f'));
  out.printEndOfLine();
  EXPECT_EQ(shown(), std::string(80, 'f') + "\n\n");
}

TEST_F(ConsoleOutputTest, EndsOfLineAtColumnOneGiveEmptyLines) {
  out.printEndOfLine();
  out.printEndOfLine();
  out.printEndOfLine();
  EXPECT_EQ(shown(), "\n\n\n");
  EXPECT_EQ(out.column(), 1);
}

TEST_F(ConsoleOutputTest, NumbersAndStringsFollowEachOtherDirectly) {
  out.printNumber(-5.0f);
  out.printNumber(4.0f);
  out.printString("A");
  EXPECT_EQ(shown(), "-5  4 A");
  EXPECT_EQ(out.column(), 8);
}

TEST_F(ConsoleOutputTest, FaultReportLine) {
  moveToColumn(30);
  out.printEndOfLine();
  out.printString("Error");
  out.printNumber(11.0f);
  out.printString(" at pgm-ctr:");
  out.printNumber(1017.0f);
  EXPECT_EQ(shown(), "\nError 11  at pgm-ctr: 1017 ");
  EXPECT_EQ(out.column(), 28);
}

TEST_F(ConsoleOutputTest, NonFiniteNumberWritesNothingAndRecordsOverflow) {
  const Real notFinite[] = {std::numeric_limits<Real>::quiet_NaN(),
                            std::numeric_limits<Real>::infinity(),
                            -std::numeric_limits<Real>::infinity()};
  for (Real value : notFinite) {
    clearPendingFault();
    moveToColumn(70);
    out.printNumber(value);
    EXPECT_EQ(shown(), "");
    EXPECT_EQ(out.column(), 70);
    EXPECT_EQ(pendingFault(), FaultCode::overflow);
  }
  clearPendingFault();
}

struct ControlCase {
  int startColumn;
  unsigned char code;
  const char* bytes;
  int endColumn;
};

void PrintTo(const ControlCase& c, std::ostream* out) {
  *out << "code " << int{c.code} << " at column " << c.startColumn;
}

class ControlCodeTest : public ConsoleOutputTest,
                        public ::testing::WithParamInterface<ControlCase> {};

TEST_P(ControlCodeTest, WritesItsBytesAndMovesTheColumn) {
  const ControlCase& c = GetParam();
  moveToColumn(c.startColumn);
  const char character = static_cast<char>(c.code);
  out.writeText(std::string_view(&character, 1));
  EXPECT_EQ(shown(), c.bytes) << "code " << int{c.code} << " at " << c.startColumn;
  EXPECT_EQ(out.column(), c.endColumn) << "code " << int{c.code} << " at " << c.startColumn;
}

INSTANTIATE_TEST_SUITE_P(
    ActingCodes, ControlCodeTest,
    ::testing::Values(ControlCase{10, 7, "\a", 10}, ControlCase{1, 9, "        ", 9},
                      ControlCase{9, 9, "        ", 17}, ControlCase{12, 9, "     ", 17},
                      ControlCase{72, 9, " ", 73}, ControlCase{73, 9, "        \n", 1},
                      ControlCase{80, 9, " \n", 1}, ControlCase{30, 10, "\n", 1},
                      ControlCase{30, 13, "\n", 1}, ControlCase{30, 11, "\x1b[H", 1},
                      ControlCase{30, 12, "\x1b[2J\x1b[H", 1}, ControlCase{5, 28, "\x1b[C", 6},
                      ControlCase{79, 28, "\x1b[C", 80}, ControlCase{80, 28, "\x1b[E", 1},
                      ControlCase{5, 29, "\x1b[D", 4}, ControlCase{1, 29, "\x1b[A\x1b[80G", 80},
                      ControlCase{5, 30, "\x1b[A", 5}, ControlCase{5, 31, "\x1b[B", 5}));

INSTANTIATE_TEST_SUITE_P(
    ShownAsCharacters, ControlCodeTest,
    ::testing::Values(ControlCase{5, 0, " ", 6}, ControlCase{5, 1, "\u263A", 6},
                      ControlCase{5, 8, "\u25D8", 6}, ControlCase{5, 14, "\u266B", 6},
                      ControlCase{5, 27, "\u2190", 6}, ControlCase{5, 127, "\u2302", 6},
                      ControlCase{5, 128, "\u00C7", 6}, ControlCase{5, 196, "\u2500", 6},
                      ControlCase{5, 255, "\u00A0", 6}, ControlCase{80, 3, "\u2665\n", 1},
                      ControlCase{5, 'A', "A", 6}, ControlCase{5, '~', "~", 6}));

TEST_F(ConsoleOutputTest, EraseSequenceStepsBackAcrossTheLineStart) {
  moveToColumn(1);
  out.writeText("\x1d \x1d");
  EXPECT_EQ(shown(), "\x1b[A\x1b[80G \n\x1b[A\x1b[80G");
  EXPECT_EQ(out.column(), 80);
}

TEST_F(ConsoleOutputTest, HoldsShortOutputUntilFlushed) {
  out.printString("ENTER DATA");
  out.writeText("? ");
  EXPECT_TRUE(sink.writes.empty());
  out.flush();
  ASSERT_EQ(sink.writes.size(), 1u);
  EXPECT_EQ(sink.writes[0], "ENTER DATA? ");
  out.flush();
  EXPECT_EQ(sink.writes.size(), 1u);
}

TEST_F(ConsoleOutputTest, SendsAFullBufferWithoutLosingBytes) {
  std::string expected;
  for (int line = 0; line < 1000; ++line) {
    const std::string text = "LINE " + std::to_string(line) + " \x01\xDB";
    out.writeText(text);
    out.printEndOfLine();
    expected += "LINE " + std::to_string(line) + " \u263A\u2588\n";
  }
  // More than the buffer holds: some of it went out already, in large writes.
  EXPECT_FALSE(sink.writes.empty());
  out.flush();
  EXPECT_LE(sink.writes.size(), expected.size() / 4096);
  EXPECT_EQ(sink.all(), expected);
}

TEST_F(ConsoleOutputTest, ResetStartsOverAtColumnOneOnTheNewSink) {
  out.writeText("dropped");
  RecordedWrites other;
  out.reset(other);
  EXPECT_EQ(out.column(), 1);
  out.writeText("kept");
  out.flush();
  EXPECT_TRUE(sink.writes.empty());
  EXPECT_EQ(other.all(), "kept");
}

TEST(FileDescriptorSinkTest, WritesAllBytesToTheDescriptor) {
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  FileDescriptorSink sink(pipeEnds[1]);
  const std::string text(3000, 'p');
  sink.write(text.data(), text.size());
  close(pipeEnds[1]);
  std::string received;
  char chunk[512];
  for (ssize_t n; (n = read(pipeEnds[0], chunk, sizeof chunk)) > 0;)
    received.append(chunk, static_cast<std::size_t>(n));
  close(pipeEnds[0]);
  EXPECT_EQ(received, text);
}

TEST(TheConsoleTest, WritesToStandardOutput) {
  std::fflush(stdout);
  const int savedOutput = dup(STDOUT_FILENO);
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  dup2(pipeEnds[1], STDOUT_FILENO);
  console().printString("ON STANDARD OUTPUT");
  console().flush();
  dup2(savedOutput, STDOUT_FILENO);
  close(savedOutput);
  close(pipeEnds[1]);
  char received[64] = {};
  const ssize_t n = read(pipeEnds[0], received, sizeof received - 1);
  close(pipeEnds[0]);
  EXPECT_EQ(std::string(received, n > 0 ? static_cast<std::size_t>(n) : 0), "ON STANDARD OUTPUT");
}

}  // namespace
}  // namespace msmatch
