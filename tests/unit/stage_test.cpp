// The amplifier stage: the textbook FET's networks, each its request line
// served (the input and output single-stub networks matched on the board to
// 40 dB, the interstage line's ends numbered as the dialogue numbers them),
// the ports' terminations of two transistors, and the command line that
// asks for a stage.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.h"
#include "served_outcomes.h"
#include "stage/stage_design.h"
#include "stage/stage_networks.h"

namespace msmatch {
namespace {

std::string fileOf(const char* name) { return std::string(MSMATCH_TOUCHSTONE_FILES) + "/" + name; }

StageRequest fetStage(std::vector<std::string> files) {
  StageRequest request;
  request.files = std::move(files);
  request.frequencyGhz = 4;
  request.board = {2.55, 0.031, 0.0014};
  return request;
}

TEST(Stage, TheFetsNetworksAreServedAndMatchedOnTheBoard) {
  const OrRefusal<StageDesign> outcome =
      designStage(fetStage({fileOf("fet_ma.s2p"), fileOf("fet_ri_75.s2p")}));
  ASSERT_FALSE(outcome.refused()) << outcome.refusal();
  const StageDesign& stage = outcome.value();
  ASSERT_EQ(stage.networks.size(), 3u);
  const amplifier::TransistorImpedances first = *stage.transistors[0].figures.impedances;
  const amplifier::TransistorImpedances second = *stage.transistors[1].figures.impedances;

  // No single section for the FET against 50 ohm: each is a single-stub
  // network, its recommended solution laid out and checked on the board.
  for (const StageNetwork& network : {stage.networks[0], stage.networks[1]}) {
    ASSERT_TRUE(network.requestLine);
    const ServedRequest& served = network.served;
    ASSERT_EQ(outcomeWord(served.outcome), "no_match") << *network.requestLine;
    ASSERT_EQ(testing::noMatchOf(served).stub.design.verdict, stub::StubVerdict::designed);
    const stub::StubOnBoard& laid = testing::noMatchOf(served).stub.solutionsOnBoard.at(
        testing::noMatchOf(served).stub.design.recommended);
    ASSERT_TRUE(laid.check) << *network.requestLine;
    EXPECT_GE(laid.check->returnLossDb, 40) << *network.requestLine;
  }
  EXPECT_EQ(stage.networks[0].served.request.networkType, 1);
  EXPECT_EQ(stage.networks[0].served.request.zaReal, 50);
  EXPECT_EQ(stage.networks[0].served.request.zbReal, static_cast<float>(first.input.real()));
  EXPECT_EQ(stage.networks[1].served.request.networkType, 2);
  EXPECT_EQ(stage.networks[1].served.request.zbImag, static_cast<float>(second.output.imag()));

  // Interstage: Za is impedance 4, the second's input; Zb impedance 3, the
  // first's output.
  const StageNetwork& interstage = stage.networks[2];
  EXPECT_EQ(interstage.network, NetworkKind::interstage);
  const DesignRequest& r = interstage.served.request;
  EXPECT_EQ(r.networkType, 3);
  EXPECT_EQ(r.zaReal, static_cast<float>(second.input.real()));
  EXPECT_EQ(r.zaImag, static_cast<float>(second.input.imag()));
  EXPECT_EQ(r.zbReal, static_cast<float>(first.output.real()));
  EXPECT_EQ(r.zbImag, static_cast<float>(first.output.imag()));
  EXPECT_EQ(outcomeWord(interstage.served.outcome), "design");
  EXPECT_EQ(interstage.served.lineNumber, 3);
}

// The source and load face the outer ports; between two transistors each
// keeps its file's reference. A reference is only a way of writing the
// parameters: the stability, the gain and the impedances stay.
TEST(Stage, TheSourceAndLoadTerminateTheOuterPortsOnly) {
  StageRequest request = fetStage({fileOf("fet_ma.s2p"), fileOf("fet_ri_75.s2p")});
  request.sourceOhms = 25;
  request.loadOhms = 100;
  const OrRefusal<std::vector<StageTransistor>> read = readStageTransistors(request);
  ASSERT_FALSE(read.refused()) << read.refusal();
  const std::vector<StageTransistor>& transistors = read.value();
  ASSERT_EQ(transistors.size(), 2u);
  const amplifier::TransistorFigures& first = transistors[0].figures;
  const amplifier::TransistorFigures& second = transistors[1].figures;
  EXPECT_EQ(first.references.port1Ohms, 25);
  EXPECT_EQ(first.references.port2Ohms, 50);
  EXPECT_EQ(second.references.port1Ohms, 75);
  EXPECT_EQ(second.references.port2Ohms, 100);
  EXPECT_TRUE(renormalised(transistors[0]) && renormalised(transistors[1]));
  // Both are the same FET: the figures agree whatever the references.
  EXPECT_NEAR(first.stability.rollettK, second.stability.rollettK, 1e-9);
  EXPECT_NEAR(first.match->maximumAvailableGainDb, second.match->maximumAvailableGainDb, 1e-9);
  EXPECT_NEAR(std::abs(first.impedances->input - second.impedances->input), 0, 1e-8);
  EXPECT_NEAR(std::abs(first.impedances->output - second.impedances->output), 0, 1e-8);
}

// An impedance whose double text has more digits than the field reader
// keeps: its request line reads back to the nearest Real of each value, and
// nothing is flagged in the line's reading. A resistance below 0.1 ohm once
// became 0 and the network was refused.
TEST(Stage, ARequestLineReadsBackToTheImpedancesItWasWrittenFrom) {
  const amplifier::Complex impedances[] = {{9.999999999999996, 0.012345678901234504},
                                           {0.012345678901234504, -3.3333333333333335},
                                           {1234567.8901234567, 1e-40}};
  for (const amplifier::Complex z : impedances) {
    StageTransistor transistor{};
    transistor.figures.impedances = amplifier::TransistorImpedances{z, z};
    const std::vector<StageNetwork> networks =
        designStageNetworks(fetStage({"a.s2p"}), {transistor});
    ASSERT_EQ(networks.size(), 2u);
    for (const StageNetwork& network : networks) {
      ASSERT_TRUE(network.requestLine);
      const ServedRequest& served = network.served;
      EXPECT_EQ(served.reading.count, 0) << *network.requestLine;
      EXPECT_EQ(served.request.zbReal, static_cast<float>(z.real())) << *network.requestLine;
      EXPECT_EQ(served.request.zbImag, static_cast<float>(z.imag())) << *network.requestLine;
      EXPECT_EQ(served.request.freqGhz, 4.0f) << *network.requestLine;
      EXPECT_EQ(served.request.substrateThickness, 0.031f) << *network.requestLine;
    }
  }
}

TEST(Stage, TheCommandLineAsksForAStageWithItsValues) {
  const char* arguments[] = {"msmatch",      "--stage",     "a.s2p",          "--frequency",
                             "4.5",          "--stage",     "b.s2p",          "--load",
                             "75",           "--substrate", "2.2,0.02,0.001", "--html",
                             "--touchstone", "out",         "--force"};
  const CommandLineChoice choice =
      answerCommandLine(frontEnds(), static_cast<int>(std::size(arguments)), arguments);
  ASSERT_FALSE(choice.reply) << choice.reply->standardError;
  ASSERT_NE(choice.frontEnd, nullptr);
  EXPECT_EQ(choice.frontEnd->reads, FrontEndReads::stageFiles);
  const FrontEndSettings& run = choice.settings;
  EXPECT_EQ(run.stage.files, (std::vector<std::string>{"a.s2p", "b.s2p"}));
  EXPECT_EQ(run.stage.frequencyGhz, 4.5);
  EXPECT_EQ(run.stage.sourceOhms, 50);
  EXPECT_EQ(run.stage.loadOhms, 75);
  EXPECT_EQ(run.stage.board.dielectricConstant, 2.2);
  EXPECT_EQ(run.stage.board.conductorThicknessIn, 0.001);
  EXPECT_EQ(run.stageForm, StageForm::html);
  ASSERT_TRUE(run.networkFiles);
  EXPECT_EQ(run.networkFiles->directory, "out");
  EXPECT_TRUE(run.networkFiles->overwrite);
}

// --stage takes the form of one row that writes a stage, given before or
// after it; a row that writes none, or a second form, is refused.
TEST(Stage, TheStageTakesTheFormOfTheRowGivenWithIt) {
  const auto answer = [](std::vector<const char*> options) {
    std::vector<const char*> arguments = {
        "msmatch", "--stage", "a.s2p", "--frequency", "4", "--substrate", "2.55,0.031,0.0014"};
    arguments.insert(arguments.begin() + 1, options.begin(), options.end());
    return answerCommandLine(frontEnds(), static_cast<int>(arguments.size()), arguments.data());
  };
  const struct {
    std::vector<const char*> options;
    StageForm form;
  } taken[] = {{{}, StageForm::text},
               {{"--json"}, StageForm::json},
               {{"--html", "--stage", "b.s2p"}, StageForm::html},
               {{"--json", "--json"}, StageForm::json}};
  for (const auto& c : taken) {
    const CommandLineChoice choice = answer(c.options);
    ASSERT_FALSE(choice.reply) << choice.reply->standardError;
    EXPECT_EQ(choice.frontEnd->reads, FrontEndReads::stageFiles);
    EXPECT_EQ(choice.settings.stageForm, c.form);
  }
  const struct {
    std::vector<const char*> options;
    const char* refusal;
  } refused[] = {
      {{"--csv"}, "msmatch: --stage and --csv exclude each other"},
      {{"--board"}, "msmatch: --stage and --board exclude each other"},
      {{"--html", "--json"}, "msmatch: --json and --html exclude each other"},
      {{"--json", "--csv"}, "msmatch: --json and --csv exclude each other"},
      {{"--stage", "b.s2p", "--stage", "c.s2p"}, "msmatch: --stage takes at most two transistors"},
  };
  for (const auto& c : refused) {
    const CommandLineChoice choice = answer(c.options);
    ASSERT_TRUE(choice.reply) << c.refusal;
    EXPECT_EQ(choice.reply->exitStatus, 2);
    EXPECT_EQ(choice.reply->standardError, std::string(c.refusal) + "; see 'msmatch --help'\n");
  }
}

}  // namespace
}  // namespace msmatch
