// Whole runs of the program with piped input: each scenario's input file is
// its standard input, and its whole output must equal the expected file byte
// for byte, with exit status 0.
#include <string>

#include <gtest/gtest.h>

#include "program_run.h"

namespace {

using msmatch::testing::readFile;
using msmatch::testing::runProgram;
using msmatch::testing::RunResult;

class ScenarioTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ScenarioTest, OutputAndExitStatusAsExpected) {
  const std::string base = std::string(SCENARIO_DIR) + "/" + GetParam();
  const std::string expected = readFile(base + ".out");
  const RunResult run = runProgram(MSMATCH_BINARY, {.input = readFile(base + ".in")});
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.standardOutput, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Dialogue, ScenarioTest,
    ::testing::Values(
        // Banner, prompt and the end of the input.
        "empty_input", "last_line_without_line_end", "rejected_network_types",
        // The fault stop after the nine stores.
        "value_beyond_real_range",
        // The screen sequences: result, no match after the echo, no match
        // below the heading.
        "result_input_network", "no_match_after_echo", "no_match_below_heading",
        // The echo layouts.
        "layout_output_network", "layout_interstage_network", "layout_non_whole_type",
        "refused_reactive_source", "long_number_texts",
        // Requests that would crash or misreport without the mended faults.
        "quarter_wave_between_resistances", "source_resistance_zero", "narrow_strip",
        "line_above_narrowest_strip", "conductor_too_thick",
        // Boards on which the width search once never ended.
        "plateau_boards"),
    [](const ::testing::TestParamInfo<const char*>& test) { return std::string(test.param); });

}  // namespace
