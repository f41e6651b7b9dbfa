// The labels of the Smith chart: the placement takes the first free side of
// a point in its fixed order and a detached place only when every side is
// taken; on the chart of every design of the examples and of a seeded sweep
// no label box overlaps another, a grid value or a marker, and each stays
// inside the picture and next to its point.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "html/label_placement.h"
#include "html/markup_writer.h"
#include "html/report_page.h"
#include "html/smith_chart_svg.h"
#include "request_sweep.h"
#include "scripted_console.h"
#include "serve/request_service.h"

namespace msmatch {
namespace {

constexpr TextBox picture{0, 0, 100, 100};

double distanceTo(const TextBox& box, PicturePoint point) {
  const double dx = std::fmax(std::fmax(box.left - point.x, point.x - box.right), 0);
  const double dy = std::fmax(std::fmax(box.top - point.y, point.y - box.bottom), 0);
  return std::hypot(dx, dy);
}

TEST(LabelPlacer, TakesTheFirstFreeSideFromThePreferredOneOn) {
  const PicturePoint point{50, 50};
  // The preferred side free.
  LabelPlacer open(picture);
  const PlacedLabel free = open.place(point, 4, "Zb", 12, Side::east);
  EXPECT_GT(free.box.left, point.x + 4);
  EXPECT_LT(free.box.top, point.y);
  EXPECT_GT(free.box.bottom, point.y);
  EXPECT_FALSE(free.detached);

  // North-east taken: the next after it, north, is the first free one.
  LabelPlacer crowded(picture);
  crowded.avoid(TextBox{63, 0, 100, 44});
  const PlacedLabel north = crowded.place(point, 4, "Zb", 12, Side::northEast);
  EXPECT_LT(north.box.bottom, point.y - 4);
  EXPECT_LT(north.box.left, point.x);
  EXPECT_GT(north.box.right, point.x);
  EXPECT_LE(north.box.right, 63);

  // The label placed before is avoided like any text: the same label
  // again finds north and the middle of east taken and slides down along
  // east, below the taken corner, the same way every time.
  const PlacedLabel second = crowded.place(point, 4, "Zb", 12, Side::northEast);
  EXPECT_FALSE(overlap(second.box, north.box));
  EXPECT_GT(second.box.left, point.x + 4);
  EXPECT_GE(second.box.top, 44);
  EXPECT_LT(second.box.top, point.y);
  LabelPlacer again(picture);
  again.avoid(TextBox{63, 0, 100, 44});
  again.place(point, 4, "Zb", 12, Side::northEast);
  EXPECT_EQ(again.place(point, 4, "Zb", 12, Side::northEast).text.at.x, second.text.at.x);
  ASSERT_EQ(crowded.placed().size(), 2u);
}

// Every side of the point taken out to the widest ring: the label stands
// at the free place nearest to the point, detached; a marker counts as
// taken as much as a text.
TEST(LabelPlacer, DetachesALabelWhoseNeighbourhoodIsFull) {
  const PicturePoint point{30, 30};
  LabelPlacer placer(picture);
  placer.avoid(TextBox{0, 0, 62, 62});
  placer.avoid(Disc{{80, 20}, 10});
  const PlacedLabel label = placer.place(point, 4, "conj(Za)", 12, Side::southEast);
  EXPECT_TRUE(label.detached);
  EXPECT_TRUE(inside(label.box, picture));
  EXPECT_FALSE(overlap(label.box, TextBox{0, 0, 62, 62}));
  EXPECT_FALSE(overlap(label.box, Disc{{80, 20}, 10}));
  // Nearest: right under the taken square (the right of it is too narrow
  // for the label), within a step of the search.
  EXPECT_GE(label.box.top, 62);
  EXPECT_GE(distanceTo(label.box, point), 32);
  EXPECT_LE(distanceTo(label.box, point), 34);
}

struct ChartOf {
  std::string line;
  MatchPicture match;
  BoardPictures boards;
  FrequencySpan span;
  SmithMarkers markers;
  SmithLabels labels;
};

std::vector<ChartOf> chartsOf(const std::string& input) {
  testing::TextBytes bytes(input);
  RequestService service(bytes);
  ServedRequest served;
  std::vector<ChartOf> charts;
  while (service.serveNext(served)) {
    if (served.designed() == nullptr) continue;
    const MatchPicture match = pictureOf(served);
    const BoardPictures boards = boardPicturesOf(served);
    const FrequencySpan span = returnLossSpan(match.frequencyGhz, match.band);
    charts.push_back({sweep::requestLine(served.request), match, boards, span,
                      smithMarkers(match, boards), sectionChartLabels(match, boards, span)});
  }
  return charts;
}

// The markers' radii, as the chart draws them.
std::vector<Disc> discsOf(const SmithMarkers& m) {
  std::vector<Disc> discs;
  if (m.zb) discs.push_back({*m.zb, 5.5});
  if (m.inputImpedance) discs.push_back({*m.inputImpedance, 8});
  if (m.conjugateZa) discs.push_back({*m.conjugateZa, 4.5});
  if (m.reportedOnBoard) discs.push_back({*m.reportedOnBoard, 6});
  return discs;
}

int expectClearLabels(const ChartOf& chart) {
  const SCOPED_TRACE(chart.line);
  const std::vector<PlacedLabel>& labels = chart.labels.labels;
  const std::vector<Disc> discs = discsOf(chart.markers);
  EXPECT_EQ(labels.size(), discs.size());
  const TextBox whole{0, 0, smithPictureSize, smithPictureSize};
  std::vector<TextBox> grid;
  for (const PictureText& t : chart.labels.gridTexts) {
    for (const TextBox& other : grid) EXPECT_FALSE(overlap(estimatedBox(t), other)) << t.text;
    grid.push_back(estimatedBox(t));
    EXPECT_TRUE(inside(grid.back(), whole)) << t.text;
  }
  int detached = 0;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const PlacedLabel& label = labels[i];
    const TextBox box = labelBox(label.text);
    EXPECT_TRUE(inside(box, whole)) << label.text.text;
    for (std::size_t j = 0; j < i; ++j) {
      EXPECT_FALSE(overlap(box, labelBox(labels[j].text)))
          << label.text.text << " over " << labels[j].text.text;
    }
    for (std::size_t j = 0; j < grid.size(); ++j) {
      EXPECT_FALSE(overlap(box, grid[j]))
          << label.text.text << " over " << chart.labels.gridTexts[j].text;
    }
    for (const Disc& disc : discs) EXPECT_FALSE(overlap(box, disc)) << label.text.text;
    if (label.detached) {
      ++detached;
    } else {
      // Just outside its marker: at most its gap and two steps of the rings
      // beyond the largest marker.
      EXPECT_LE(distanceTo(box, label.point), 8 + 3 + 12 + 0.01) << label.text.text;
    }
  }
  return detached;
}

// The README's and the manual's examples, among them the 200 to 100 ohm
// quarter wave whose Zb, Zin and "1" stood on top of each other.
TEST(SmithChartLabels, ClearOfEachOtherTheGridAndTheMarkersInTheExamples) {
  const std::vector<ChartOf> charts = chartsOf(
      "1,50,0,10,15,4,2.55,.031,.0014\n2,200,0,100,0,4,2.55,.031,.0014\n"
      "1,50,0,10,15,2,2.55,.031,.0014\n1,50,0,10,15,6,2.55,.031,.0014\n"
      "2,50,0,100,90,4,2.55,.031,.0014\n3,50,50,10,10,4,2.55,.031,.0014\n"
      "1,100,0,200,0,4,2.55,.062,.0014\n1,50,0,10,0,12,10.2,.025,.0007\n");
  ASSERT_EQ(charts.size(), 8u);
  for (const ChartOf& chart : charts) {
    EXPECT_EQ(expectClearLabels(chart), 0) << chart.line;
  }
  // In the quarter wave Zin and conj(Za) coincide: their labels stand on
  // different sides of the point.
  const std::vector<PlacedLabel>& quarterWave = charts[1].labels.labels;
  ASSERT_EQ(quarterWave.size(), 4u);
  EXPECT_EQ(quarterWave[1].text.text, "conj(Za)");
  EXPECT_EQ(quarterWave[2].text.text, "Zin");
  EXPECT_FALSE(overlap(quarterWave[1].box, quarterWave[2].box));
}

TEST(SmithChartLabels, ClearOfEachOtherTheGridAndTheMarkersOverASeededSweep) {
  constexpr std::uint64_t seed = 22;
  constexpr int requests = 4000;
  std::string input;
  for (int i = 0; i < requests; ++i) {
    input += sweep::requestLine(sweep::sweepRequest(seed, static_cast<std::uint64_t>(i)));
    input += '\n';
  }
  const std::vector<ChartOf> charts = chartsOf(input);
  ASSERT_GT(charts.size(), 500u);
  int labels = 0, detached = 0;
  const ChartOf* withDetached = nullptr;
  for (const ChartOf& chart : charts) {
    const int away = expectClearLabels(chart);
    if (away > 0 && !withDetached) withDetached = &chart;
    detached += away;
    labels += static_cast<int>(chart.labels.labels.size());
    if (::testing::Test::HasFailure()) break;
  }
  std::printf("%zu charts, %d labels, %d detached\n", charts.size(), labels, detached);

  // The chart joins a detached label to its point with a line, and writes
  // each label where it was placed.
  ASSERT_NE(withDetached, nullptr);
  testing::CapturedBytes bytes;
  MarkupWriter out(bytes);
  writeSmithChart(out, withDetached->match, withDetached->boards, withDetached->span, "chart");
  out.flush();
  for (const PlacedLabel& label : withDetached->labels.labels) {
    const std::string at = "x=\"" + coordinateText(label.text.at.x) + "\" y=\"" +
                           coordinateText(label.text.at.y) + "\"";
    EXPECT_NE(bytes.text.find("<text class=\"label\" " + at), std::string::npos) << label.text.text;
    const std::string leader = "<line class=\"leader\" x1=\"" + coordinateText(label.point.x) +
                               "\" y1=\"" + coordinateText(label.point.y) + "\"";
    EXPECT_EQ(bytes.text.find(leader) != std::string::npos, label.detached) << label.text.text;
  }
}

}  // namespace
}  // namespace msmatch
