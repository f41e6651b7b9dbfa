// Files named on the command line are the standard input of every front end:
// the run gives what the files' bytes piped in turn would give. A file that
// cannot be read refuses the run before anything is written.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "program_run.h"

namespace {

using msmatch::testing::readFile;
using msmatch::testing::runProgram;
using msmatch::testing::RunResult;

std::string scenario(const char* name) { return std::string(SCENARIO_DIR) + "/" + name + ".in"; }

// The dialogue, then each front end chosen by an option.
const std::vector<std::vector<std::string>> frontEndOptions = {{}, {"--json"}, {"--html"}};

std::vector<std::string> withFiles(std::vector<std::string> arguments,
                                   const std::vector<std::string>& files) {
  arguments.insert(arguments.end(), files.begin(), files.end());
  return arguments;
}

// The first file ends without a line end, so its last line runs on into the
// second file's first, as in a pipe; "-" stands for the run's own input.
TEST(InputFiles, AreReadInTurnAsTheirBytesPipedWouldBe) {
  const std::string first = scenario("last_line_without_line_end");
  const std::string second = scenario("result_input_network");
  const std::string third = scenario("no_match_after_echo");
  const std::string piped = readFile(first) + readFile(third) + readFile(second);
  for (const auto& options : frontEndOptions) {
    const RunResult expected = runProgram(MSMATCH_BINARY, {.arguments = options, .input = piped});
    const RunResult run = runProgram(
        MSMATCH_BINARY,
        {.arguments = withFiles(options, {first, "-", second}), .input = readFile(third)});
    const std::string name = options.empty() ? "dialogue" : options.front();
    ASSERT_FALSE(run.timedOut) << name;
    EXPECT_EQ(run.exitStatus, expected.exitStatus) << name;
    EXPECT_EQ(run.standardOutput, expected.standardOutput) << name;
    EXPECT_EQ(run.standardError, expected.standardError) << name;
    EXPECT_GT(expected.standardOutput.size(), readFile(second).size()) << name;
  }
}

TEST(InputFiles, OneThatCannotBeReadRefusesTheRunBeforeAnyOutput) {
  const std::string good = scenario("result_input_network");
  const std::string missing = std::string(SCENARIO_DIR) + "/no_such_file.in";
  const struct {
    std::vector<std::string> files;
    std::string message;
  } cases[] = {
      {{good, missing}, "msmatch: " + missing + ": No such file or directory\n"},
      {{missing, good, missing}, "msmatch: " + missing + ": No such file or directory\n"},
      {{good, SCENARIO_DIR}, std::string("msmatch: ") + SCENARIO_DIR + ": Is a directory\n"},
  };
  for (const auto& options : frontEndOptions) {
    for (const auto& c : cases) {
      const RunResult run = runProgram(
          MSMATCH_BINARY,
          {.arguments = withFiles(options, c.files), .input = "1,50,0,10,15,4,2.55,.031,.0014\n"});
      ASSERT_FALSE(run.timedOut);
      EXPECT_EQ(run.exitStatus, 2) << c.message;
      EXPECT_EQ(run.standardOutput, "") << c.message;
      EXPECT_EQ(run.standardError, c.message);
    }
  }
}

}  // namespace
