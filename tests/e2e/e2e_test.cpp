// Whole runs of the program with piped input: each scenario's input file is
// its standard input, and its whole output must equal the expected file byte
// for byte, with exit status 0.
#include <algorithm>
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

// msmatch --board: the same dialogue, with the board's lines below each
// result's width line and the single-stub network's below each no-match
// line, and nothing else changed.
class BoardScenarioTest : public ::testing::TestWithParam<const char*> {};

TEST_P(BoardScenarioTest, OutputAndExitStatusAsExpected) {
  const std::string base = std::string(SCENARIO_DIR) + "/" + GetParam();
  const std::string input = readFile(base + ".in");
  const RunResult run = runProgram(MSMATCH_BINARY, {.arguments = {"--board"}, .input = input});
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.standardOutput, readFile(base + ".out"));
}

// Without the board's and the stub's lines, the run is the dialogue's byte
// for byte.
TEST_P(BoardScenarioTest, LessItsBoardLinesIsTheDialogue) {
  const std::string input = readFile(std::string(SCENARIO_DIR) + "/" + GetParam() + ".in");
  const RunResult board = runProgram(MSMATCH_BINARY, {.arguments = {"--board"}, .input = input});
  const RunResult plain = runProgram(MSMATCH_BINARY, {.input = input});
  std::string withoutBoardLines;
  std::size_t start = 0;
  while (start < board.standardOutput.size()) {
    std::size_t end = board.standardOutput.find('\n', start);
    end = end == std::string::npos ? board.standardOutput.size() : end + 1;
    const std::string line = board.standardOutput.substr(start, end - start);
    bool added = false;
    for (const char* prefix :
         {"    BOARD ", "WARNING: ", "SINGLE-STUB MATCH ", "SINGLE-STUB NETWORK,",
          "NO SINGLE-STUB MATCH: ", "LINE IMPEDANCE CHOSEN: ", "    LINE ", "    STUB ",
          "    RETURN LOSS "}) {
      added = added || line.rfind(prefix, 0) == 0;
    }
    if (!added) withoutBoardLines += line;
    start = end;
  }
  EXPECT_EQ(withoutBoardLines, plain.standardOutput);
  EXPECT_NE(board.standardOutput, plain.standardOutput);
}

// A section between ends of a Q no board builds returns almost nothing on
// the board: its board lines say it is no match, and the dialogue's own
// lines stay as they are.
TEST(BoardSection, UnderTwentyDecibelsOnTheBoardIsNoMatch) {
  const std::string line = "3,1e-8,50,1e-10,0,4,2.55,.031,.0014\n";
  const RunResult board = runProgram(MSMATCH_BINARY, {.arguments = {"--board"}, .input = line});
  const RunResult plain = runProgram(MSMATCH_BINARY, {.input = line});
  EXPECT_NE(
      board.standardOutput.find("    BOARD WIDTH     =        1.383315563201904          IN.\n"),
      std::string::npos)
      << board.standardOutput;
  EXPECT_NE(board.standardOutput.find(
                "WARNING: RETURN LOSS ON THE BOARD UNDER 20 DB: NOT A MATCH.\n\n\n\n"),
            std::string::npos)
      << board.standardOutput;
  EXPECT_EQ(plain.standardOutput.find("WARNING"), std::string::npos);
  EXPECT_NE(plain.standardOutput.find("INTERSTAGE NETWORK LINE PARAMETERS"), std::string::npos);
}

// --stub-impedance sets the network's line and stub impedance below a no
// match, and one that cannot reach the pair is said to in one line.
TEST(BoardStubImpedance, SetsTheNetworksImpedanceOrSaysItCannotReach) {
  const RunResult set =
      runProgram(MSMATCH_BINARY, {.arguments = {"--board", "--stub-impedance", "75"},
                                  .input = "1,50,0,4.413,-26.755,4,2.55,.031,.0014\n"});
  EXPECT_EQ(set.exitStatus, 0);
  EXPECT_NE(set.standardOutput.find("    LINE IMPEDANCE  =        75           OHMS\n"
                                    "    STUB IMPEDANCE  =        75           OHMS\n"),
            std::string::npos)
      << set.standardOutput;
  const RunResult unreached =
      runProgram(MSMATCH_BINARY, {.arguments = {"--board", "--stub-impedance=50"},
                                  .input = "3,1,100,50,0,4,2.55,.031,.0014\n"});
  EXPECT_EQ(unreached.exitStatus, 0);
  EXPECT_NE(unreached.standardOutput.find(
                "BASIC MATCH NOT POSSIBLE WITH DATA ENTERED.\n"
                "NO SINGLE-STUB MATCH: A LINE OF THE IMPEDANCE GIVEN CANNOT REACH IT.\n\n\n\n"),
            std::string::npos)
      << unreached.standardOutput;
}

