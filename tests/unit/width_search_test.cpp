#include "synthesis/width_search.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <ostream>
#include <string>

#include "console/line_input.h"
#include "request_sweep.h"
#include "search_comparison.h"
#include "synthesis_requests.h"

namespace msmatch {
namespace {

using testing::designOnce;
using testing::onExampleBoard;
using testing::Reached;
using testing::request;

// Cases show their name in failure messages.
template <typename Case>
requires requires(const Case& c) { c.name; }
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class WidthSearchTest : public ::testing::Test {
 protected:
  void SetUp() override { clearPendingFault(); }
  void TearDown() override { EXPECT_EQ(pendingFault(), FaultCode::none); }

  // The stages up to the search, which is left to the test.
  void prepare(const DesignRequest& r) {
    ASSERT_EQ(lineImpedanceStage(r, q), DesignOutcome::matched);
    electricalLengthStage(r, q);
  }

  DesignQuantities q;
  SearchTrace trace;
};

TEST_F(WidthSearchTest, InputNetworkExampleWalksTheFourStages) {
  const DesignRequest r = onExampleBoard(1, 50, 0, 10, 15);
  prepare(r);
  ASSERT_EQ(widthSearchStage(r, q, &trace), DesignOutcome::matched);
  EXPECT_NEAR(q.freeSpaceWavelength, 2.95071, 5e-6);
  EXPECT_NEAR(q.thicknessCorrection, 0.00213488, 5e-9);
  EXPECT_EQ(trace.passes, 64);  // the walk's
  EXPECT_LE(trace.measurements, 20);
  EXPECT_EQ(trace.widthAfterStepBack[0], 0.4099999f);
  EXPECT_EQ(q.stripWidth, 0.41545987f);
  EXPECT_EQ(q.searchStage, 3.0f);
  // The last pass measured the strip one final step wider than the result.
  EXPECT_NEAR(q.effectiveWidth, 0.417605, 5e-7);
  EXPECT_LT(q.stripImpedance, q.lineImpedance);
}

TEST_F(WidthSearchTest, NegativeFrequencyFindsTheSameWidthWithANegativeWavelength) {
  const DesignRequest positive = onExampleBoard(1, 50, 0, 10, 15);
  prepare(positive);
  ASSERT_EQ(widthSearchStage(positive, q), DesignOutcome::matched);
  const DesignQuantities atPositive = q;

  DesignRequest negative = positive;
  negative.freqGhz = -4;
  prepare(negative);
  ASSERT_EQ(widthSearchStage(negative, q), DesignOutcome::matched);
  EXPECT_EQ(q.freeSpaceWavelength, -atPositive.freeSpaceWavelength);
  EXPECT_EQ(q.uncorrectedLength, -atPositive.uncorrectedLength);
  EXPECT_EQ(q.stripWidth, atPositive.stripWidth);
  EXPECT_EQ(q.effectiveWidth, atPositive.effectiveWidth);
}

// A strip narrower than one step of stage 0 is still found: the step back
// below zero width is a passing state, not a failure.
TEST_F(WidthSearchTest, StripNarrowerThanTheFirstStepIsFound) {
  const DesignRequest r = onExampleBoard(2, 200, 0, 100, 0);
  prepare(r);
  EXPECT_NEAR(q.lineImpedance, 141.421, 5e-4);
  ASSERT_EQ(widthSearchStage(r, q, &trace), DesignOutcome::matched);
  EXPECT_LT(trace.widthAfterStepBack[0], 0.0f);
  EXPECT_GT(trace.widthAfterStepBack[0], -1e-9f);
  EXPECT_NEAR(q.stripWidth, 0.00785, 1e-8);  // the 0.00785 point of the grid
  EXPECT_LT(q.stripImpedance, q.lineImpedance);
}

struct RefusedCase {
  const char* name;
  DesignRequest request;
  DesignOutcome cause;
};

class NoUsableWidth : public WidthSearchTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(NoUsableWidth, IsNoMatchWithoutAFault) {
  const DesignRequest& r = GetParam().request;
  prepare(r);
  EXPECT_EQ(widthSearchStage(r, q), GetParam().cause);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, NoUsableWidth,
    ::testing::Values(
        RefusedCase{"ZeroFrequency", request(1, 50, 0, 10, 15, 0, 2.55, .031, .0014),
                    DesignOutcome::zeroFrequency},
        RefusedCase{"ZeroDielectric", request(1, 50, 0, 10, 15, 4, 0, .031, .0014),
                    DesignOutcome::dielectricNotPositive},
        RefusedCase{"NegativeDielectric", request(1, 50, 0, 10, 15, 4, -2.55, .031, .0014),
                    DesignOutcome::dielectricNotPositive},
        RefusedCase{"ZeroSubstrate", request(1, 50, 0, 10, 15, 4, 2.55, 0, .0014),
                    DesignOutcome::substrateNotPositive},
        RefusedCase{"NegativeSubstrate", request(1, 50, 0, 10, 15, 4, 2.55, -.031, .0014),
                    DesignOutcome::substrateNotPositive},
        RefusedCase{"ZeroConductor", request(1, 50, 0, 10, 15, 4, 2.55, .031, 0),
                    DesignOutcome::conductorNotPositive},
        RefusedCase{"NegativeConductor", request(1, 50, 0, 10, 15, 4, 2.55, .031, -.0014),
                    DesignOutcome::conductorNotPositive},
        // 141.4 ohms against about 117.3 for the narrowest strip on ER 10.
        RefusedCase{"TargetAboveNarrowestStrip", request(2, 200, 0, 100, 1, 4, 10, .031, .0014),
                    DesignOutcome::noStripNarrowEnough},
        // T beyond 2e H: the thickness correction is not positive.
        RefusedCase{"ConductorThickerThanTheCorrectionAllows",
                    request(1, 50, 0, 10, 15, 4, 2.55, .031, .2),
                    DesignOutcome::noStripNarrowEnough},
        // The thick conductor keeps effectiveWidth positive below zero strip
        // width, so the search ends there.
        RefusedCase{"WidthBelowZero", request(2, 200, 0, 100, 0, 4, 2.55, .031, .03),
                    DesignOutcome::negativeWidth}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(WidthSearchTest, ConductorTooThickLeavesNoPositiveCorrection) {
  const DesignRequest r = request(1, 50, 0, 10, 15, 4, 2.55, .031, .2);
  prepare(r);
  EXPECT_EQ(widthSearchStage(r, q, &trace), DesignOutcome::noStripNarrowEnough);
  EXPECT_LE(q.thicknessCorrection, 0.0f);
  EXPECT_EQ(trace.passes, 0);
}

TEST_F(WidthSearchTest, SearchBelowZeroWidthEndsWithTheNegativeWidthUnreported) {
  const DesignRequest r = request(2, 200, 0, 100, 0, 4, 2.55, .031, .03);
  prepare(r);
  EXPECT_EQ(widthSearchStage(r, q, &trace), DesignOutcome::negativeWidth);
  EXPECT_EQ(q.searchStage, 3.0f);  // the search ran to its end
  EXPECT_LT(q.stripWidth, 0.0f);
  EXPECT_GT(q.effectiveWidth, 0.0f);
}

// 0.03 ohm needs a strip of about 300 inches; there the last stage's step is
// below half the spacing of Reals and cannot move the width. The walk takes
// about 30000 passes to get there, the search a few.
TEST_F(WidthSearchTest, StepTooSmallForTheWidthEndsTheSearch) {
  const DesignRequest r = request(2, 0.02, 0, 0.03, 0, 4, 2.55, .031, .0014);
  prepare(r);
  EXPECT_EQ(widthSearchStage(r, q, &trace), DesignOutcome::noStripWideEnough);
  EXPECT_EQ(q.searchStage, 3.0f);
  EXPECT_GT(q.stripWidth, 256.0f);
  EXPECT_GT(trace.passes, 25000);
  EXPECT_LT(trace.passes, 40000);
  EXPECT_LE(trace.measurements, 20);
}

// Requests picked for what they make the search go through, typed as lines,
// each designed with the skip-ahead search and with the walk.
struct HardCase {
  const char* name;
  const char* line;
  const char* ending;  // the walk's
};

class AgreesWithTheWalk : public ::testing::TestWithParam<HardCase> {};

TEST_P(AgreesWithTheWalk, SameEndingAndTheSameBitsInEveryQuantity) {
  const sweep::SearchComparison c = sweep::compareSearches(sweep::typedRequest(GetParam().line));
  EXPECT_EQ(c.ending, GetParam().ending);
  EXPECT_TRUE(c.agrees) << c.difference;
  EXPECT_LE(c.fast.measurements, 30) << "the walk took " << c.walk.passes;
  EXPECT_EQ(pendingFault(), FaultCode::none);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, AgreesWithTheWalk,
    ::testing::Values(
        HardCase{"InputNetworkExample", "1,50,0,10,15,4,2.55,.031,.0014", "matched"},
        HardCase{"WideStripOfTheBenchmark", "2,1,0,4,0,4,2.55,.031,.0014", "matched"},
        // Stage 0 walks some 23 million passes to the width its step no
        // longer moves, near 2^18 inches.
        HardCase{"BeyondTheWidestStrip", "2,.02,0,.005,0,4,1,10,.0014", "no strip wide enough"},
        // The first pass measures about 3E34 ohms, the most the model gives
        // (ER, width and the ratio of width to height all at their least):
        // the strip impedance stays far below the Real limit.
        HardCase{"LargestStripImpedanceTheModelReaches", "1,50,0,10,15,4,1.4e-45,9e35,1.4e-45",
                 "no strip wide enough"},
        // About 41500 inches: stage 1's step no longer moves it.
        HardCase{"SubstrateOfThousandsOfInches", "1,50,0,10,15,4,2.55,3100,140",
                 "no strip wide enough"},
        HardCase{"SubstrateOf1E30InchesUnderAStripOfInches",
                 "2,1e8,0,1080238.6,0,4,2.55,1e30,.0014", "matched"},
        HardCase{"SubstrateOf1EMinus30Inch", "1,50,0,10,15,4,2.55,1e-30,1e-32",
                 "no strip narrow enough"},
        // The last stage near its stall (256 inches), stage 2 near its own
        // (2048 inches), on each side.
        HardCase{"LastStageJustBelowItsStall", "2,50,0,1.6314869e-05,0,4,2.55,.031,.0014",
                 "matched"},
        HardCase{"LastStageJustAboveItsStall", "2,50,0,1.6289416e-05,0,4,2.55,.031,.0014",
                 "no strip wide enough"},
        HardCase{"StageTwoJustBelowItsStall", "2,50,0,2.5521105e-07,0,4,2.55,.031,.0014",
                 "no strip wide enough"},
        HardCase{"StageTwoJustAboveItsStall", "2,50,0,2.5496197e-07,0,4,2.55,.031,.0014",
                 "no strip wide enough"},
        // Stages 1 and 3 fail first at exactly 0.125 inch.
        HardCase{"FailingWidthOnAPowerOfTwo", "2,50,0,29.495842,0,4,2.55,.031,.0014", "matched"},
        HardCase{"CrossingJustBelowAPowerOfTwo", "2,50,0,3.1651518,0,4,2.55,.031,.0014", "matched"},
        HardCase{"CrossingJustAboveAPowerOfTwo", "2,50,0,10.257456,0,4,2.55,.031,.0014", "matched"},
        HardCase{"CrossingsOnBothSidesOfFourInches", "2,50,0,0.06324429,0,4,2.55,.031,.0014",
                 "matched"},
        HardCase{"StripNarrowerThanTheFirstStep", "2,200,0,100,0,4,2.55,.031,.0014", "matched"},
        // A strip of a millionth of an inch: the last stage ends just below zero.
        HardCase{"StripNarrowerThanTheLastStep", "2,50,0,896.72094,0,4,2.55,.031,.0014",
                 "width below zero"},
        HardCase{"SearchEndsBelowZeroWidth", "2,200,0,100,0,4,2.55,.031,.03", "width below zero"},
        HardCase{"TargetAboveTheNarrowestStrip", "2,200,0,100,1,4,10,.031,.0014",
                 "no strip narrow enough"},
        // T about 2e H: a thickness correction just above zero, then below it.
        HardCase{"ThicknessCorrectionJustAboveZero", "1,50,0,10,15,4,2.55,.031,.1685", "matched"},
        HardCase{"ThicknessCorrectionBelowZero", "1,50,0,10,15,4,2.55,.031,.1686",
                 "no strip narrow enough"},
        HardCase{"DielectricBelowOne", "1,50,0,10,15,4,.5,.031,.0014", "matched"},
        HardCase{"DielectricBelowOneOnAWideStrip", "1,50,0,10,15,4,.01,.031,.0014",
                 "Error 5 at 2299"},
        HardCase{"DielectricNearTheRealLimit", "2,1e-17,0,4.9785078e-19,0,4,3e38,.031,.0014",
                 "matched"},
        // Probes of the finer stages whose impedance passes inside the margin.
        HardCase{"ProbesPassingInsideTheMargin",
                 "3,0.00011602084,0,0.000456638,0,33.92,12.9,0.004,2e-04", "no strip wide enough"},
        HardCase{"ScaledHeightBeyondReal", "1,50,0,10,15,4,2.55,1e36,.0014", "Error 6 at 1740"},
        HardCase{"WavelengthBeyondReal", "1,50,0,10,15,1e-40,2.55,.031,.0014", "Error 6 at 1560"},
        HardCase{"UncorrectedLengthBeyondReal", "3,50,50,10,10,1e-29,1e-30,.031,.0014",
                 "Error 6 at 1605"},
        HardCase{"WidthRatioBeyondReal",
                 "2,1.2159469e-18,0,3.0398673e-19,0,16,1.4202e-40,8.15e-42,5.97e-43",
                 "Error 6 at 2169"},
        HardCase{"LineLengthBeyondReal",
                 "2,359.41086,0,34.82722,0,1.2088927e-37,0.00566,0.0072,0.000751",
                 "Error 6 at 2316"}),
    [](const auto& test) { return std::string(test.param.name); });

// Conductors whose thickness correction dwarfs the steps: the stored
// effective width, and so the strip, stays the same over thousands of widths
// (the first two: over every width the search reaches), and the line
// impedance is the strip's to the Real, so that those widths pass without a
// margin that proves them. A search that proved one width at a time hung on
// the first two and measured five million strips on the third.
// The walks of the first two go on for 23 million passes: the release build
// follows them to the end; under the sanitizers, some ten times slower, they
// stop at the usual budget, and the search is held to its bound there.
#if defined(__SANITIZE_ADDRESS__)
constexpr int plateauWalkBudget = sweep::defaultWalkBudget;
#else
constexpr int plateauWalkBudget = std::numeric_limits<int>::max();
#endif

TEST(WidthSearchOnPlateaus, EndsWithinTheBoundWithTheWalksBits) {
  for (const char* line :
       {"1,1,0,13813.761,0,4,2.55,1e+08,1e+08", "1,1,0,2421155072,0,4,2.55,1e+35,3e+18",
        "1,1,0,68905.84,0,4,2.55,1e+12,1.2e+10"}) {
    SCOPED_TRACE(line);
    const sweep::SearchComparison c =
        sweep::compareSearches(sweep::typedRequest(line), plateauWalkBudget);
    if (plateauWalkBudget == std::numeric_limits<int>::max()) {
      EXPECT_FALSE(c.walkOverBudget);
    }
    EXPECT_EQ(c.ending, "no strip wide enough");
    EXPECT_TRUE(c.agrees) << c.difference;
    EXPECT_LE(c.fast.measurements, 10) << "the walk took " << c.walk.passes;
    EXPECT_GT(c.walk.passes, 300000);
  }
}

// The seeded sweep, from realistic boards to absurd ones, in slices that run
// side by side; a walk of more than 100,000 passes is cut short there, and
// its request held to the bound on measurements alone.
constexpr std::uint64_t sweepSeed = 9;
constexpr int sweepWalkBudget = 100000;
constexpr int sweepRequests = 20000;
constexpr int sweepSlices = 8;

class SweepSlice : public ::testing::TestWithParam<int> {};

TEST_P(SweepSlice, EveryRequestAgreesWithTheWalk) {
  for (int i = GetParam(); i < sweepRequests; i += sweepSlices) {
    const DesignRequest r = sweep::sweepRequest(sweepSeed, static_cast<std::uint64_t>(i));
    const sweep::SearchComparison c = sweep::compareSearches(r, sweepWalkBudget);
    ASSERT_TRUE(c.agrees) << "request " << i << ": " << sweep::requestLine(r) << ": "
                          << c.difference;
    ASSERT_LE(c.fast.measurements, 30) << sweep::requestLine(r);
  }
}

INSTANTIATE_TEST_SUITE_P(Requests, SweepSlice, ::testing::Range(0, sweepSlices));

// The sweep reaches every ending of the width search and every fault that
// the search or the length after it still has, so that the slices above
// compare them all. (The program's search alone: its endings are the walk's.)
TEST(Sweep, ReachesEveryEndingOfTheDesign) {
  std::map<std::string, int> endings;
  for (int i = 0; i < sweepRequests; ++i) {
    ++endings[sweep::designEnding(sweep::sweepRequest(sweepSeed, static_cast<std::uint64_t>(i)))];
  }
  for (const char* ending :
       {"matched", "zero frequency", "dielectric constant not positive", "substrate not positive",
        "conductor not positive", "no strip narrow enough", "no strip wide enough",
        "width below zero", "Error 6 at 1560", "Error 6 at 1605", "Error 6 at 1740",
        "Error 6 at 2169", "Error 5 at 2299", "Error 6 at 2316"}) {
    EXPECT_GT(endings[ending], 0) << ending;
  }
}

// Every line of the sweep, typed, gives its request's nine Reals back.
TEST(Sweep, LinesTypeBackToTheirRequests) {
  for (int i = 0; i < sweepRequests; ++i) {
    const DesignRequest r = sweep::sweepRequest(sweepSeed, static_cast<std::uint64_t>(i));
    const std::string line = sweep::requestLine(r);
    const DesignRequest typed = sweep::typedRequest(line);
    ASSERT_EQ(std::memcmp(&typed, &r, sizeof r), 0) << "request " << i << ": " << line;
    ASSERT_LE(line.size(), static_cast<std::size_t>(maxLineLength));
  }
}

}  // namespace
}  // namespace msmatch
