// The single-stub network on a board: the textbook FET's two networks that
// no single section matches, a seeded sweep of boards, frequencies and
// pairs under the board model, the band's edges, and the check on an air
// board (no dispersion) against the ideal network turning with frequency.

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <numbers>
#include <optional>
#include <random>

#include "board/board.h"
#include "board/board_width.h"
#include "impedance_plane.h"
#include "line_theory/transmission_line.h"
#include "stub/single_stub.h"
#include "stub/stub_network.h"
#include "stub/stub_on_board.h"

namespace msmatch::stub {
namespace {

constexpr double pi = std::numbers::pi;
constexpr double limit = 0.2;  // VSWR 1.5

bool laidOut(const StubOnBoard& laid) {
  return laid.line.verdict == board::WidthVerdict::found &&
         laid.stub.verdict == board::WidthVerdict::found && laid.network && laid.check;
}

// The band's edges to 1e-10 of the design frequency: within the limit that
// far inside each edge, beyond it that far outside, and within it on a grid
// between; a band that holds up to twice the design frequency has no upper
// edge.
void expectBandEdges(const StubOnBoard& laid, const SingleStubDesign& design, double f0) {
  ASSERT_TRUE(laid.check->band.has_value());
  const MatchBandGhz& band = *laid.check->band;
  const auto reflection = [&](double f) {
    return boardReflection(*laid.network, design.za, design.zb, f);
  };
  const double tolerance = 1e-10 * f0;
  EXPECT_LT(band.lowGhz, f0);
  EXPECT_GT(band.highGhz, f0);
  EXPECT_NEAR(band.fractional, (band.highGhz - band.lowGhz) / f0, 1e-12);
  if (band.lowGhz > 0) {
    EXPECT_LE(reflection(band.lowGhz + tolerance), limit);
    EXPECT_GT(reflection(band.lowGhz - tolerance), limit);
  }
  const double top = std::isinf(band.highGhz) ? 2 * f0 : band.highGhz;
  if (!std::isinf(band.highGhz)) {
    EXPECT_LE(reflection(band.highGhz - tolerance), limit);
    EXPECT_GT(reflection(band.highGhz + tolerance), limit);
  }
  for (int i = 1; i < 200; ++i) {
    const double f = band.lowGhz + (top - band.lowGhz) * i / 200;
    EXPECT_LE(reflection(f), limit) << f << " GHz";
  }
}

// The textbook GaAs FET at 4 GHz: its input and its output impedance as the
// networks see them, each against 50 ohm, on er 2.55, h 0.031 in, t 0.0014
// in. 50 ohm reaches both, and every solution is laid out and matches.
TEST(StubOnBoard, MatchesTheFetsInputAndOutput) {
  const board::Board board{2.55, 0.031, 0.0014};
  for (const Impedance zb : {Impedance{4.413, -26.755}, Impedance{12.630, -83.426}}) {
    const SingleStubDesign design = designSingleStub({50, zb, {}, {}});
    ASSERT_EQ(design.verdict, StubVerdict::designed) << zb;
    EXPECT_EQ(design.lineImpedanceOhms, 50);
    EXPECT_FALSE(design.lineImpedanceChosen);
    ASSERT_EQ(design.solutions.size(), 4u);
    for (const StubSolution& solution : design.solutions) {
      const StubOnBoard laid = solutionOnBoard(design, solution, 4, board);
      ASSERT_TRUE(laidOut(laid)) << zb;
      // The same 50 ohm strip for both, its width and its guide wavelength
      // giving the electrical lengths.
      EXPECT_EQ(laid.line.widthIn, laid.stub.widthIn);
      EXPECT_NEAR(laid.line.line.impedanceOhms, 50, 1e-7);
      const double guideWavelengthIn =
          board::lightInchGhz / 4 / std::sqrt(laid.line.line.effectivePermittivity);
      EXPECT_NEAR(laid.line.lengthIn / guideWavelengthIn, solution.positionWavelengths, 1e-14);
      EXPECT_NEAR(laid.stub.lengthIn / guideWavelengthIn, solution.stubWavelengths, 1e-14);
      EXPECT_GE(laid.check->returnLossDb, 40) << zb;
      EXPECT_LT(laid.check->standingWaveRatio, 1.0001) << zb;
      expectBandEdges(laid, design, 4);
    }
  }
}

// On an air board the model has no dispersion: the check is the ideal
// network of the strips' impedances with lengths that grow in proportion to
// the frequency. On a real board the dispersion moves the reflection away
// from that.
TEST(StubOnBoard, ChecksTheLinesWithTheirDispersion) {
  const SingleStubDesign design = designSingleStub({50, {12.630, -83.426}, {}, {}});
  const StubSolution& solution = design.solutions[design.recommended];
  const auto idealReflection = [&](const StubOnBoard& laid, double ratio) {
    const StubNetworkSections sections{
        {laid.line.line.impedanceOhms, 2 * pi * solution.positionWavelengths * ratio},
        {laid.stub.line.impedanceOhms, 2 * pi * solution.stubWavelengths * ratio},
        solution.end};
    return reflectionMagnitude(networkInputImpedance(design.zb, sections), design.za);
  };
  const StubOnBoard air = solutionOnBoard(design, solution, 4, {1, 0.031, 0.0014});
  const StubOnBoard substrate = solutionOnBoard(design, solution, 4, {9.8, 0.031, 0.0014});
  ASSERT_TRUE(laidOut(air));
  ASSERT_TRUE(laidOut(substrate));
  double largestDispersion = 0;
  for (double ratio = 0.1; ratio < 1.95; ratio += 0.05) {
    EXPECT_NEAR(boardReflection(*air.network, design.za, design.zb, 4 * ratio),
                idealReflection(air, ratio), 1e-9)
        << ratio;
    largestDispersion =
        std::fmax(largestDispersion,
                  std::abs(boardReflection(*substrate.network, design.za, design.zb, 4 * ratio) -
                           idealReflection(substrate, ratio)));
  }
  EXPECT_GT(largestDispersion, 1e-3);
}

TEST(StubOnBoard, LaysOutNothingWhereAStripCannotBeDrawn) {
  // conj(Za) = 1 - j100 from 50 ohm: the rule's line impedance, 884 ohm, is
  // narrower than any strip the model takes.
  const SingleStubDesign design = designSingleStub({{1, 100}, 50, {}, {}});
  ASSERT_EQ(design.verdict, StubVerdict::designed);
  const StubOnBoard laid = solutionOnBoard(design, design.solutions[0], 4, {2.55, 0.031, 0.0014});
  EXPECT_EQ(laid.line.verdict, board::WidthVerdict::impedanceTooHigh);
  EXPECT_EQ(laid.stub.verdict, board::WidthVerdict::found);
  EXPECT_FALSE(laid.network.has_value());
  EXPECT_FALSE(laid.check.has_value());
  // No frequency, no lengths.
  const StubOnBoard atZero = solutionOnBoard(design, design.solutions[0], 0, {2.55, 0.031, 0});
  EXPECT_EQ(atZero.stub.verdict, board::WidthVerdict::boardOutsideModel);
  EXPECT_FALSE(atZero.check.has_value());
}

// 3,000 pairs of the whole plane (drawn as in the synthesis sweep), each on a
// board and frequency of its own: er 1 to 13, h 0.005 to 0.125 in, t up to a
// tenth of h, 0.5 to 20 GHz. Every solution whose strips can be drawn
// returns at least 40 dB at the design frequency under the board model, with
// the design frequency inside its band; every twentieth band is held to its
// edges.
TEST(StubOnBoard, EverySolutionReturnsFortyDecibelsOverASeededSweep) {
  std::mt19937_64 random(19);
  sweep::ImpedancePlane plane(random);
  int laidOutSolutions = 0;
  int solutions = 0;
  for (int pair = 0; pair < 3000; ++pair) {
    const double height = 0.005 + 0.12 * plane.unit();
    const board::Board board{1 + 12 * plane.unit(), height, 0.1 * height * plane.unit()};
    const double f0 = 0.5 * std::pow(40.0, plane.unit());
    const Impedance za = plane.impedance();
    const Impedance zb = plane.impedance();
    const SingleStubDesign design = designSingleStub({za, zb, {}, {}});
    // The plane reaches Q 1e5, beyond what the network is designed for.
    const auto qAbove = [](Impedance z) { return std::abs(z.imag()) > maximumEndQ * z.real(); };
    if (qAbove(za) || qAbove(zb)) {
      EXPECT_EQ(design.verdict, StubVerdict::endQTooHigh);
      continue;
    }
    ASSERT_EQ(design.verdict, StubVerdict::designed);
    for (const StubSolution& solution : design.solutions) {
      ++solutions;
      const StubOnBoard laid = solutionOnBoard(design, solution, f0, board);
      if (!laidOut(laid)) continue;
      ++laidOutSolutions;
      const auto where = testing::Message() << "Za " << design.za << ", Zb " << design.zb << ", Z0 "
                                            << design.lineImpedanceOhms << ", er "
                                            << board.dielectricConstant << ", h " << board.heightIn
                                            << ", t " << board.conductorIn << ", " << f0 << " GHz";
      EXPECT_GE(laid.check->returnLossDb, 40) << where;
      ASSERT_TRUE(laid.check->band.has_value()) << where;
      EXPECT_LT(laid.check->band->lowGhz, f0) << where;
      EXPECT_GT(laid.check->band->highGhz, f0) << where;
      if (laidOutSolutions % 20 == 0) expectBandEdges(laid, design, f0);
    }
  }
  // The strips of 50 ohm and of most chosen impedances can be drawn.
  EXPECT_GT(laidOutSolutions, solutions / 2);
}

}  // namespace
}  // namespace msmatch::stub