INSTANTIATE_TEST_SUITE_P(
    Board, BoardScenarioTest,
    ::testing::Values(
        // Plain designs, one warning, an output network; a rejection, which
        // has no board lines, and a no-match at no frequency, whose stub has
        // no strips.
        "board_lines",
        // No board design, the model's ranges, the frequency limits, a strip
        // narrower than its conductor.
        "board_beyond_the_model",
        // The single-stub network below a no match: the textbook FET's input
        // and output at 4 GHz on 50 ohm strips, a line impedance chosen by
        // the default rule and too high for a strip, no strips at no
        // frequency, an end with a negative resistance, and a cause below
        // the heading.
        "board_single_stub",
        // Nothing called a match that is none on the board: ends of a Q
        // above 1000 (a dead short and its mirror), a stub network whose
        // return loss on the board is under 20 dB; and two pure
        // reactances, for which the network is not designed.
        "board_not_a_match",
        // A unit mistake each, its line below the result or the stub: a
        // board in millimetres, MHz and kHz for GHz, a thickness for er,
        // the two thicknesses swapped (a no match and a design).
        "board_likely_millimetres", "board_likely_megahertz", "board_likely_hertz_or_kilohertz",
        "board_dielectric_constant_implausible", "board_conductor_thicker_than_substrate",
        // A line without its last field, text in a field, and the same
        // line typed right: each typo named before its answer.
        "board_typos_named"),
    [](const ::testing::TestParamInfo<const char*>& test) { return std::string(test.param); });

// The front ends that show words name each unit mistake of a scenario by
// its warning word: --json in its warnings, --csv in its warnings cell.
struct MistakeWord {
  const char* scenario;
  const char* word;
};

class UnitMistakeWords : public ::testing::TestWithParam<MistakeWord> {};

TEST_P(UnitMistakeWords, EveryLineOfTheScenarioCarriesItsWord) {
  const MistakeWord& c = GetParam();
  const std::string input = readFile(std::string(SCENARIO_DIR) + "/" + c.scenario + ".in");
  const std::string quoted = std::string("\"") + c.word + "\"";
  for (const char* frontEnd : {"--json", "--csv"}) {
    const RunResult run = runProgram(MSMATCH_BINARY, {.arguments = {frontEnd}, .input = input});
    EXPECT_EQ(run.exitStatus, 0);
    std::size_t lines = 0;
    std::size_t start = std::string(frontEnd) == "--csv" ? run.standardOutput.find('\n') + 1 : 0;
    while (start < run.standardOutput.size()) {
      const std::size_t end = run.standardOutput.find('\n', start);
      const std::string line = run.standardOutput.substr(start, end - start);
      const std::string wanted = std::string(frontEnd) == "--json" ? quoted : c.word;
      EXPECT_NE(line.find(wanted), std::string::npos) << frontEnd << ": " << line;
      ++lines;
      start = end + 1;
    }
    EXPECT_EQ(lines, static_cast<std::size_t>(std::count(input.begin(), input.end(), '\n')))
        << frontEnd;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Board, UnitMistakeWords,
    ::testing::Values(
        MistakeWord{"board_likely_millimetres", "likely_millimetres"},
        MistakeWord{"board_likely_megahertz", "likely_megahertz"},
        MistakeWord{"board_likely_hertz_or_kilohertz", "likely_hertz_or_kilohertz"},
        MistakeWord{"board_dielectric_constant_implausible", "dielectric_constant_implausible"},
        MistakeWord{"board_conductor_thicker_than_substrate", "conductor_thicker_than_substrate"}),
    [](const ::testing::TestParamInfo<MistakeWord>& test) { return std::string(test.param.word); });

}  // namespace
