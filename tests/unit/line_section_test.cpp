#include "synthesis/line_section.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "synthesis_requests.h"

namespace msmatch {
namespace {

using testing::onExampleBoard;

class LineSectionTest : public ::testing::Test {
 protected:
  void SetUp() override { clearPendingFault(); }
  void TearDown() override { EXPECT_EQ(pendingFault(), FaultCode::none); }
  DesignQuantities q;
};

// Cases show their name in failure messages.
template <typename Case>
requires requires(const Case& c) { c.name; }
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Tolerances are half a unit in the last digit of the figure as quoted.
struct AngleCase {
  const char* name;
  DesignRequest request;
  double lineImpedanceSquared, lineImpedance, lineImpedanceTolerance;
  double tanDenominator;
  double electricalAngle, angleTolerance;
  double wavelengthFraction, fractionTolerance;
};

class ElectricalLengthCases : public LineSectionTest,
                              public ::testing::WithParamInterface<AngleCase> {};

TEST_P(ElectricalLengthCases, FollowsTheQuadrantOfTheTangent) {
  const AngleCase& c = GetParam();
  ASSERT_EQ(lineImpedanceStage(c.request, q), DesignOutcome::matched);
  EXPECT_FLOAT_EQ(q.lineImpedanceSquared, static_cast<Real>(c.lineImpedanceSquared));
  EXPECT_NEAR(q.lineImpedance, c.lineImpedance, c.lineImpedanceTolerance);
  electricalLengthStage(c.request, q);
  EXPECT_EQ(q.tanDenominator, static_cast<Real>(c.tanDenominator));
  EXPECT_NEAR(q.electricalAngle, c.electricalAngle, c.angleTolerance);
  EXPECT_NEAR(q.wavelengthFraction, c.wavelengthFraction, c.fractionTolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, ElectricalLengthCases,
    ::testing::Values(
        // Y and X both negative: beyond -90.
        AngleCase{"InputNetwork", onExampleBoard(1, 50, 0, 10, 15), 218.75, 14.7902, 5e-5, -750,
                  -141.733, 5e-4, 0.106297, 5e-7},
        // X positive: the principal angle itself.
        AngleCase{"OutputNetwork", onExampleBoard(2, 50, 0, 10, -15), 218.75, 14.7902, 5e-5, 750,
                  -38.2668, 5e-5, 0.393703, 5e-7},
        // X exactly zero: a quarter wave.
        AngleCase{"Interstage", onExampleBoard(3, 50, 50, 10, 10), 1000, 31.6228, 5e-5, 0, -90, 0,
                  0.25, 0},
        // Two resistances: the quarter-wave transformer of their geometric mean.
        AngleCase{"ResistiveDown", onExampleBoard(2, 200, 0, 100, 0), 20000, 141.421, 5e-4, 0, -90,
                  0, 0.25, 0},
        AngleCase{"ResistiveUp", onExampleBoard(2, 100, 0, 200, 0), 20000, 141.421, 5e-4, 0, 90, 0,
                  0.25, 0}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(LineSectionTest, InputNetworkExampleStoresItsTangentTerms) {
  const DesignRequest r = onExampleBoard(1, 50, 0, 10, 15);
  ASSERT_EQ(lineImpedanceStage(r, q), DesignOutcome::matched);
  electricalLengthStage(r, q);
  EXPECT_NEAR(q.tanNumerator, -591.608, 5e-4);
  EXPECT_EQ(q.tanDenominator, -750.0f);
  EXPECT_NEAR(q.tanMagnitude, 591.608 / 750, 1e-6);
  EXPECT_NEAR(q.signedFraction, -141.733 / 360, 2e-6);
}

struct NoMatchCase {
  const char* name;
  DesignRequest request;
  DesignOutcome cause;
};

class NoSingleSection : public LineSectionTest,
                        public ::testing::WithParamInterface<NoMatchCase> {};

TEST_P(NoSingleSection, EndsWithoutAFault) {
  EXPECT_EQ(lineImpedanceStage(GetParam().request, q), GetParam().cause);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, NoSingleSection,
    ::testing::Values(NoMatchCase{"EqualResistances", onExampleBoard(3, 50, 10, 50, -30),
                                  DesignOutcome::equalResistances},
                      NoMatchCase{"EqualResistancesWithoutReactance",
                                  onExampleBoard(2, 50, 0, 50, 0), DesignOutcome::equalResistances},
                      NoMatchCase{"NegativeSquare", onExampleBoard(1, 50, 0, 20, -30),
                                  DesignOutcome::noRealLineImpedance},
                      NoMatchCase{"ZeroSquare", onExampleBoard(1, 50, 0, 10, -20),
                                  DesignOutcome::noRealLineImpedance},
                      NoMatchCase{"ShortedSource", onExampleBoard(1, 0, 0, 10, 15),
                                  DesignOutcome::noRealLineImpedance}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(LineSectionTest, SquareOfTheImpedanceIsStoredEvenWhenNotPositive) {
  EXPECT_EQ(lineImpedanceStage(onExampleBoard(1, 50, 0, 20, -30), q),
            DesignOutcome::noRealLineImpedance);
  EXPECT_EQ(q.lineImpedanceSquared, -500.0f);
  EXPECT_EQ(lineImpedanceStage(onExampleBoard(1, 50, 0, 10, -20), q),
            DesignOutcome::noRealLineImpedance);
  EXPECT_EQ(q.lineImpedanceSquared, 0.0f);
}

TEST_F(LineSectionTest, EqualResistancesAreRefusedBeforeAnythingIsStored) {
  q.lineImpedanceSquared = 7;
  EXPECT_EQ(lineImpedanceStage(onExampleBoard(3, 50, 10, 50, -30), q),
            DesignOutcome::equalResistances);
  EXPECT_EQ(q.lineImpedanceSquared, 7.0f);
}

// Y / X = -1264.9 / 50 (10 - D): one Real step of D above 10 takes the
// tangent past 2^24, two steps keep it below.
TEST_F(LineSectionTest, TangentBeyondTwoToTheTwentyFourIsARightAngle) {
  const Real oneStepAboveTen = std::nextafter(10.0f, 11.0f);
  const DesignRequest r = {3, 50, 50, 10, oneStepAboveTen, 4, 2.55f, .031f, .0014f};
  q.principalAngle = 12345;
  ASSERT_EQ(lineImpedanceStage(r, q), DesignOutcome::matched);
  electricalLengthStage(r, q);
  ASSERT_LT(q.tanDenominator, 0.0f);
  ASSERT_GT(q.tanMagnitude, 16777216.0f);
  EXPECT_EQ(q.electricalAngle, -90.0f);  // no half turn added for X < 0
  EXPECT_EQ(q.principalAngle, 12345.0f);
  EXPECT_EQ(q.wavelengthFraction, 0.25f);
}

TEST_F(LineSectionTest, TangentBelowTwoToTheTwentyFourTakesTheArcTangent) {
  const Real twoStepsAboveTen = std::nextafter(std::nextafter(10.0f, 11.0f), 11.0f);
  const DesignRequest r = {3, 50, 50, 10, twoStepsAboveTen, 4, 2.55f, .031f, .0014f};
  ASSERT_EQ(lineImpedanceStage(r, q), DesignOutcome::matched);
  electricalLengthStage(r, q);
  ASSERT_LE(q.tanMagnitude, 16777216.0f);
  EXPECT_NEAR(q.principalAngle, 90, 1e-5);
  EXPECT_LT(q.principalAngle, 90.0f);
  // -180 plus just under 90: the first Real below -90.
  EXPECT_EQ(q.electricalAngle, std::nextafter(-90.0f, -91.0f));
}

// Y vanishes only when (C - A) x lineImpedance underflows the Real range.
struct VanishingTangentCase {
  const char* name;
  DesignRequest request;
  Real electricalAngle;
  Real wavelengthFraction;
};

class VanishingTangent : public LineSectionTest,
                         public ::testing::WithParamInterface<VanishingTangentCase> {};

TEST_P(VanishingTangent, GivesAnAngleOfItsOwn) {
  const VanishingTangentCase& c = GetParam();
  q.electricalAngle = 33;  // as an earlier request would leave it
  ASSERT_EQ(lineImpedanceStage(c.request, q), DesignOutcome::matched);
  electricalLengthStage(c.request, q);
  ASSERT_EQ(q.tanNumerator, 0.0f);
  EXPECT_EQ(q.electricalAngle, c.electricalAngle);
  EXPECT_EQ(q.wavelengthFraction, c.wavelengthFraction);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, VanishingTangent,
    ::testing::Values(
        VanishingTangentCase{"DenominatorNegative",
                             {3, 1e-23f, 0, 1.1e-23f, 1e-22f, 4, 2.55f, .031f, .0014f},
                             180,
                             0.5f},
        VanishingTangentCase{"DenominatorPositive",
                             {3, 1e-23f, 0, 1.1e-23f, -1e-22f, 4, 2.55f, .031f, .0014f},
                             0,
                             0},
        VanishingTangentCase{
            "BothVanish", {2, 3e-23f, 0, 4e-23f, 0, 4, 2.55f, .031f, .0014f}, 0, 0}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace msmatch
