// The models of the etched board: the open end's extension, the via to
// ground and Pucel's conductor loss, each against its published form worked
// by hand, its limits and the figures of the review that found the layouts
// wanting. The dielectric loss and the roughness are compared with
// scikit-rf as well (tests/board/skrf_loss_test.py).

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "board/board_width.h"
#include "board/line_loss.h"
#include "board/open_end.h"
#include "board/static_model.h"
#include "board/via_ground.h"
#include "board/width_step.h"

namespace msmatch::board {
namespace {

// The published form worked by hand for W/h 1, er 4.4, eeff 3.3 (xi1
// 0.34033, xi3 1.01467, xi4 1.003975, xi5 0.99988), and the review's
// figure: the 50 ohm stub on FR-4 of 62 mil at 2 GHz ends 0.0249 in beyond
// its drawn end.
TEST(OpenEnd, MeetsTheFormWorkedByHandAndTheReviewsFigure) {
  EXPECT_NEAR(kirschningJansenKosterOpenEnd(1, 4.4, 3.3), 0.34391, 5e-5);
  const Board fr4{4.4, 0.062, 0.0014};
  const BoardWidth stub = boardWidth(50, fr4, 2);
  ASSERT_EQ(stub.verdict, WidthVerdict::found);
  const LineFigures still = hammerstadJensenLine(stub.widthIn, fr4);
  const double extensionIn =
      fr4.heightIn *
      kirschningJansenKosterOpenEnd(stub.widthIn / fr4.heightIn, 4.4, still.effectivePermittivity);
  EXPECT_NEAR(extensionIn, 0.0249, 0.00005);
}

// Hammerstad and Jensen's simpler form agrees where both are meant to hold
// best, W/h near 1; it parts from the later form by up to a quarter at
// W/h 0.1 and 10, which is why the layout is judged with the later one.
TEST(OpenEnd, AgreesWithHammerstadJensenNearUnitWidthRatio) {
  for (const double u : {0.5, 1.0, 2.0}) {
    for (const double er : {2.2, 3.0, 4.4, 6.15, 9.8}) {
      const double eeff = hammerstadJensenLine(u, Board{er, 1, 0}).effectivePermittivity;
      const double later = kirschningJansenKosterOpenEnd(u, er, eeff);
      EXPECT_NEAR(later / hammerstadJensenOpenEnd(u, eeff), 1, 0.04) << u << " " << er;
    }
  }
  EXPECT_TRUE(openEndWithinRange(0.01, 50));
  EXPECT_FALSE(openEndWithinRange(0.005, 4.4));
  EXPECT_FALSE(openEndWithinRange(1, 60));
}

// The published form worked by hand for a 0.3 mm via through the review's
// three boards: mu0 / 2 pi times 2.6499 mm, 0.41300 mm and 0.027810 mm.
// (The review quotes about 341, 40 and 7 pH; the form as published gives
// these.)
TEST(ViaGround, MeetsTheFormWorkedByHand) {
  struct Case {
    double heightIn, picohenries;
  };
  for (const Case& c : {Case{0.062, 529.98}, Case{0.020, 82.60}, Case{0.005, 5.562}}) {
    EXPECT_NEAR(goldfarbPucelViaHenries(defaultViaDiameterIn, c.heightIn) * 1e12, c.picohenries,
                2e-4 * c.picohenries)
        << c.heightIn;
  }
  EXPECT_TRUE(viaFitsPad(defaultViaDiameterIn, 0.0119));
  EXPECT_FALSE(viaFitsPad(defaultViaDiameterIn, 0.0118));
}

// Pucel's forms: the loss of a very wide strip is the parallel plate's,
// Rs / (Z0 W); the narrow and the middle form meet at W/h = 1 / (2 pi)
// within 1 %; the middle and the wide form at W/h = 2 within 10 %, as
// published. The roughness factor runs from 1 (smooth) to 2.
TEST(ConductorLoss, MeetsItsLimitsAndJoins) {
  const Board thin{4.4, 1, 0.001};
  const auto lossTimesImpedanceWidth = [&](double u) {
    return pucelConductorLossPerOhm(u, thin, 50) * 50 * u;
  };
  EXPECT_NEAR(lossTimesImpedanceWidth(1000), 1, 0.01);
  const auto join = [&](double u) {
    return pucelConductorLossPerOhm(u * (1 + 1e-9), thin, 50) /
               pucelConductorLossPerOhm(u * (1 - 1e-9), thin, 50) -
           1;
  };
  EXPECT_LT(std::abs(join(1 / (2 * std::numbers::pi))), 0.01);
  EXPECT_LT(std::abs(join(2)), 0.10);
  const double skin = skinDepthMetres(2, copperConductivity);
  EXPECT_NEAR(skin, 1.4779e-6, 1e-9);
  EXPECT_EQ(hammerstadBekkadalRoughness(0, skin), 1);
  EXPECT_NEAR(hammerstadBekkadalRoughness(skin, skin), 1 + 2 / std::numbers::pi * std::atan(1.4),
              1e-15);
  EXPECT_NEAR(hammerstadBekkadalRoughness(100 * skin, skin), 2, 1e-4);
}

// Garg and Bahl's step worked by hand on alumina (er 9.6, h 0.025 in), W1
// = 2 W2 = 2 h: Cs / sqrt(W1 W2) = 8.9552 pF/m over 0.89803 mm, 8.0420 fF;
// Ls / h = 18.123 nH/m over 0.635 mm, 11.508 pH, the narrower side's share
// the larger, as its inductance per length is; either order of the strips
// the same step; a ratio of 4 beyond the capacitance's fit.
TEST(WidthStep, MeetsTheFormWorkedByHand) {
  const Board alumina{9.6, 0.025, 0};
  const LineFigures wide = hammerstadJensenLine(0.05, alumina);
  const LineFigures narrow = hammerstadJensenLine(0.025, alumina);
  const WidthStep step = gargBahlStep(0.05, wide, 0.025, narrow, alumina);
  EXPECT_NEAR(step.shuntFarads, 8.0420e-15, 2e-19);
  EXPECT_NEAR(step.wideSideHenries + step.narrowSideHenries, 11.508e-12, 2e-15);
  EXPECT_GT(step.narrowSideHenries, step.wideSideHenries);
  EXPECT_TRUE(step.withinRange);
  const WidthStep swapped = gargBahlStep(0.025, narrow, 0.05, wide, alumina);
  EXPECT_EQ(swapped.shuntFarads, step.shuntFarads);
  EXPECT_EQ(swapped.narrowSideHenries, step.narrowSideHenries);
  EXPECT_FALSE(
      gargBahlStep(0.1, hammerstadJensenLine(0.1, alumina), 0.025, narrow, alumina).withinRange);
}

}  // namespace
}  // namespace msmatch::board
