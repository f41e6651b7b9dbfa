// The network as etched: the evaluator's open ends, vias and losses against
// what each stands for (a longer open stub, a shorted line that much
// longer, a line of complex propagation constant), the transducer loss,
// and the single stub's etched layout on the review's three boards and on
// a seeded sweep.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <random>
#include <vector>

#include "board/board_design.h"
#include "board/board_model.h"
#include "board/open_end.h"
#include "board/static_model.h"
#include "board/via_ground.h"
#include "impedance_plane.h"
#include "line_theory/transmission_line.h"
#include "network/evaluator.h"
#include "network/network_check.h"
#include "network_files/network_two_port.h"
#include "stub/etched_stub.h"
#include "stub/single_stub.h"
#include "stub/stub_on_board.h"

namespace msmatch::network {
namespace {

constexpr double pi = std::numbers::pi;

const board::Board fr4{4.4, 0.062, 0.0014};

// A series line and a stub drawn on FR-4, between the FET's input and 50
// ohm.
Network drawn(StubEnd end, double stubLengthIn) {
  Network network{"test", 50, {4.413, -26.755}, 2, {seriesLine(50, 0.3), shuntStub(end, 50, 1.2)}};
  network.elements[0].strip = DrawnStrip{0.118, 0.21};
  network.elements[1].strip = DrawnStrip{0.118, stubLengthIn};
  return network;
}

Etching nothing() {
  Etching etching;
  etching.openEnds = false;
  etching.vias = false;
  return etching;
}

double relative(Impedance z, Impedance expected) {
  return std::abs(z - expected) / std::abs(expected);
}

// Etched with nothing stated, the network is the board's; an open end is
// the stub longer by its extension; a via is the shorted stub longer by the
// line whose shorted input has the via's reactance.
TEST(EtchedEvaluator, EachEffectIsWhatItStandsFor) {
  const double extensionIn =
      fr4.heightIn * board::kirschningJansenKosterOpenEnd(
                         0.118 / fr4.heightIn, fr4.dielectricConstant,
                         board::hammerstadJensenLine(0.118, fr4).effectivePermittivity);
  const double viaHenries = board::goldfarbPucelViaHenries(board::defaultViaDiameterIn, 0.062);
  for (const double f : {0.7, 2.0, 3.9}) {
    for (const StubEnd end : {StubEnd::open, StubEnd::shorted}) {
      const Network network = drawn(end, 0.8);
      EXPECT_LT(relative(Evaluator::etched(network, fr4, nothing()).inputImpedance(f),
                         Evaluator::onBoard(network, fr4).inputImpedance(f)),
                1e-12);
      const Impedance etched = Evaluator::etched(network, fr4, Etching{}).inputImpedance(f);
      double longerIn = 0.8 + extensionIn;
      if (end == StubEnd::shorted) {
        const board::LineFigures line = board::BoardStrip(0.118, fr4).at(f);
        const double turns =
            std::atan(2 * pi * f * 1e9 * viaHenries / line.impedanceOhms) / (2 * pi);
        longerIn = 0.8 + turns * board::lightInchGhz / (f * std::sqrt(line.effectivePermittivity));
      }
      const Impedance longer = Evaluator::onBoard(drawn(end, longerIn), fr4).inputImpedance(f);
      EXPECT_LT(relative(etched, longer), 1e-9) << f << " GHz";
      EXPECT_GT(relative(etched, Evaluator::onBoard(network, fr4).inputImpedance(f)), 1e-3);
    }
  }
}

// A lossy line between its own impedance at both ends loses exactly its
// attenuation, 20 log10(e) a l dB; the S-parameters stay reciprocal and
// pass less than all the power; without loss the transducer loss is the
// mismatch's, -10 log10(1 - |G|^2).
TEST(EtchedEvaluator, LossyLinesLoseTheirAttenuation) {
  Etching lossy;
  lossy.loss = {board::copperConductivity, 1e-6, 0.02};
  Network line{"test", 50, 50, 2, {seriesLine(50, 1)}};
  line.elements[0].strip = DrawnStrip{0.118, 1.7};
  const double f = 2;
  const ElementsAt at = Evaluator::etched(line, fr4, lossy).at(f);
  ASSERT_EQ(at.attenuationNepers.size(), 1u);
  const double nepers = at.attenuationNepers[0];
  EXPECT_GT(nepers, 0.01);
  line.za = line.zb = at.lines[0].characteristicImpedance;
  const Evaluator matched = Evaluator::etched(line, fr4, lossy);
  EXPECT_NEAR(matched.insertionLossDb(f), 20 * std::log10(std::numbers::e) * nepers, 1e-9);
  EXPECT_LT(std::abs(matched.inputImpedance(f) - line.za), 1e-9 * std::abs(line.za));
  const Evaluator stub = Evaluator::etched(drawn(StubEnd::open, 0.8), fr4, lossy);
  const SParameters s = stub.sParameters(f, 50);
  EXPECT_LT(std::abs(s.s12 - s.s21), 1e-12);
  EXPECT_LT(std::norm(s.s11) + std::norm(s.s21), 1 - 1e-3);
  const Evaluator lossless = Evaluator::etched(drawn(StubEnd::open, 0.8), fr4, Etching{});
  const double g = lossless.reflection(f);
  EXPECT_NEAR(lossless.insertionLossDb(f), -10 * std::log10(1 - g * g), 1e-9);
}

// The model's spread: a quarter-wave transformer from 100 to 50 ohm, each
// corner worked with the line formula, the worst of the four taken; a
// perfect match falls to what 1 % of the model leaves of it.
TEST(ModelSpread, IsTheWorstOfTheFourCorners) {
  const Network quarter{"test", 50, 100, 2, {seriesLine(std::sqrt(5000.0), pi / 2)}};
  const Evaluator ideal = Evaluator::ideal(quarter);
  const ElementsAt atDesign = ideal.at(2);
  double worst = 1e300;
  for (const double kz : {0.99, 1.01}) {
    for (const double ke : {0.99, 1.01}) {
      const UniformSection corner{std::sqrt(5000.0) * kz, pi / 2 * std::sqrt(ke)};
      worst = std::min(worst, returnLossDb(reflectionMagnitude(inputImpedance(100, corner), 50)));
    }
  }
  EXPECT_GT(returnLossDb(ideal.reflection(2)), 200);
  EXPECT_NEAR(modelSpreadReturnLossDb(ideal, atDesign), worst, 1e-9);
  EXPECT_GT(worst, 30);
  EXPECT_LT(worst, 50);
}

}  // namespace
}  // namespace msmatch::network

