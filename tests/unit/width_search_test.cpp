#include "synthesis/width_search.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>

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
  EXPECT_EQ(trace.passes, 64);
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
    [](const auto& info) { return std::string(info.param.name); });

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
// below half the spacing of Reals and cannot move the width. Stage 0 walks
// about 30000 passes to get there.
TEST_F(WidthSearchTest, StepTooSmallForTheWidthEndsTheSearch) {
  const DesignRequest r = request(2, 0.02, 0, 0.03, 0, 4, 2.55, .031, .0014);
  prepare(r);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(widthSearchStage(r, q, &trace), DesignOutcome::noStripWideEnough);
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(q.searchStage, 3.0f);
  EXPECT_GT(q.stripWidth, 256.0f);
  EXPECT_LT(trace.passes, 40000);
  EXPECT_LT(took, std::chrono::seconds(2));
}

}  // namespace
}  // namespace msmatch
