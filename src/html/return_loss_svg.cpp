#include "html/return_loss_svg.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "html/page_numbers.h"
#include "html/plot_axis.h"
#include "html/svg_path.h"

namespace msmatch {
namespace {

constexpr int curveSamples = returnLossCurveSamples;
constexpr double decibelStep = 10;
constexpr double lowestTop = 20;
constexpr double highestTop = 50;
constexpr double lowestBottom = -40;
// How far beyond the plot a value off the scale is drawn, under the clip.
constexpr double offScale = 20;

const PlotArea& area = returnLossPlotArea;

void writeBand(MarkupWriter& out, const std::optional<MatchBandGhz>& band, const LinearScale& x,
               FrequencySpan span) {
  if (!band) return;
  const double low = std::max(band->lowGhz, span.lowGhz);
  const double high = std::min(band->highGhz, span.highGhz);
  if (!(low <= high)) return;
  out.empty("rect", {{"class", "band"},
                     {"x", x(low)},
                     {"y", area.top},
                     {"width", x(high) - x(low)},
                     {"height", area.bottom - area.top}});
}

// The sample at the design frequency is always drawn, so that a reader of
// the page finds the curve's value there.
void writeCurve(MarkupWriter& out, std::string_view className,
                const std::vector<ReturnLossSample>& curve, const LinearScale& x,
                const LinearScale& y, DecibelRange decibels, double frequencyGhz) {
  SvgPath path(curveTolerance);
  for (const ReturnLossSample& sample : curve) {
    if (std::isnan(sample.returnLossDb)) {
      path.lift();
      continue;
    }
    // A perfect match (infinite return loss) and any value off the scale are
    // drawn just beyond the plot, where the clip cuts them off.
    const double db =
        std::clamp(sample.returnLossDb, decibels.bottom - offScale, decibels.top + offScale);
    path.to({x(sample.frequencyGhz), y(db)},
            sample.frequencyGhz == frequencyGhz ? PointThinning::keep : PointThinning::mayLeaveOut);
  }
  if (path.empty()) return;
  out.empty("path", {{"class", className},
                     {"clip-path", "url(#" + std::string(returnLossClipId) + ")"},
                     {"d", path.data()}});
}

}  // namespace

void writeFrequencyGrid(MarkupWriter& out, const LinearScale& x, const LinearScale& y,
                        FrequencySpan span, DecibelRange decibels, std::string_view axisTitle) {
  const Ticks xTicks = roundTicks(span.lowGhz, span.highGhz, 8);
  const Ticks yTicks = roundTicks(decibels.bottom, decibels.top, 5);
  std::string grid;
  for (const double f : xTicks.values) {
    grid += grid.empty() ? "M" : " M";
    appendCoordinate(grid, x(f));
    grid += ' ';
    appendCoordinate(grid, area.top);
    grid += " V";
    appendCoordinate(grid, area.bottom);
  }
  for (const double db : yTicks.values) {
    grid += grid.empty() ? "M" : " M";
    appendCoordinate(grid, area.left);
    grid += ' ';
    appendCoordinate(grid, y(db));
    grid += " H";
    appendCoordinate(grid, area.right);
  }
  if (!grid.empty()) out.empty("path", {{"class", "grid"}, {"d", grid}});

  for (const double f : xTicks.values) {
    out.element(
        "text",
        {{"class", "x-tick"}, {"x", x(f)}, {"y", area.bottom + 16}, {"text-anchor", "middle"}},
        tickLabel(f, xTicks.step));
  }
  for (const double db : yTicks.values) {
    out.element(
        "text",
        {{"class", "y-tick"}, {"x", area.left - 6}, {"y", y(db) + 4}, {"text-anchor", "end"}},
        tickLabel(db, yTicks.step));
  }
  out.element("text",
              {{"x", (area.left + area.right) / 2},
               {"y", returnLossPictureHeight - 8},
               {"text-anchor", "middle"}},
              "Frequency (GHz)");
  // Far enough from the edge for the text's ascent at the size of a narrow
  // screen.
  const double middle = (area.top + area.bottom) / 2;
  constexpr double titleX = 18;
  out.element(
      "text",
      {{"x", titleX},
       {"y", middle},
       {"text-anchor", "middle"},
       {"transform", "rotate(-90 " + coordinateText(titleX) + " " + coordinateText(middle) + ")"}},
      axisTitle);
}

void writeReturnLossClipDefinition(MarkupWriter& out) {
  out.open("clipPath", {{"id", returnLossClipId}});
  out.empty("rect", {{"x", area.left},
                     {"y", area.top},
                     {"width", area.right - area.left},
                     {"height", area.bottom - area.top}});
  out.close();
}

DecibelRange returnLossRange(const std::vector<ReturnLossSample>& curve) {
  double highest = -HUGE_VAL;
  double lowest = HUGE_VAL;
  for (const ReturnLossSample& sample : curve) {
    if (!std::isfinite(sample.returnLossDb)) continue;
    highest = std::max(highest, sample.returnLossDb);
    lowest = std::min(lowest, sample.returnLossDb);
  }
  DecibelRange range{0, lowestTop};
  if (highest > -HUGE_VAL) {
    range.top = std::clamp(std::ceil(highest / decibelStep) * decibelStep, lowestTop, highestTop);
  }
  if (lowest < 0) {
    range.bottom = std::max(std::floor(lowest / decibelStep) * decibelStep, lowestBottom);
  }
  // A curve with no finite value (a perfect match everywhere) still has the
  // whole scale.
  if (highest == -HUGE_VAL) range.top = highestTop;
  return range;
}

void writeReturnLossPlot(MarkupWriter& out, const MatchPicture& match, const BoardPictures& boards,
                         FrequencySpan span, std::string_view title) {
  std::vector<ReturnLossCurve> curves;
  curves.push_back({"curve", returnLossCurve(match, span, curveSamples)});
  if (boards.design) {
    curves.push_back({"board-curve", boardReturnLossCurve(*boards.design, span, curveSamples)});
  }
  if (boards.reportedStrip) {
    curves.push_back(
        {"reported-curve", boardReturnLossCurve(*boards.reportedStrip, span, curveSamples)});
  }
  writeReturnLossCurves(out, match.frequencyGhz, match.band, curves, span, title);
}

void writeReturnLossCurves(MarkupWriter& out, double frequencyGhz,
                           const std::optional<MatchBandGhz>& shadedBand,
                           const std::vector<ReturnLossCurve>& curves, FrequencySpan span,
                           std::string_view title) {
  // One scale for all the curves.
  std::vector<ReturnLossSample> all;
  for (const ReturnLossCurve& curve : curves) {
    all.insert(all.end(), curve.samples.begin(), curve.samples.end());
  }
  const DecibelRange decibels = returnLossRange(all);
  const LinearScale x{span.lowGhz, span.highGhz, area.left, area.right};
  const LinearScale y{decibels.bottom, decibels.top, area.bottom, area.top};

  out.open("svg", {{"xmlns", "http://www.w3.org/2000/svg"},
                   {"class", "return-loss"},
                   {"role", "img"},
                   {"width", returnLossPictureWidth},
                   {"height", returnLossPictureHeight},
                   {"viewBox", "0 0 " + coordinateText(returnLossPictureWidth) + " " +
                                   coordinateText(returnLossPictureHeight)}});
  out.element("title", title);

  writeBand(out, shadedBand, x, span);
  writeFrequencyGrid(out, x, y, span, decibels, "Return loss (dB)");

  // The limit of the band: VSWR 1.5, a return loss of about 14 dB.
  const double limitDb = returnLossDb(reflectionOfStandingWaveRatio(bandStandingWaveRatio));
  out.empty("line", {{"class", "limit"},
                     {"x1", area.left},
                     {"y1", y(limitDb)},
                     {"x2", area.right},
                     {"y2", y(limitDb)}});
  out.element("text", {{"x", area.right - 4}, {"y", y(limitDb) - 5}, {"text-anchor", "end"}},
              "VSWR 1.5 (" + significantText(limitDb, 4) + " dB)");

  // The design frequency.
  const double f0 = x(frequencyGhz);
  out.empty("line", {{"class", "design-frequency"},
                     {"x1", f0},
                     {"y1", area.top},
                     {"x2", f0},
                     {"y2", area.bottom}});
  out.element("text", {{"x", f0 + 4}, {"y", area.bottom - 6}},
              "f0 = " + shortestText(static_cast<float>(frequencyGhz)) + " GHz");

  for (const ReturnLossCurve& curve : curves) {
    writeCurve(out, curve.className, curve.samples, x, y, decibels, frequencyGhz);
  }
  out.empty("rect", {{"class", "axis"},
                     {"x", area.left},
                     {"y", area.top},
                     {"width", area.right - area.left},
                     {"height", area.bottom - area.top}});
  out.close();
}

}  // namespace msmatch
