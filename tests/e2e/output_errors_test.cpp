// Standard output that fails or fills up, end to end: a full device and a
// closed pipe end the run with the documented status and message, and a
// non-blocking pipe whose reader is slow still gets every byte, in order.
// Standard input that cannot be read ends every front end the same way.
#include <signal.h>

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "program_run.h"

namespace {

using msmatch::testing::InputEnd;
using msmatch::testing::OutputEnd;
using msmatch::testing::readFile;
using msmatch::testing::RunResult;

const std::string request = "1,50,0,10,15,4,2.55,.031,.0014\n";
const std::string noSpace = "msmatch: write error: No space left on device\n";

enum class Destination {
  fullDevice,       // /dev/full
  fullDeviceBoth,   // standard error on /dev/full too
  closedPipe,       // a pipe whose reader has gone
  slowNonBlocking,  // a non-blocking pipe, read late and in small pieces
  pipe,             // a pipe, read as the program writes
};

// Runs the program with the arguments and the input, its standard output
// sent where the destination says, SIGPIPE at its default or ignored; its
// standard input the input, or one that cannot be read.
RunResult run(const std::vector<std::string>& arguments, const std::string& input,
              Destination destination, bool ignoreBrokenPipe = false,
              InputEnd source = InputEnd::bytes) {
  msmatch::testing::ProgramRun program{.arguments = arguments,
                                       .input = input,
                                       .standardInput = source,
                                       .brokenPipeIgnored = ignoreBrokenPipe,
                                       .timeLimit = std::chrono::seconds(30)};
  switch (destination) {
    case Destination::fullDevice: program.standardOutput = OutputEnd::fullDevice; break;
    case Destination::fullDeviceBoth:
      program.standardOutput = OutputEnd::fullDevice;
      program.standardError = OutputEnd::fullDevice;
      break;
    case Destination::closedPipe: program.standardOutput = OutputEnd::closedPipe; break;
    case Destination::slowNonBlocking: program.standardOutput = OutputEnd::slowNonBlocking; break;
    case Destination::pipe: break;
  }
  return msmatch::testing::runProgram(MSMATCH_BINARY, program);
}

struct FailedOutputCase {
  const char* name;
  std::vector<std::string> arguments;
  std::string input;
  Destination destination;
  bool ignoreBrokenPipe;
  int exitStatus;  // -1: ended by the signal instead
  int signalNumber;
  std::string standardError;
};

void PrintTo(const FailedOutputCase& c, std::ostream* os) { *os << c.name; }

class FailedOutputTest : public ::testing::TestWithParam<FailedOutputCase> {};

TEST_P(FailedOutputTest, EndsAtOnceWithItsStatusAndMessage) {
  const FailedOutputCase& c = GetParam();
  const RunResult outcome = run(c.arguments, c.input, c.destination, c.ignoreBrokenPipe);
  ASSERT_FALSE(outcome.timedOut);
  EXPECT_EQ(outcome.exitStatus, c.exitStatus);
  EXPECT_EQ(outcome.signalNumber, c.signalNumber);
  EXPECT_EQ(outcome.standardError, c.standardError);
}

// Each run has more to write than the failed write: many requests, or the
// whole help text.
const std::string manyRequests = [] {
  std::string lines;
  for (int i = 0; i < 50; ++i) lines += request;
  return lines;
}();

INSTANTIATE_TEST_SUITE_P(
    Runs, FailedOutputTest,
    ::testing::Values(
        FailedOutputCase{"dialogue_to_full_device",
                         {},
                         manyRequests,
                         Destination::fullDevice,
                         false,
                         1,
                         0,
                         noSpace},
        FailedOutputCase{"fault_stop_to_full_device",
                         {},
                         "1E39\n",
                         Destination::fullDevice,
                         false,
                         1,
                         0,
                         noSpace},
        FailedOutputCase{
            "empty_input_to_full_device", {}, "", Destination::fullDevice, false, 1, 0, noSpace},
        // Nowhere to say it: the status alone tells.
        FailedOutputCase{"standard_error_full_too",
                         {},
                         manyRequests,
                         Destination::fullDeviceBoth,
                         false,
                         1,
                         0,
                         ""},
        FailedOutputCase{
            "help_to_full_device", {"--help"}, "", Destination::fullDevice, false, 1, 0, noSpace},
        FailedOutputCase{"version_to_full_device",
                         {"--version"},
                         "",
                         Destination::fullDevice,
                         false,
                         1,
                         0,
                         noSpace},
        // As "| head" expects: the closed pipe's signal ends the program.
        FailedOutputCase{"dialogue_to_closed_pipe",
                         {},
                         manyRequests,
                         Destination::closedPipe,
                         false,
                         -1,
                         SIGPIPE,
                         ""},
        FailedOutputCase{
            "help_to_closed_pipe", {"--help"}, "", Destination::closedPipe, false, -1, SIGPIPE, ""},
        // With the signal ignored by the parent, the closed pipe is a write
        // error like any other.
        FailedOutputCase{"dialogue_to_closed_pipe_signal_ignored",
                         {},
                         manyRequests,
                         Destination::closedPipe,
                         true,
                         1,
                         0,
                         "msmatch: write error: Broken pipe\n"},
        FailedOutputCase{"help_to_closed_pipe_signal_ignored",
                         {"--help"},
                         "",
                         Destination::closedPipe,
                         true,
                         1,
                         0,
                         "msmatch: write error: Broken pipe\n"}),
    [](const ::testing::TestParamInfo<FailedOutputCase>& test) {
      return std::string(test.param.name);
    });

struct FailedInputCase {
  const char* name;
  std::vector<std::string> arguments;
  InputEnd source;
  std::string standardError;
  // The output is what the front end writes on an empty input, up to and
  // including the first of these bytes: all it wrote before its first read.
  std::string lastBytesBeforeTheRead;
};

void PrintTo(const FailedInputCase& c, std::ostream* os) { *os << c.name; }

class FailedInputTest : public ::testing::TestWithParam<FailedInputCase> {};

// A read that fails is no end of the input: the run ends with status 1 and
// the reason, after what it wrote so far and nothing more.
TEST_P(FailedInputTest, EndsWithTheReadErrorNotAsAtTheEndOfInput) {
  const FailedInputCase& c = GetParam();
  const RunResult emptyInput = run(c.arguments, "", Destination::pipe);
  ASSERT_EQ(emptyInput.exitStatus, 0);
  std::size_t cut = 0;
  if (!c.lastBytesBeforeTheRead.empty()) {
    const std::size_t at = emptyInput.standardOutput.find(c.lastBytesBeforeTheRead);
    ASSERT_NE(at, std::string::npos);
    cut = at + c.lastBytesBeforeTheRead.size();
  }

  const RunResult outcome = run(c.arguments, "", Destination::pipe, false, c.source);
  ASSERT_FALSE(outcome.timedOut);
  EXPECT_EQ(outcome.exitStatus, 1);
  EXPECT_EQ(outcome.signalNumber, 0);
  EXPECT_EQ(outcome.standardError, c.standardError);
  EXPECT_EQ(outcome.standardOutput, emptyInput.standardOutput.substr(0, cut));
}

const std::string badDescriptor = "msmatch: read error: Bad file descriptor\n";
const std::string isDirectory = "msmatch: read error: Is a directory\n";

INSTANTIATE_TEST_SUITE_P(
    Runs, FailedInputTest,
    ::testing::Values(
        FailedInputCase{"dialogue_closed", {}, InputEnd::closed, badDescriptor, "ENTER DATA? "},
        FailedInputCase{"dialogue_directory", {}, InputEnd::directory, isDirectory, "ENTER DATA? "},
        FailedInputCase{"json_closed", {"--json"}, InputEnd::closed, badDescriptor, ""},
        FailedInputCase{"json_directory", {"--json"}, InputEnd::directory, isDirectory, ""},
        // The page's beginning, up to where its sections would start.
        FailedInputCase{"html_closed", {"--html"}, InputEnd::closed, badDescriptor, "<main>\n"},
        FailedInputCase{
            "html_directory", {"--html"}, InputEnd::directory, isDirectory, "<main>\n"}),
    [](const ::testing::TestParamInfo<FailedInputCase>& test) {
      return std::string(test.param.name);
    });

// A parent can hand down a non-blocking standard output. Over 2 MB go out
// while the reader lags behind: all of it arrives, in order, and the run ends
// as usual.
TEST(NonBlockingOutput, SlowReaderGetsEveryByteInOrder) {
  const std::string one = readFile(std::string(SCENARIO_DIR) + "/result_input_network.out");
  const std::size_t bannerEnd = one.find('\n') + 1;
  const std::string banner = one.substr(0, bannerEnd);
  const std::string finalPrompt = "ENTER DATA? \n";
  const std::string answer = one.substr(bannerEnd, one.size() - bannerEnd - finalPrompt.size());
  const int requests = 3000;
  std::string input;
  std::string expected = banner;
  for (int i = 0; i < requests; ++i) {
    input += request;
    expected += answer;
  }
  expected += finalPrompt;
  ASSERT_GT(expected.size(), 2000000u);

  const RunResult outcome = run({}, input, Destination::slowNonBlocking);
  ASSERT_FALSE(outcome.timedOut);
  EXPECT_EQ(outcome.exitStatus, 0);
  EXPECT_EQ(outcome.standardError, "");
  EXPECT_EQ(outcome.standardOutput.size(), expected.size());
  EXPECT_TRUE(outcome.standardOutput == expected) << "the output differs from the expected answers";
}

}  // namespace
