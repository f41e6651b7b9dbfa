// The drawing parts of the report page: the Smith mapping on its known
// points, the arc of a quarter-wave section, the curves over the band and
// the span, and the axes.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdio>
#include <limits>
#include <numbers>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "console/number_chars.h"
#include "html/plot_axis.h"
#include "html/report_page.h"
#include "html/return_loss_svg.h"
#include "html/sampled_curves.h"
#include "html/smith_chart_svg.h"
#include "html/smith_mapping.h"
#include "scripted_console.h"
#include "serve/request_service.h"
#include "served_outcomes.h"

namespace msmatch {
namespace {

constexpr double pi = std::numbers::pi;
constexpr double infinity = std::numeric_limits<double>::infinity();

ServedRequest serveLine(const std::string& line) {
  testing::TextBytes bytes(line + "\n");
  RequestService service(bytes);
  ServedRequest served;
  EXPECT_TRUE(service.serveNext(served));
  return served;
}

double reflectionRadius(Impedance z, double z0) {
  const ChartPoint p = smithPoint(z / z0);
  return std::hypot(p.x, p.y);
}

struct KnownPoint {
  const char* name;
  NormalisedImpedance z;
  ChartPoint expected;
};

void PrintTo(const KnownPoint& p, std::ostream* os) { *os << p.name; }

class SmithMapping : public ::testing::TestWithParam<KnownPoint> {};

TEST_P(SmithMapping, PutsTheKnownImpedancesInTheirPlaces) {
  const KnownPoint& p = GetParam();
  const ChartPoint at = smithPoint(p.z);
  EXPECT_NEAR(at.x, p.expected.x, 1e-15);
  EXPECT_NEAR(at.y, p.expected.y, 1e-15);
}

INSTANTIATE_TEST_SUITE_P(
    Points, SmithMapping,
    ::testing::Values(KnownPoint{"MatchAtTheCentre", {1, 0}, {0, 0}},
                      KnownPoint{"ShortCircuitAtTheLeftEdge", {0, 0}, {-1, 0}},
                      KnownPoint{"OpenCircuitAtTheRightEdge", {infinity, 0}, {1, 0}},
                      KnownPoint{"InductanceJOnTopOfTheRim", {0, 1}, {0, 1}},
                      KnownPoint{"CapacitanceMinusJAtTheBottom", {0, -1}, {0, -1}},
                      KnownPoint{"ThreeOnTheAxisAtAHalf", {3, 0}, {0.5, 0}},
                      KnownPoint{"OnePlusJOnTheUnitCircleThrough1", {1, 1}, {0.2, 0.4}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(SmithMapping, StandsInThePictureWithYDown) {
  const ChartFrame& f = smithChartFrame;
  const PicturePoint centre = onPicture(f, smithPoint({1, 0}));
  EXPECT_EQ(centre.x, f.centreX);
  EXPECT_EQ(centre.y, f.centreY);
  const PicturePoint top = onPicture(f, smithPoint({0, 1}));
  EXPECT_NEAR(top.x, f.centreX, 1e-12);
  EXPECT_NEAR(top.y, f.centreY - f.radius, 1e-12);
  // The rim fits the picture with room for its values.
  EXPECT_LT(f.centreX + f.radius, smithPictureSize);
  EXPECT_GT(f.centreY - f.radius, 0);
}

// A quarter-wave section of sqrt(R1 R2) between two resistances: the arc
// from R2 turns half a circle about the centre, clockwise (toward the
// generator) through the capacitive half, and ends on the real axis at R1.
TEST(SectionArc, OfAQuarterWaveEndsOnTheAxisAtTheOtherResistance) {
  const double z0 = std::sqrt(200.0 * 100.0);
  const std::vector<Impedance> arc = sectionArc(200, {z0, pi / 2}, 91);
  ASSERT_EQ(arc.size(), 91u);
  const ChartPoint start = smithPoint(arc.front() / z0);
  const ChartPoint end = smithPoint(arc.back() / z0);
  const ChartPoint other = smithPoint(100 / z0);
  EXPECT_NEAR(start.x, smithPoint(200 / z0).x, 1e-15);
  EXPECT_NEAR(end.x, other.x, 1e-12);
  EXPECT_NEAR(end.y, 0, 1e-12);
  EXPECT_LT(other.x, 0);  // 100 ohms is left of the centre, 200 right of it
  for (const Impedance& z : arc) EXPECT_NEAR(reflectionRadius(z, z0), start.x, 1e-12);
  EXPECT_LT(smithPoint(arc[45] / z0).y, -start.x + 1e-12);  // the bottom of the circle
}

// The section msmatch designs for the same two resistances: the arc ends at
// the check's impedance at the Za end, a hair from the axis at 100 ohms (its
// reflection, 0.00015, is a fiftieth of a pixel on the chart).
TEST(SectionArc, OfTheDesignedQuarterWaveEndsAtTheChecksImpedance) {
  const ServedRequest served = serveLine("1,100,0,200,0,4,2.55,.062,.0014");
  ASSERT_EQ(outcomeWord(served.outcome), "design");
  const MatchPicture match = pictureOf(served);
  const double z0 = match.section.characteristicImpedance;
  const std::vector<Impedance> arc = sectionArc(match.zb, match.section, 61);
  EXPECT_EQ(arc.back(), testing::designOf(served).check.inputImpedance);
  const ChartPoint end = smithPoint(arc.back() / z0);
  EXPECT_NEAR(end.x, smithPoint(100 / z0).x, 1e-3);
  EXPECT_NEAR(end.y, 0, 1e-3);
  const SmithMarkers markers = smithMarkers(match, boardPicturesOf(served));
  ASSERT_TRUE(markers.inputImpedance && markers.conjugateZa && markers.zb);
  EXPECT_NEAR(markers.inputImpedance->x, markers.conjugateZa->x, 0.05);
  EXPECT_NEAR(markers.inputImpedance->y, smithChartFrame.centreY, 0.05);
}

// Over the band's edges the impedance at the Za end reflects exactly the
// limit, VSWR 1.5; the trace of an example starts and ends there, and
// inside it stays within.
TEST(BandTrace, RunsFromEdgeToEdgeOfTheChecksBand) {
  for (const char* line : {"1,50,0,10,15,4,2.55,.031,.0014", "2,50,0,100,90,4,2.55,.031,.0014",
                           "3,50,50,10,10,4,2.55,.031,.0014"}) {
    const ServedRequest served = serveLine(line);
    ASSERT_EQ(outcomeWord(served.outcome), "design") << line;
    const MatchPicture match = pictureOf(served);
    ASSERT_TRUE(match.band) << line;
    const FrequencySpan span = returnLossSpan(match.frequencyGhz, match.band);
    const RatioRange ratios = bandRatios(match.frequencyGhz, *match.band, span);
    EXPECT_DOUBLE_EQ(ratios.low * match.frequencyGhz, match.band->lowGhz) << line;
    EXPECT_DOUBLE_EQ(ratios.high * match.frequencyGhz, match.band->highGhz) << line;
    const std::vector<Impedance> trace =
        inputImpedanceOverRange(match.zb, match.section, ratios, 33);
    EXPECT_NEAR(reflectionMagnitude(trace.front(), match.za), 0.2, 1e-9) << line;
    EXPECT_NEAR(reflectionMagnitude(trace.back(), match.za), 0.2, 1e-9) << line;
    for (const Impedance& z : trace) EXPECT_LE(reflectionMagnitude(z, match.za), 0.2 + 1e-9);
  }
}

TEST(ReturnLossCurve, HoldsTheChecksFiguresAtTheDesignFrequencyAndTheBandEdges) {
  const ServedRequest served = serveLine("1,50,0,10,15,4,2.55,.031,.0014");
  const MatchPicture match = pictureOf(served);
  const FrequencySpan span = returnLossSpan(match.frequencyGhz, match.band);
  EXPECT_EQ(span.lowGhz, 2);
  EXPECT_EQ(span.highGhz, 6);
  const std::vector<ReturnLossSample> curve = returnLossCurve(match, span, 41);
  EXPECT_EQ(curve.front().frequencyGhz, 2);
  EXPECT_EQ(curve.back().frequencyGhz, 6);
  int atDesign = 0, atEdges = 0;
  for (std::size_t i = 0; i < curve.size(); ++i) {
    if (i > 0) {
      EXPECT_LT(curve[i - 1].frequencyGhz, curve[i].frequencyGhz);
    }
    const double f = curve[i].frequencyGhz;
    if (f == 4) {
      ++atDesign;
      EXPECT_EQ(curve[i].returnLossDb, testing::designOf(served).check.returnLossDb);
    }
    if (f == match.band->lowGhz || f == match.band->highGhz) {
      ++atEdges;
      EXPECT_NEAR(curve[i].returnLossDb, 13.979400086720376, 1e-6);
    }
  }
  EXPECT_EQ(atDesign, 1);
  EXPECT_EQ(atEdges, 2);
}

// The curves on the board are sampled with the board model afresh at every
// frequency: at the design frequency each is its own check's figure to the
// bit, at the strip's own band edges it reflects the limit, and the
// reported strip's curve is not the reported section's (the two models
// differ by tenths of a dB even where they agree best).
TEST(BoardReturnLossCurves, HoldTheBoardChecksAtTheDesignFrequencyAndTheirBandEdges) {
  for (const char* line : {"1,50,0,10,15,4,2.55,.031,.0014", "2,50,0,100,90,4,2.55,.031,.0014",
                           "3,50,50,10,10,4,2.55,.031,.0014", "1,50,0,10,0,12,10.2,.025,.0007"}) {
    const ServedRequest served = serveLine(line);
    ASSERT_EQ(outcomeWord(served.outcome), "design") << line;
    const MatchPicture match = pictureOf(served);
    const BoardPictures boards = boardPicturesOf(served);
    ASSERT_TRUE(boards.design && boards.reportedStrip) << line;
    const FrequencySpan span = returnLossSpan(match.frequencyGhz, match.band);
    const struct {
      const BoardPicture& strip;
      double returnLossDb;
    } curves[] = {
        {*boards.design, testing::boardOf(served).design->check.check.returnLossDb},
        {*boards.reportedStrip, testing::boardOf(served).reportedStrip->check.returnLossDb}};
    for (const auto& c : curves) {
      const std::vector<ReturnLossSample> curve = boardReturnLossCurve(c.strip, span, 41);
      EXPECT_EQ(curve.front().frequencyGhz, span.lowGhz) << line;
      EXPECT_EQ(curve.back().frequencyGhz, span.highGhz) << line;
      int atDesign = 0;
      for (const ReturnLossSample& sample : curve) {
        if (sample.frequencyGhz == match.frequencyGhz) {
          ++atDesign;
          EXPECT_EQ(sample.returnLossDb, c.returnLossDb) << line;
        }
        const std::optional<MatchBandGhz>& band = c.strip.check.band;
        if (band && (sample.frequencyGhz == band->lowGhz || sample.frequencyGhz == band->highGhz)) {
          EXPECT_NEAR(sample.returnLossDb, 13.979400086720376, 1e-3) << line;
        }
      }
      EXPECT_EQ(atDesign, 1) << line;
    }
    const auto atDesign = [&](const std::vector<ReturnLossSample>& curve) {
      for (const ReturnLossSample& sample : curve) {
        if (sample.frequencyGhz == match.frequencyGhz) return sample.returnLossDb;
      }
      return std::nan("");
    };
    EXPECT_GT(std::fabs(atDesign(returnLossCurve(match, span, 41)) -
                        atDesign(boardReturnLossCurve(*boards.reportedStrip, span, 41))),
              0.1)
        << line;
  }
}

// The single stub's path on the chart: along the series line from Zb to the
// stub's point, then at that point's conductance, which is conj(Za)'s, to
// conj(Za) itself; the markers stand at the ends. The textbook FET's input
// and output at 4 GHz against 50 ohm, and a pair that needs the default
// rule's line impedance.
TEST(StubPicture, ThePathRunsAlongTheLineThenAtConstantConductanceToConjZa) {
  for (const char* line :
       {"1,50,0,4.413,-26.755,4,2.55,.031,.0014", "2,50,0,12.630,-83.426,4,2.55,.031,.0014",
        "3,1,100,50,0,4,2.55,.031,.0014"}) {
    const ServedRequest served = serveLine(line);
    ASSERT_EQ(outcomeWord(served.outcome), "no_match") << line;
    const StubPicture picture = stubPictureOf(served);
    const Impedance conjZa = std::conj(picture.za);
    const std::vector<Impedance> arc = sectionArc(picture.zb, picture.sections.line, 30);
    EXPECT_EQ(arc.front(), picture.zb);
    EXPECT_LT(std::abs(arc.back() - picture.lineInputImpedance), 1e-9 * std::abs(conjZa)) << line;
    const std::vector<Impedance> path =
        stubSusceptancePath(picture.lineInputImpedance, picture.stubSusceptanceSiemens, 25);
    ASSERT_EQ(path.size(), 25u);
    EXPECT_EQ(path.front(), picture.lineInputImpedance);
    EXPECT_LT(std::abs(path.back() - conjZa), 1e-9 * std::abs(conjZa)) << line;
    const double conductance = (1.0 / conjZa).real();
    for (const Impedance& z : path) {
      EXPECT_NEAR((1.0 / z).real(), conductance, 1e-9 * conductance) << line;
    }
    const StubSmithMarkers markers = stubSmithMarkers(picture);
    const double z0 = picture.sections.line.characteristicImpedance;
    ASSERT_TRUE(markers.conjugateZa && markers.stubPoint && markers.zb) << line;
    const PicturePoint end = onPicture(smithChartFrame, smithPoint(path.back() / z0));
    EXPECT_NEAR(markers.conjugateZa->x, end.x, 1e-6);
    EXPECT_NEAR(markers.conjugateZa->y, end.y, 1e-6);
    const PicturePoint stubPoint = onPicture(smithChartFrame, smithPoint(arc.back() / z0));
    EXPECT_NEAR(markers.stubPoint->x, stubPoint.x, 1e-6);
    EXPECT_NEAR(markers.stubPoint->y, stubPoint.y, 1e-6);
  }
}

// Each laid-out solution's curve holds its board check at the design
// frequency and the limit at its band's edges; the recommended one is
// marked, and its band is the one the plot shades.
TEST(StubPicture, TheReturnLossCurvesHoldTheBoardChecks) {
  const ServedRequest served = serveLine("2,50,0,12.630,-83.426,4,2.55,.031,.0014");
  const StubPicture picture = stubPictureOf(served);
  ASSERT_EQ(picture.boards.size(), 4u);
  int recommended = 0;
  for (std::size_t i = 0; i < picture.boards.size(); ++i) {
    const StubBoardCurve& board = picture.boards[i];
    EXPECT_EQ(board.recommended, i == testing::noMatchOf(served).stub.design.recommended);
    if (board.recommended) {
      ++recommended;
      ASSERT_TRUE(picture.band.has_value());
      EXPECT_EQ(picture.band->lowGhz, board.check.band->lowGhz);
    }
    const FrequencySpan span = returnLossSpan(4, board.check.band);
    const std::vector<ReturnLossSample> curve = stubReturnLossCurve(board, 4, span, 41);
    int atDesign = 0;
    for (const ReturnLossSample& sample : curve) {
      if (sample.frequencyGhz == 4) {
        ++atDesign;
        EXPECT_EQ(sample.returnLossDb,
                  testing::noMatchOf(served).stub.solutionsOnBoard[i].check->returnLossDb);
        EXPECT_GE(sample.returnLossDb, 40);
      }
      if (sample.frequencyGhz == board.check.band->lowGhz ||
          sample.frequencyGhz == board.check.band->highGhz) {
        EXPECT_NEAR(sample.returnLossDb, 13.979400086720376, 1e-3);
      }
    }
    EXPECT_EQ(atDesign, 1);
  }
  EXPECT_EQ(recommended, 1);
}

// The ring of the reported strip on the board stands where the mapping puts
// its input impedance under the board model, on the chart of the reported
// section's Z0; without a strip to judge there is none.
TEST(SmithMarkers, PutTheReportedStripOnTheBoardWhereItsImpedanceLands) {
  const ServedRequest served = serveLine("1,50,0,10,0,12,10.2,.025,.0007");
  ASSERT_EQ(outcomeWord(served.outcome), "design");
  const MatchPicture match = pictureOf(served);
  const BoardPictures boards = boardPicturesOf(served);
  ASSERT_TRUE(boards.reportedStrip);
  const Impedance zin = testing::boardOf(served).reportedStrip->check.inputImpedance;
  const PicturePoint expected =
      onPicture(smithChartFrame,
                smithPoint(zin / testing::designOf(served).check.section.characteristicImpedance));
  const SmithMarkers markers = smithMarkers(match, boards);
  ASSERT_TRUE(markers.reportedOnBoard && markers.inputImpedance);
  EXPECT_EQ(markers.reportedOnBoard->x, expected.x);
  EXPECT_EQ(markers.reportedOnBoard->y, expected.y);
  // Far enough from the program's Zin to be seen apart.
  EXPECT_GT(std::hypot(markers.reportedOnBoard->x - markers.inputImpedance->x,
                       markers.reportedOnBoard->y - markers.inputImpedance->y),
            1);
  EXPECT_FALSE(smithMarkers(match, BoardPictures{}).reportedOnBoard);
}

struct SpanCase {
  const char* name;
  double frequencyGhz;
  std::optional<MatchBandGhz> band;
  FrequencySpan expected;
};

void PrintTo(const SpanCase& c, std::ostream* os) { *os << c.name; }

class ReturnLossSpan : public ::testing::TestWithParam<SpanCase> {};

TEST_P(ReturnLossSpan, IsHalfToOneAndAHalfTimesTheFrequencyOrTheWiderBand) {
  const SpanCase& c = GetParam();
  const FrequencySpan span = returnLossSpan(c.frequencyGhz, c.band);
  EXPECT_DOUBLE_EQ(span.lowGhz, c.expected.lowGhz);
  EXPECT_DOUBLE_EQ(span.highGhz, c.expected.highGhz);
}

INSTANTIATE_TEST_SUITE_P(
    Bands, ReturnLossSpan,
    ::testing::Values(SpanCase{"NoBand", 4, std::nullopt, {2, 6}},
                      SpanCase{"NarrowBand", 4, MatchBandGhz{3.2, 4.8, 0.4}, {2, 6}},
                      SpanCase{"WiderBand", 4, MatchBandGhz{1, 7.5, 1.6}, {1, 7.5}},
                      SpanCase{"DownToZero", 4, MatchBandGhz{0, 5, 1.25}, {0, 6}},
                      SpanCase{"NoUpperEdge", 4, MatchBandGhz{3, infinity, infinity}, {2, 6}},
                      SpanCase{"NegativeFrequency", -4, MatchBandGhz{-7, -1, 1.5}, {-7, -1}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(ReturnLossRange, ReachesTheNextTenDecibelsWithinItsLimits) {
  const auto range = [](std::vector<double> values) {
    std::vector<ReturnLossSample> curve;
    for (const double db : values) curve.push_back({1, db});
    return returnLossRange(curve);
  };
  const struct {
    std::vector<double> values;
    DecibelRange expected;
  } cases[] = {
      {{3, 94.6, 7}, {0, 50}},          // a deep match runs off the top
      {{3, 27, 7}, {0, 30}},            //
      {{1, 5}, {0, 20}},                // the 14 dB line always shows
      {{-13, 8}, {-20, 20}},            // a reflection above 1
      {{-300, 8}, {-40, 20}},           //
      {{infinity, infinity}, {0, 50}},  // a perfect match everywhere
  };
  for (const auto& c : cases) {
    const DecibelRange r = range(c.values);
    EXPECT_EQ(r.bottom, c.expected.bottom) << c.values[0];
    EXPECT_EQ(r.top, c.expected.top) << c.values[0];
  }
}

TEST(PlotAxis, TicksAreRoundStepsWithLabelsTheirDecimalsNeed) {
  const struct {
    double low, high;
    int count;
    double step;
    std::vector<std::string> labels;
  } cases[] = {
      {2, 6, 8, 0.5, {"2.0", "2.5", "3.0", "3.5", "4.0", "4.5", "5.0", "5.5", "6.0"}},
      {0, 50, 5, 10, {"0", "10", "20", "30", "40", "50"}},
      {-20, 20, 5, 10, {"-20", "-10", "0", "10", "20"}},
      {0.0123, 0.0371, 5, 0.005, {"0.015", "0.020", "0.025", "0.030", "0.035"}},
      {1.9, 2.3, 8, 0.05, {"1.90", "1.95", "2.00", "2.05", "2.10", "2.15", "2.20", "2.25", "2.30"}},
  };
  for (const auto& c : cases) {
    const Ticks ticks = roundTicks(c.low, c.high, c.count);
    EXPECT_DOUBLE_EQ(ticks.step, c.step) << c.low;
    std::vector<std::string> labels;
    for (const double v : ticks.values) labels.push_back(tickLabel(v, ticks.step));
    EXPECT_EQ(labels, c.labels) << c.low;
  }
  EXPECT_TRUE(roundTicks(3, 3, 5).values.empty());
  EXPECT_LE(roundTicks(1e17, 1e17 + 64, 5).values.size(), 22u);
}

std::string printedFixed(double value, int decimals) {
  const int length = std::snprintf(nullptr, 0, "%.*f", decimals, value);
  std::string text(static_cast<std::size_t>(length), '\0');
  std::snprintf(text.data(), text.size() + 1, "%.*f", decimals, value);
  return text;
}

// From 1e63 up a label no longer fits 64 characters; every one is still
// written whole, up to the 309 digits of the largest double.
TEST(PlotAxis, LabelsOfHugeTicksAreWrittenWhole) {
  constexpr double largest = std::numeric_limits<double>::max();
  const struct {
    double value, step;
    int decimals;
    std::size_t length;
  } cases[] = {
      {1e63, 1e62, 0, 64},        {-1e63, 1e62, 0, 65},     {1e64, 0.5, 1, 67},
      {-1e300, 1e299, 0, 302},    {largest, 1e307, 0, 309}, {-largest, 0.01, 2, 313},
      {5e-300, 1e-300, 300, 302},
  };
  for (const auto& c : cases) {
    const std::string label = tickLabel(c.value, c.step);
    EXPECT_EQ(label, printedFixed(c.value, c.decimals)) << c.value;
    EXPECT_EQ(label.size(), c.length) << c.value;
  }
  // The ticks of a huge axis, labels and all.
  const Ticks ticks = roundTicks(0, 4e63, 4);
  ASSERT_EQ(ticks.values.size(), 5u);
  EXPECT_EQ(tickLabel(ticks.values[4], ticks.step), printedFixed(4e63, 0));
}

// Steps the ticks never give still get a label: none of them is a number
// of decimals to count.
TEST(PlotAxis, LabelsWithStepsOfNoDecimalCount) {
  EXPECT_EQ(tickLabel(3, std::nan("")), "3");
  EXPECT_EQ(tickLabel(3, -1), "3");
  EXPECT_EQ(tickLabel(0.5, 0), printedFixed(0.5, NumberChars::maxPrecision));
}

}  // namespace
}  // namespace msmatch
