// The board model and the board design: the published check figures, the
// published forms worked by hand, the limits of the dispersion, and the
// width search's accuracy, budget and answers where no strip will do.
//
// The zero-thickness static figures and the permittivity's dispersion are
// compared with scikit-rf as well (tests/board/). Its thickness correction
// and its impedance dispersion are not: Debian's scikit-rf 0.15.4 divides the
// correction by the absolute thickness instead of the thickness over the
// height, and closes a parenthesis of R8 early. Those two are held here to
// the published forms and to the Hammerstad-Jensen check table.

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>

#include "board/board_design.h"
#include "board/board_model.h"
#include "board/board_width.h"
#include "board/model_validity.h"
#include "board/static_model.h"

namespace msmatch::board {
namespace {

double relativeError(double value, double expected) { return std::abs(value / expected - 1); }

// The Hammerstad-Jensen check table: h 0.031 in, t 0.0014 in, er 2.2, static.
TEST(BoardModel, StaticWidthsMeetTheCheckTable) {
  const Board duroid{2.2, 0.031, 0.0014};
  struct Case {
    double impedance, width, effectivePermittivity;
  };
  for (const Case& c :
       {Case{25, 0.240804, 1.98291}, Case{50, 0.093608, 1.86905}, Case{100, 0.025765, 1.73786}}) {
    const BoardWidth width = boardWidth(c.impedance, duroid, 0);
    ASSERT_EQ(width.verdict, WidthVerdict::found) << c.impedance << " ohms";
    EXPECT_NEAR(width.widthIn, c.width, 0.5e-6) << c.impedance << " ohms";
    EXPECT_NEAR(width.line.effectivePermittivity, c.effectivePermittivity, 0.5e-5)
        << c.impedance << " ohms";
  }
}

// W 3.00 mm, h 1.55 mm, t 35 um, er 4.413: 49.153 ohms, eeff 3.318.
TEST(BoardModel, StaticAnalysisMeetsTheCheckFigure) {
  const Board fr4{4.413, 1.55 / 25.4, 0.035 / 25.4};
  const LineFigures line = hammerstadJensenLine(3.00 / 25.4, fr4);
  EXPECT_NEAR(line.impedanceOhms, 49.153, 0.5e-3);
  EXPECT_NEAR(line.effectivePermittivity, 3.318, 0.5e-3);
}

// The published forms worked by hand, term by term in 40-digit decimal
// arithmetic: Hammerstad and Jensen with the thickness correction,
// Kirschning and Jansen (f h in GHz cm), Jansen and Kirschning (fn in
// GHz mm). The first strip's intermediates: du1 0.07888495, dur 0.06041780,
// R8 1.0000011, R13 / R14 1.012992034, R17 0.0089482375. scikit-rf's R8
// would move the impedances at frequency by up to 1.5 %.
TEST(BoardModel, MeetsThePublishedFormsWorkedByHand) {
  struct Case {
    double widthIn, heightIn, conductorIn, dielectricConstant, frequencyGhz;
    double staticImpedance, staticPermittivity, permittivity, impedance;
  };
  const Case cases[] = {
      {0.1, 0.031, 0.0014, 2.55, 4, 44.93164708515254, 2.129521903151809, 2.143927399024560,
       44.93683730856232},
      // A conductor a fifth of the height thick.
      {0.003, 0.01, 0.002, 9.8, 20, 70.22590655035104, 5.329923715877090, 5.513635048060945,
       70.47975446984725},
      {0.5, 0.062, 0.0007, 4.4, 10, 17.65676706080663, 3.790167158928946, 4.143162680658780,
       18.72187423956515},
      // fn 19.05 GHz mm, near the top of the impedance dispersion's range.
      {0.02, 0.025, 0, 12.9, 30, 48.08383994368044, 8.381088798723425, 10.21587565771171,
       56.57733465906244},
  };
  for (const Case& c : cases) {
    const BoardLine line = boardLine(
        c.widthIn, Board{c.dielectricConstant, c.heightIn, c.conductorIn}, c.frequencyGhz);
    const auto where = testing::Message() << "W " << c.widthIn << " in, er " << c.dielectricConstant
                                          << ", " << c.frequencyGhz << " GHz";
    EXPECT_LT(relativeError(line.quasiStatic.impedanceOhms, c.staticImpedance), 1e-13) << where;
    EXPECT_LT(relativeError(line.quasiStatic.effectivePermittivity, c.staticPermittivity), 1e-13)
        << where;
    EXPECT_LT(relativeError(line.atFrequency.effectivePermittivity, c.permittivity), 1e-13)
        << where;
    EXPECT_LT(relativeError(line.atFrequency.impedanceOhms, c.impedance), 1e-13) << where;
  }
}

// Only W / h, t / h, er and f h enter the model: the same board drawn ten
// times larger, at a tenth of the frequency, is the same line. A thickness
// correction on the absolute thickness, or a unit slip in f h, breaks it.
TEST(BoardModel, DependsOnlyOnRatiosAndTheFrequencyHeightProduct) {
  struct Case {
    double widthIn;
    Board board;
    double frequencyGhz;
  };
  for (const Case& c : {Case{0.1, {2.55, 0.031, 0.0014}, 4}, Case{0.003, {9.8, 0.01, 0.002}, 20},
                        Case{0.5, {4.4, 0.062, 0.0007}, 10}}) {
    for (double scale : {10.0, 0.1}) {
      const Board scaled{c.board.dielectricConstant, c.board.heightIn * scale,
                         c.board.conductorIn * scale};
      const BoardLine line = boardLine(c.widthIn, c.board, c.frequencyGhz);
      const BoardLine drawn = boardLine(c.widthIn * scale, scaled, c.frequencyGhz / scale);
      const auto where = testing::Message() << "W " << c.widthIn << " in, scale " << scale;
      EXPECT_LT(relativeError(drawn.quasiStatic.impedanceOhms, line.quasiStatic.impedanceOhms),
                1e-13)
          << where;
      EXPECT_LT(relativeError(drawn.quasiStatic.effectivePermittivity,
                              line.quasiStatic.effectivePermittivity),
                1e-13)
          << where;
      EXPECT_LT(relativeError(drawn.atFrequency.effectivePermittivity,
                              line.atFrequency.effectivePermittivity),
                1e-13)
          << where;
      EXPECT_LT(relativeError(drawn.atFrequency.impedanceOhms, line.atFrequency.impedanceOhms),
                1e-13)
          << where;
    }
  }
}

// At zero frequency the board is the static line; as the frequency grows
// the field draws into the substrate and the effective permittivity climbs
// from its static value towards er, never reaching it.
TEST(BoardModel, DispersionRisesFromTheStaticLineTowardsTheDielectric) {
  for (double er : {1.5, 2.2, 4.4, 9.8, 20.0}) {
    for (double u : {0.1, 1.0, 10.0, 100.0}) {
      const Board board{er, 0.031, 0.0014};
      const double widthIn = u * board.heightIn;
      const auto where = testing::Message() << "er " << er << ", W/h " << u;
      const BoardLine still = boardLine(widthIn, board, 0);
      const BoardLine slow = boardLine(widthIn, board, 1e-9);
      for (const BoardLine& line : {still, slow}) {
        EXPECT_LT(relativeError(line.atFrequency.effectivePermittivity,
                                line.quasiStatic.effectivePermittivity),
                  1e-14)
            << where;
        EXPECT_LT(relativeError(line.atFrequency.impedanceOhms, line.quasiStatic.impedanceOhms),
                  1e-14)
            << where;
      }
      // The share of the gap er - eeff(0) still open falls with every step
      // of h / lambda0, and is all but closed at five wavelengths.
      double openShare = 1;
      for (double heightInWavelengths : {0.001, 0.01, 0.05, 0.13, 0.5, 1.0, 2.0, 5.0}) {
        const double frequencyGhz = heightInWavelengths * lightInchGhz / board.heightIn;
        const BoardLine line = boardLine(widthIn, board, frequencyGhz);
        const double share = (er - line.atFrequency.effectivePermittivity) /
                             (er - line.quasiStatic.effectivePermittivity);
        EXPECT_LT(share, openShare) << where << ", h/lambda0 " << heightInWavelengths;
        EXPECT_GT(share, 0) << where << ", h/lambda0 " << heightInWavelengths;
        openShare = share;
      }
      EXPECT_LT(openShare, 0.05) << where;
    }
  }
}

// c / (sqrt(er) (2 W + 0.8 h)), c atan(er) / (sqrt(2) pi h sqrt(er - 1)) and
// h f / c, worked by hand with c = 11.80285267716535 inch GHz.
TEST(BoardModelValidity, FrequencyLimitsMeetWorkedValues) {
  const Board duroid{2.55, 0.031, 0.0014};
  const Board alumina{9.8, 0.025, 0.0002};
  EXPECT_LT(relativeError(transverseResonanceGhz(0.1, duroid), 32.87915058069543), 1e-14);
  EXPECT_LT(relativeError(transverseResonanceGhz(0.025, alumina), 53.86118553991247), 1e-14);
  EXPECT_LT(relativeError(surfaceWaveCouplingGhz(duroid), 82.39748213833946), 1e-14);
  EXPECT_LT(relativeError(surfaceWaveCouplingGhz(alumina), 52.62527030103358), 1e-14);
  EXPECT_EQ(surfaceWaveCouplingGhz(Board{1, 0.031, 0}), std::numeric_limits<double>::infinity());
  EXPECT_LT(relativeError(heightOverWavelength(0.031, 4), 0.01050593474236100), 1e-14);
}

struct BoardAtFrequency {
  Board board;
  double frequencyGhz;
};

// Boards from PTFE to alumina, thin conductors to one a fifth of the height, from 0.5 GHz to
// the top of the dispersion's range (h / lambda0 0.13 on each board).
const BoardAtFrequency designBoards[] = {
    {{2.2, 0.031, 0.0014}, 4},    {{2.55, 0.031, 0.0014}, 0.5}, {{2.55, 0.031, 0.0014}, 49.5},
    {{4.4, 0.062, 0.0014}, 10},   {{4.4, 0.062, 0.0014}, 24.7}, {{9.8, 0.025, 0.0002}, 20},
    {{9.8, 0.025, 0.0002}, 61.3}, {{12.9, 0.004, 0}, 94},       {{1.5, 0.125, 0.0028}, 2},
    {{20, 0.01, 0}, 1},           {{6.15, 0.01, 0.002}, 1},     {{3.0, 0.02, 0.0007}, 76.7},
};

// A found width is within a relative 1e-9 of a strip that has the line
// impedance: the impedance crosses it between W (1 - 1e-9) and W (1 + 1e-9).
void expectWithinToleranceOfTheRoot(const BoardWidth& width, double target,
                                    const BoardAtFrequency& at, const testing::Message& where) {
  ASSERT_EQ(width.verdict, WidthVerdict::found) << where;
  EXPECT_LE(width.modelEvaluations, widthEvaluationBudget) << where;
  const double narrower =
      boardLine(width.widthIn * (1 - 1e-9), at.board, at.frequencyGhz).atFrequency.impedanceOhms;
  const double wider =
      boardLine(width.widthIn * (1 + 1e-9), at.board, at.frequencyGhz).atFrequency.impedanceOhms;
  EXPECT_GE(narrower, target) << where;
  EXPECT_LE(wider, target) << where;
}

TEST(BoardWidth, MeetsTheLineImpedanceWithinTheBudget) {
  for (const BoardAtFrequency& at : designBoards) {
    for (double target : {5.0, 10.0, 14.790199, 25.0, 50.0, 75.0, 100.0}) {
      const BoardWidth width = boardWidth(target, at.board, at.frequencyGhz);
      const auto where = testing::Message()
                         << "er " << at.board.dielectricConstant << ", h " << at.board.heightIn
                         << " in, " << at.frequencyGhz << " GHz, " << target << " ohms";
      expectWithinToleranceOfTheRoot(width, target, at, where);
      EXPECT_LE(relativeError(width.line.impedanceOhms, target), 1e-9) << where;
    }
  }
}

// Just inside either end of the width range the search still finds the
// strip; just outside it says which way the model falls short.
TEST(BoardWidth, SaysWhichSideOfTheModelALineImpedanceLies) {
  for (const BoardAtFrequency& at : designBoards) {
    const auto where = testing::Message()
                       << "er " << at.board.dielectricConstant << ", " << at.frequencyGhz << " GHz";
    const double narrowest = boardLine(hammerstadJensenRange.minWidthRatio * at.board.heightIn,
                                       at.board, at.frequencyGhz)
                                 .atFrequency.impedanceOhms;
    const double widest = boardLine(hammerstadJensenRange.maxWidthRatio * at.board.heightIn,
                                    at.board, at.frequencyGhz)
                              .atFrequency.impedanceOhms;
    for (double target : {narrowest * 1.001, 1e4, std::numeric_limits<double>::infinity()}) {
      const BoardWidth width = boardWidth(target, at.board, at.frequencyGhz);
      EXPECT_EQ(width.verdict, WidthVerdict::impedanceTooHigh) << where << ", " << target;
      EXPECT_EQ(width.widthIn, 0) << where;
    }
    for (double target : {widest * 0.999, 0.01, 0.0, -50.0}) {
      const BoardWidth width = boardWidth(target, at.board, at.frequencyGhz);
      EXPECT_EQ(width.verdict, WidthVerdict::impedanceTooLow) << where << ", " << target;
      EXPECT_EQ(width.widthIn, 0) << where;
    }
    expectWithinToleranceOfTheRoot(boardWidth(narrowest * 0.999, at.board, at.frequencyGhz),
                                   narrowest * 0.999, at, where);
    expectWithinToleranceOfTheRoot(boardWidth(widest * 1.001, at.board, at.frequencyGhz),
                                   widest * 1.001, at, where);
  }
}

// Started from a guess, near or far, inside the range or beyond it, the
// search ends within the tolerance of the root and within the budget, and a
// guess within a per cent takes a few evaluations; beyond the model it says
// the same side as the search over the whole range.
TEST(BoardWidth, FromAGuessMeetsTheLineImpedanceWithinTheBudget) {
  for (const BoardAtFrequency& at : designBoards) {
    for (double target : {5.0, 14.790199, 50.0, 100.0}) {
      const double root = boardWidth(target, at.board, at.frequencyGhz).widthIn;
      for (double guess :
           {root, root * 1.01, root * 0.96, root * 1.3, root * 0.2, root * 50, 1e-9, 1e3}) {
        const auto where = testing::Message()
                           << "er " << at.board.dielectricConstant << ", " << at.frequencyGhz
                           << " GHz, " << target << " ohms from " << guess << " in";
        const BoardWidth width = boardWidthNear(target, at.board, at.frequencyGhz, guess);
        expectWithinToleranceOfTheRoot(width, target, at, where);
        if (std::abs(guess / root - 1) <= 0.01) {
          EXPECT_LE(width.modelEvaluations, 10) << where;
        }
      }
    }
    for (double target : {1e4, 0.01}) {
      for (double guess : {0.001, 0.1, 10.0}) {
        EXPECT_EQ(boardWidthNear(target, at.board, at.frequencyGhz, guess).verdict,
                  boardWidth(target, at.board, at.frequencyGhz).verdict)
            << target << " ohms from " << guess << " in";
      }
    }
  }
}

TEST(BoardWidth, RefusesBoardsTheModelDoesNotTake) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double infinity = std::numeric_limits<double>::infinity();
  for (const BoardAtFrequency& at : {
           BoardAtFrequency{{0.5, 0.031, 0.0014}, 4},  // er below 1
           BoardAtFrequency{{nan, 0.031, 0.0014}, 4},
           BoardAtFrequency{{2.2, 0, 0.0014}, 4},
           BoardAtFrequency{{2.2, -0.031, 0.0014}, 4},
           BoardAtFrequency{{2.2, infinity, 0.0014}, 4},
           BoardAtFrequency{{2.2, 0.031, -0.0014}, 4},
           BoardAtFrequency{{2.2, 0.031, 0.0014}, -4},
           BoardAtFrequency{{2.2, 0.031, 0.0014}, infinity},
       }) {
    const BoardWidth width = boardWidth(50, at.board, at.frequencyGhz);
    EXPECT_EQ(width.verdict, WidthVerdict::boardOutsideModel)
        << "er " << at.board.dielectricConstant << ", h " << at.board.heightIn << ", t "
        << at.board.conductorIn << ", " << at.frequencyGhz << " GHz";
    EXPECT_EQ(width.modelEvaluations, 0);
  }
  EXPECT_EQ(boardWidth(nan, Board{2.2, 0.031, 0.0014}, 4).verdict, WidthVerdict::boardOutsideModel);
  // Far beyond its range (er 50, h / lambda0 0.4) the impedance dispersion
  // has R9 above 0.9408 and R13 / R14 below zero: no impedance at all.
  const BoardWidth beyond = boardWidth(50, Board{50, 0.25, 0}, 0.4 * lightInchGhz / 0.25);
  EXPECT_EQ(beyond.verdict, WidthVerdict::boardOutsideModel);
}

// For er just above 1 the impedance dispersion's R14 passes through zero
// (eeff(0)^R8 near 0.9603 / 0.9408), and the impedance turns erratic along
// the width, steep enough in places that the width's 1e-9 is more than that
// of the impedance; the search still ends on a crossing, within the budget,
// which is taken whole here.
TEST(BoardWidth, StaysWithinTheBudgetWhereTheImpedanceIsErratic) {
  const BoardAtFrequency foam{{1.03, 0.01, 0}, 77};
  for (double target : {35.0, 50.0, 75.0, 100.0}) {
    const BoardWidth width = boardWidth(target, foam.board, foam.frequencyGhz);
    expectWithinToleranceOfTheRoot(width, target, foam, testing::Message() << target << " ohms");
  }
}

TEST(BoardDesign, LengthIsTheElectricalLengthOfTheGuideWavelength) {
  // A quarter wave at 4 GHz with eeff 4: c / 4 GHz / 2 / 4.
  EXPECT_LT(relativeError(boardLengthIn(90, 4, 4), 0.3688391461614173), 1e-15);
  EXPECT_LT(relativeError(boardLengthIn(360, 2.25, 10), lightInchGhz / 10 / 1.5), 1e-15);
}

// The type 1 example: 14.790199 ohms, 38.266754 degrees at 4 GHz on
// h 0.031 in, t 0.0014 in, er 2.55.
TEST(BoardDesign, TheDesignIsTheWidthAndItsLength) {
  const BoardDesignRequest request{14.790199, 38.266754150390625, 4, {2.55, 0.031, 0.0014}};
  const BoardDesign design = designOnBoard(request);
  const BoardWidth width = boardWidth(14.790199, request.board, 4);
  ASSERT_EQ(design.verdict, WidthVerdict::found);
  EXPECT_EQ(design.widthIn, width.widthIn);
  EXPECT_EQ(design.line.impedanceOhms, width.line.impedanceOhms);
  EXPECT_EQ(design.modelEvaluations, width.modelEvaluations);
  EXPECT_EQ(design.lengthIn,
            boardLengthIn(38.266754150390625, width.line.effectivePermittivity, 4));

  BoardDesignRequest unreachable = request;
  unreachable.lineImpedanceOhms = 1e4;
  const BoardDesign none = designOnBoard(unreachable);
  EXPECT_EQ(none.verdict, WidthVerdict::impedanceTooHigh);
  EXPECT_EQ(none.lengthIn, 0);

  BoardDesignRequest still = request;
  still.frequencyGhz = 0;
  EXPECT_EQ(designOnBoard(still).verdict, WidthVerdict::boardOutsideModel);
}

}  // namespace
}  // namespace msmatch::board
