// The amplifier stage: the textbook FET's networks, each its request line
// served (the input and output single-stub networks matched on the board to
// 40 dB, the interstage line's ends numbered as the dialogue numbers them),
// the ports' terminations of two transistors, and the command line that
// asks for a stage.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.h"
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
  const StageOutcome outcome =
      designStage(fetStage({fileOf("fet_ma.s2p"), fileOf("fet_ri_75.s2p")}));
  ASSERT_TRUE(outcome.design) << outcome.error;
  const StageDesign& stage = *outcome.design;
  ASSERT_EQ(stage.networks.size(), 3u);
  const amplifier::TransistorImpedances first = *stage.transistors[0].figures.impedances;
  const amplifier::TransistorImpedances second = *stage.transistors[1].figures.impedances;

  // No single section for the FET against 50 ohm: each is a single-stub
  // network, its recommended solution laid out and checked on the board.
  for (const StageNetwork& network : {stage.networks[0], stage.networks[1]}) {
    ASSERT_TRUE(network.requestLine);
    const ServedRequest& served = network.served;
    ASSERT_EQ(served.outcome, ServedOutcome::noMatch) << *network.requestLine;
    ASSERT_EQ(served.stub.design.verdict, stub::StubVerdict::designed);
    const stub::StubOnBoard& laid = served.stub.solutionsOnBoard.at(served.stub.design.recommended);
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
  EXPECT_EQ(interstage.served.outcome, ServedOutcome::design);
  EXPECT_EQ(interstage.served.lineNumber, 3);
}

// The source and load face the outer ports; between two transistors each
// keeps its file's reference. A reference is only a way of writing the
// parameters: the stability, the gain and the impedances stay.
TEST(Stage, TheSourceAndLoadTerminateTheOuterPortsOnly) {
  StageRequest request = fetStage({fileOf("fet_ma.s2p"), fileOf("fet_ri_75.s2p")});
  request.sourceOhms = 25;
  request.loadOhms = 100;
  const StageTransistors read = readStageTransistors(request);
  ASSERT_EQ(read.transistors.size(), 2u) << read.error;
  const amplifier::TransistorFigures& first = read.transistors[0].figures;
  const amplifier::TransistorFigures& second = read.transistors[1].figures;
  EXPECT_EQ(first.references.port1Ohms, 25);
  EXPECT_EQ(first.references.port2Ohms, 50);
  EXPECT_EQ(second.references.port1Ohms, 75);
  EXPECT_EQ(second.references.port2Ohms, 100);
  EXPECT_TRUE(renormalised(read.transistors[0]) && renormalised(read.transistors[1]));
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
  const StageRun& run = choice.options.stage;
  EXPECT_EQ(run.request.files, (std::vector<std::string>{"a.s2p", "b.s2p"}));
  EXPECT_EQ(run.request.frequencyGhz, 4.5);
  EXPECT_EQ(run.request.sourceOhms, 50);
  EXPECT_EQ(run.request.loadOhms, 75);
  EXPECT_EQ(run.request.board.dielectricConstant, 2.2);
  EXPECT_EQ(run.request.board.conductorThicknessIn, 0.001);
  EXPECT_EQ(run.form, StageForm::html);
  ASSERT_TRUE(run.networkFiles);
  EXPECT_EQ(run.networkFiles->directory, "out");
  EXPECT_TRUE(run.networkFiles->overwrite);
}

}  // namespace
}  // namespace msmatch
