#include "synthesis/guide_wavelength.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "synthesis_requests.h"

namespace msmatch {
namespace {

using testing::designOnce;
using testing::onExampleBoard;
using testing::Reached;

class GuideWavelengthTest : public ::testing::Test {
 protected:
  void SetUp() override { clearPendingFault(); }
  DesignQuantities q;
};

// Cases show their name in failure messages.
template <typename Case>
requires requires(const Case& c) { c.name; }
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

struct WholeDesignCase {
  const char* name;
  DesignRequest request;
  double stripWidth, stripWidthTolerance;
  double widthRatio, widthRatioTolerance;
  double guideFactor, lineLength;  // both quoted to six digits
};

class WholeDesign : public GuideWavelengthTest,
                    public ::testing::WithParamInterface<WholeDesignCase> {};

TEST_P(WholeDesign, GivesTheLengthOnTheGuide) {
  const WholeDesignCase& c = GetParam();
  ASSERT_EQ(designOnce(c.request, q), Reached::lineLength);
  EXPECT_NEAR(q.stripWidth, c.stripWidth, c.stripWidthTolerance);
  EXPECT_NEAR(q.widthRatio, c.widthRatio, c.widthRatioTolerance);
  EXPECT_NEAR(q.guideFactor, c.guideFactor, 5e-6);
  EXPECT_NEAR(q.lineLength, c.lineLength, 5e-7);
  EXPECT_EQ(pendingFault(), FaultCode::none);
}

INSTANTIATE_TEST_SUITE_P(Requests, WholeDesign,
                         ::testing::Values(
                             // Wide strip, second regime.
                             WholeDesignCase{"InputNetwork", onExampleBoard(1, 50, 0, 10, 15),
                                             0.41545987, 5e-9, 13.4019, 5e-5, 1.04094, 0.204457},
                             // Narrow strip, first regime.
                             WholeDesignCase{"OutputNetwork", onExampleBoard(2, 50, 0, 100, 90),
                                             0.01582, 5e-6, 0.5103, 5e-5, 1.15393, 0.759192}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(GuideWavelengthTest, OutputNetworkExampleLineImpedance) {
  ASSERT_EQ(designOnce(onExampleBoard(2, 50, 0, 100, 90), q), Reached::lineLength);
  EXPECT_NEAR(q.lineImpedance, 114.455, 5e-4);
}

TEST_F(GuideWavelengthTest, NegativeFrequencyGivesTheNegatedLength) {
  ASSERT_EQ(designOnce(onExampleBoard(1, 50, 0, 10, 15), q), Reached::lineLength);
  const Real positiveLength = q.lineLength;
  DesignRequest negative = onExampleBoard(1, 50, 0, 10, 15);
  negative.freqGhz = -4;
  ASSERT_EQ(designOnce(negative, q), Reached::lineLength);
  EXPECT_EQ(q.lineLength, -positiveLength);
}

// With effectiveWidth equal to H the power term is 1, so the factor is
// sqrt(ER / (1 + a (ER - 1))): 1.1494536 for a = 0.6, 1.1358518 for a = 0.63.
struct RegimeCase {
  const char* name;
  Real stripWidth;
  double guideFactor;
};

class RegimeChoice : public GuideWavelengthTest,
                     public ::testing::WithParamInterface<RegimeCase> {};

TEST_P(RegimeChoice, GoesByTheReportedWidthAgainstTheDoubleThreshold) {
  const RegimeCase& c = GetParam();
  const DesignRequest r = {1, 50, 0, 10, 15, 4, 2.55f, 1, .0014f};
  q.stripWidth = c.stripWidth;
  q.effectiveWidth = 1;
  q.uncorrectedLength = 2;
  guideWavelengthStage(r, q);
  EXPECT_EQ(q.widthRatio, c.stripWidth);
  EXPECT_NEAR(q.guideFactor, c.guideFactor, 1e-6);
  EXPECT_EQ(q.lineLength, static_cast<Real>(Extended{q.guideFactor} * 2));
}

INSTANTIATE_TEST_SUITE_P(Widths, RegimeChoice,
                         ::testing::Values(
                             // The Real nearest 0.6 lies above the double 0.6.
                             RegimeCase{"RealSixTenthsIsWide", 0.6f, 1.1358518},
                             RegimeCase{"JustBelowSixTenthsIsNarrow", std::nextafter(0.6f, 0.0f),
                                        1.1494536},
                             RegimeCase{"WellAboveIsWide", 0.9f, 1.1358518}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace msmatch