namespace msmatch::stub {
namespace {

struct ReviewBoard {
  board::Board board;
  double frequencyGhz;
};

// The review's three boards: FR-4 of 62 mil at 2 GHz, er 3.0 of 20 mil at
// 10 GHz, er 2.2 of 5 mil at 30 GHz.
constexpr ReviewBoard reviewBoards[] = {
    {{4.4, 0.062, 0.0014}, 2}, {{3.0, 0.020, 0.0007}, 10}, {{2.2, 0.005, 0.0007}, 30}};

double etchedReturnLossDb(const network::Network& cascade, const board::Board& board) {
  return returnLossDb(network::Evaluator::etched(cascade, board, network::Etching{})
                          .reflection(cascade.frequencyGhz));
}

// The FET's input against 50 ohm: the board design's open and shorted
// stubs, judged with the open end's extension and the via, fall far from
// their claim; drawn as etchedStub says, both match to better than 30 dB.
TEST(EtchedStub, MatchesOnTheReviewsBoards) {
  const SingleStubDesign design = designSingleStub({50, {4.413, -26.755}, {}, {}});
  ASSERT_EQ(design.verdict, StubVerdict::designed);
  for (const ReviewBoard& review : reviewBoards) {
    for (const StubEnd end : {StubEnd::open, StubEnd::shorted}) {
      // The shortest of each end, as the recommendation picks among all.
      const StubSolution* best = nullptr;
      for (const StubSolution& solution : design.solutions) {
        if (solution.end != end) continue;
        if (!best || solution.positionWavelengths + solution.stubWavelengths <
                         best->positionWavelengths + best->stubWavelengths) {
          best = &solution;
        }
      }
      ASSERT_NE(best, nullptr);
      const StubOnBoard laid =
          solutionOnBoard(design, *best, review.frequencyGhz, review.board, network::Etching{});
      ASSERT_TRUE(laid.check.has_value());
      EXPECT_GT(laid.check->returnLossDb, 150);
      EXPECT_LT(etchedReturnLossDb(laid.cascade, review.board), 20) << review.frequencyGhz;
      ASSERT_TRUE(laid.etched && laid.etchedCheck);
      EXPECT_GE(etchedReturnLossDb(*laid.etched, review.board), 30) << review.frequencyGhz;
      EXPECT_GE(laid.etchedCheck->returnLossDb, 30);
      EXPECT_TRUE(laid.etchedCheck->band.has_value());
      EXPECT_FALSE(laid.etchedCheck->insertionLossDb.has_value());
      const EtchedStub stub = etchedStub(laid.cascade, review.board, network::Etching{});
      EXPECT_GT(stub.allowanceIn, 0);
      EXPECT_EQ(laid.etched->elements[1].strip->lengthIn, stub.lengthIn);
      // With FR-4's loss tangent and copper the match costs power.
      network::Etching lossy;
      lossy.loss = {board::copperConductivity, 0, 0.02};
      const StubOnBoard lossyLaid =
          solutionOnBoard(design, *best, review.frequencyGhz, review.board, lossy);
      ASSERT_TRUE(lossyLaid.etchedCheck && lossyLaid.etchedCheck->insertionLossDb);
      EXPECT_GT(*lossyLaid.etchedCheck->insertionLossDb, 0.1);
      EXPECT_LT(*lossyLaid.etchedCheck->insertionLossDb, 3);
    }
  }
}

// Hammerstad and Jensen's simpler open end as the cross-check: the open
// stubs of the FET's input as the board design draws them, judged with
// either extension, return within 0.5 dB of each other on the 62 and 20
// mil boards; within 0.7 dB on the 5 mil one at 30 GHz, whose stubs' W/h
// of 3 is where the two forms part by 7 %.
TEST(EtchedStub, TheOpenEndsTwoFormsAgreeOnTheStub) {
  const SingleStubDesign design = designSingleStub({50, {4.413, -26.755}, {}, {}});
  const double tolerancesDb[] = {0.5, 0.5, 0.7};
  for (std::size_t k = 0; k < std::size(reviewBoards); ++k) {
    const ReviewBoard& review = reviewBoards[k];
    for (const StubSolution& solution : design.solutions) {
      if (solution.end != StubEnd::open) continue;
      const StubOnBoard laid = solutionOnBoard(design, solution, review.frequencyGhz, review.board);
      network::Network simpler = laid.cascade;
      network::DrawnStrip& stub = *simpler.elements[1].strip;
      const board::Board& b = review.board;
      stub.lengthIn +=
          b.heightIn * board::hammerstadJensenOpenEnd(
                           stub.widthIn / b.heightIn,
                           board::hammerstadJensenLine(stub.widthIn, b).effectivePermittivity);
      const double withSimpler =
          returnLossDb(network::Evaluator::onBoard(simpler, b).reflection(review.frequencyGhz));
      EXPECT_NEAR(etchedReturnLossDb(laid.cascade, b), withSimpler, tolerancesDb[k])
          << review.frequencyGhz << " GHz, stub " << solution.stubWavelengths;
    }
  }
}

// The Touchstone two-port of an etched network carries its loss: lossless
// it passes all the power, with FR-4's loss tangent and copper it does not.
TEST(EtchedStub, TheTwoPortCarriesTheLoss) {
  const SingleStubDesign design = designSingleStub({50, {4.413, -26.755}, {}, {}});
  const ReviewBoard& fr4 = reviewBoards[0];
  network::Etching lossy;
  lossy.loss = {board::copperConductivity, 0, 0.02};
  const StubOnBoard laid = solutionOnBoard(design, design.solutions[design.recommended],
                                           fr4.frequencyGhz, fr4.board, lossy);
  ASSERT_TRUE(laid.etched && laid.etching);
  const std::vector<double> f0 = {fr4.frequencyGhz};
  const touchstone::TwoPortPoint lossless =
      networkTwoPort(*laid.etched, fr4.board, f0, 50, network::Etching{}).at(0);
  const touchstone::TwoPortPoint lossyPoint =
      networkTwoPort(*laid.etched, fr4.board, f0, 50, laid.etching).at(0);
  EXPECT_NEAR(std::norm(lossless.s11) + std::norm(lossless.s21), 1, 1e-12);
  EXPECT_LT(std::norm(lossyPoint.s11) + std::norm(lossyPoint.s21), 0.999);
}

// A seeded sweep of 20,000 pairs over the plane, boards and frequencies:
// every solution whose strips are inside the models' ranges, drawn as
// etchedStub says, matches to better than 30 dB at the design frequency
// with its open end or via; the stubs that their allowance would make
// negative among them.
TEST(EtchedStub, SweepMatchesAsEtched) {
  std::mt19937_64 random(32);
  sweep::ImpedancePlane plane(random);
  const board::Board boards[] = {{4.4, 0.062, 0.0014},
                                 {3.0, 0.020, 0.0007},
                                 {2.2, 0.005, 0.0007},
                                 {9.8, 0.025, 0.0002},
                                 {2.55, 0.031, 0.0014}};
  int judged = 0;
  int wrapped = 0;
  for (int i = 0; i < 20000; ++i) {
    const Impedance za{plane.resistance() / 20 + 5, plane.unit() * 200 - 100};
    const Impedance zb{plane.resistance() / 20 + 5, plane.unit() * 200 - 100};
    const board::Board& board = boards[i % 5];
    const double f0 = 0.5 + plane.unit() * 0.12 * board::lightInchGhz / board.heightIn;
    const SingleStubDesign design = designSingleStub({za, zb, {}, {}});
    if (design.verdict != StubVerdict::designed) continue;
    for (const StubSolution& solution : design.solutions) {
      network::Network cascade = stubCascade(design, solution, f0);
      bool inside = true;
      for (network::Element& element : cascade.elements) {
        const board::BoardDesign strip =
            board::designOnBoard({element.impedanceOhms,
                                  element.electricalLengthRad * 180 / std::numbers::pi, f0, board});
        const double u = strip.widthIn / board.heightIn;
        inside = inside && strip.verdict == board::WidthVerdict::found && u >= 0.1 && u <= 10;
        if (!inside) break;
        element.strip = network::DrawnStrip{strip.widthIn, strip.lengthIn};
      }
      if (!inside) continue;
      const network::Element& stub = cascade.elements.back();
      if (stub.end == StubEnd::shorted &&
          !board::viaFitsPad(board::defaultViaDiameterIn, stub.strip->widthIn)) {
        continue;
      }
      const EtchedStub etched = etchedStub(cascade, board, network::Etching{});
      ASSERT_GT(etched.lengthIn, 0);
      if (etched.allowanceIn < 0) ++wrapped;
      const double rl =
          etchedReturnLossDb(etchedCascade(cascade, board, network::Etching{}), board);
      ASSERT_GE(rl, 30) << za << " " << zb << " " << f0 << " GHz, solution of "
                        << (stub.end == StubEnd::open ? "open" : "shorted") << " stub";
      ++judged;
    }
  }
  EXPECT_GT(judged, 20000);
  EXPECT_GT(wrapped, 0);
}

}  // namespace
}  // namespace msmatch::stub
