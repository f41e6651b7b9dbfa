#include "html/response_plot_svg.h"

#include <algorithm>
#include <cmath>

#include "html/plot_axis.h"
#include "html/return_loss_svg.h"
#include "html/svg_path.h"
#include "numeric/invariant.h"

namespace msmatch {
namespace {

const PlotArea& area = returnLossPlotArea;
constexpr double markRadius = 3;

// A value off the scale, or none (an infinite return loss), just beyond the
// plot's edge, where the clip cuts it off.
double onScale(double db, const ResponsePlot& plot) {
  constexpr double beyond = 20;
  if (std::isnan(db)) return plot.topDb + beyond;
  return std::clamp(db, plot.bottomDb - beyond, plot.topDb + beyond);
}

void writeCurve(MarkupWriter& out, const ResponseCurve& curve, const ResponsePlot& plot,
                const LinearScale& x, const LinearScale& y) {
  SvgPath path(curveTolerance);
  for (const ResponsePoint& p : curve.points) {
    path.to({x(p.frequencyGhz), y(onScale(p.valueDb, plot))},
            p.marked ? PointThinning::keep : PointThinning::mayLeaveOut);
  }
  if (path.empty()) return;
  out.empty("path", {{"class", curve.className},
                     {"clip-path", "url(#" + std::string(returnLossClipId) + ")"},
                     {"d", path.data()}});
  // The data's own points, within the plot.
  out.open("g", {{"class", "edge"}});
  for (const ResponsePoint& p : curve.points) {
    if (!p.marked || !(p.valueDb >= plot.bottomDb && p.valueDb <= plot.topDb)) continue;
    out.empty("circle", {{"cx", x(p.frequencyGhz)}, {"cy", y(p.valueDb)}, {"r", markRadius}});
  }
  out.close();
}

}  // namespace

void writeResponsePlot(MarkupWriter& out, const ResponsePlot& plot) {
  MSMATCH_ASSERT(plot.lowGhz < plot.highGhz && plot.bottomDb < plot.topDb);
  const LinearScale x{plot.lowGhz, plot.highGhz, area.left, area.right};
  const LinearScale y{plot.bottomDb, plot.topDb, area.bottom, area.top};
  out.open("svg", {{"xmlns", "http://www.w3.org/2000/svg"},
                   {"class", "return-loss response"},
                   {"role", "img"},
                   {"width", returnLossPictureWidth},
                   {"height", returnLossPictureHeight},
                   {"viewBox", "0 0 " + coordinateText(returnLossPictureWidth) + " " +
                                   coordinateText(returnLossPictureHeight)}});
  out.element("title", plot.title);
  for (const ShadedBand& band : plot.bands) {
    const double low = std::max(band.lowGhz, plot.lowGhz);
    const double high = std::min(band.highGhz, plot.highGhz);
    if (!(low <= high)) continue;
    out.empty("rect", {{"class", "band"},
                       {"x", x(low)},
                       {"y", area.top},
                       {"width", x(high) - x(low)},
                       {"height", area.bottom - area.top}});
  }
  writeFrequencyGrid(out, x, y, {plot.lowGhz, plot.highGhz}, {plot.bottomDb, plot.topDb},
                     plot.axisTitle);
  if (plot.limit) {
    const double at = y(plot.limit->valueDb);
    out.empty("line",
              {{"class", "limit"}, {"x1", area.left}, {"y1", at}, {"x2", area.right}, {"y2", at}});
    out.element("text", {{"x", area.right - 4}, {"y", at - 5}, {"text-anchor", "end"}},
                plot.limit->label);
  }
  const double f0 = x(plot.designGhz);
  out.empty("line", {{"class", "design-frequency"},
                     {"x1", f0},
                     {"y1", area.top},
                     {"x2", f0},
                     {"y2", area.bottom}});
  for (const ResponseCurve& curve : plot.curves) writeCurve(out, curve, plot, x, y);
  out.empty("rect", {{"class", "axis"},
                     {"x", area.left},
                     {"y", area.top},
                     {"width", area.right - area.left},
                     {"height", area.bottom - area.top}});
  out.close();
}

}  // namespace msmatch
