#include "html/smith_chart_svg.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "html/page_numbers.h"
#include "html/svg_path.h"

namespace msmatch {
namespace {

constexpr double pi = std::numbers::pi;
// The grid's values, as on a printed chart.
constexpr double gridValues[] = {0.2, 0.5, 1, 2, 5};
// A point further out than this from the centre is off the picture.
constexpr double drawableReflection = 1.15;
constexpr double labelDistance = 14;  // beyond the rim, for the reactance values

const ChartFrame& frame = smithChartFrame;

std::optional<PicturePoint> drawable(Impedance impedance, double z0) {
  const ChartPoint point = smithPoint(impedance / z0);
  if (!std::isfinite(point.x) || !std::isfinite(point.y)) return std::nullopt;
  if (std::hypot(point.x, point.y) > drawableReflection) return std::nullopt;
  return onPicture(frame, point);
}

std::string valueText(double value) { return significantText(value, 3); }

void writeGrid(MarkupWriter& out) {
  out.open("g", {{"class", "grid"}});
  out.empty("circle", {{"cx", frame.centreX}, {"cy", frame.centreY}, {"r", frame.radius}});
  out.empty("line", {{"x1", frame.centreX - frame.radius},
                     {"y1", frame.centreY},
                     {"x2", frame.centreX + frame.radius},
                     {"y2", frame.centreY}});
  // The circle of resistance r: centre r / (r + 1), radius 1 / (r + 1).
  for (const double r : gridValues) {
    out.empty("circle", {{"cx", frame.centreX + frame.radius * r / (r + 1)},
                         {"cy", frame.centreY},
                         {"r", frame.radius / (r + 1)}});
  }
  // The arc of reactance x: from the open circuit to the rim at jx, on the
  // circle of radius 1 / |x| about (1, 1 / x); it turns counter-clockwise on
  // the picture for x > 0 (above the axis), clockwise below.
  std::string data;
  for (const double magnitude : gridValues) {
    for (const double x : {magnitude, -magnitude}) {
      const PicturePoint rim = onPicture(frame, smithPoint({0, x}));
      data += "M";
      appendCoordinate(data, frame.centreX + frame.radius);
      data += ' ';
      appendCoordinate(data, frame.centreY);
      data += " A";
      appendCoordinate(data, frame.radius / magnitude);
      data += ' ';
      appendCoordinate(data, frame.radius / magnitude);
      data += x > 0 ? " 0 0 1 " : " 0 0 0 ";
      appendCoordinate(data, rim.x);
      data += ' ';
      appendCoordinate(data, rim.y);
      data += ' ';
    }
  }
  data.pop_back();
  out.empty("path", {{"d", data}});
  out.close();
}

void writeGridValues(MarkupWriter& out) {
  out.open("g", {{"class", "grid-values"}});
  // Resistances on the axis, just right of where their circles cross it.
  out.element("text", {{"x", frame.centreX - frame.radius + 3}, {"y", frame.centreY - 4}}, "0");
  for (const double r : gridValues) {
    const PicturePoint at = onPicture(frame, smithPoint({r, 0}));
    out.element("text", {{"x", at.x + 3}, {"y", at.y - 4}}, valueText(r));
  }
  out.element("text", {{"x", frame.centreX + frame.radius + 4}, {"y", frame.centreY + 4}},
              "\u221e");
  // Reactances outside the rim, where their arcs meet it.
  for (const double magnitude : gridValues) {
    for (const double x : {magnitude, -magnitude}) {
      const ChartPoint rim = smithPoint({0, x});
      const double reach = (frame.radius + labelDistance) / frame.radius;
      const PicturePoint at = onPicture(frame, {rim.x * reach, rim.y * reach});
      const std::string text = (x > 0 ? "j" : "-j") + valueText(magnitude);
      out.element("text", {{"x", at.x}, {"y", at.y + 4}, {"text-anchor", "middle"}}, text);
    }
  }
  // The normalisation, in the corner below the rim.
  out.element("text", {{"x", 8}, {"y", smithPictureSize - 22}}, "normalised to");
  out.close();
}

void writeCurve(MarkupWriter& out, std::string_view className, const std::vector<Impedance>& points,
                double z0) {
  SvgPath path;
  for (const Impedance& z : points) {
    if (const auto at = drawable(z, z0)) {
      path.to(*at);
    } else {
      path.lift();
    }
  }
  if (!path.empty()) out.empty("path", {{"class", className}, {"d", path.data()}});
}

// Enough samples for a smooth arc: one every 3 degrees of the chart.
int arcSamples(double electricalLengthRad) {
  const double chartDegrees = std::fabs(2 * electricalLengthRad) * 180 / pi;
  if (!std::isfinite(chartDegrees)) return 2;
  return 2 + static_cast<int>(std::ceil(std::fmin(chartDegrees, 4 * 360) / 3));
}

void writeLabel(MarkupWriter& out, std::optional<PicturePoint> at, double dx, double dy,
                std::string_view anchor, std::string_view text) {
  if (!at) return;
  out.element("text",
              {{"class", "label"}, {"x", at->x + dx}, {"y", at->y + dy}, {"text-anchor", anchor}},
              text);
}

void writeBandTrace(MarkupWriter& out, const MatchPicture& match, FrequencySpan span, double z0) {
  if (!match.band) return;
  const RatioRange ratios = bandRatios(match.frequencyGhz, *match.band, span);
  if (!(ratios.low <= ratios.high)) return;
  const std::vector<Impedance> trace = inputImpedanceOverRange(match.zb, match.section, ratios, 64);
  writeCurve(out, "trace", trace, z0);
  // The band's edges: dots, each with its frequency as its title (the
  // figures stand in the table; on the chart they would crowd the markers).
  const double edgesGhz[] = {ratios.low * match.frequencyGhz, ratios.high * match.frequencyGhz};
  const std::optional<PicturePoint> ends[] = {drawable(trace.front(), z0),
                                              drawable(trace.back(), z0)};
  for (int i = 0; i < 2; ++i) {
    if (!ends[i]) continue;
    out.open("circle", {{"class", "edge"}, {"cx", ends[i]->x}, {"cy", ends[i]->y}, {"r", 3.5}});
    out.element("title", significantText(edgesGhz[i]) + " GHz");
    out.close();
  }
}

// The picture up to its curves: the frame, the grid with its values and the
// chart's Z0; the caller draws on it and closes it.
void openSmithPicture(MarkupWriter& out, double z0, std::string_view title) {
  out.open("svg", {{"xmlns", "http://www.w3.org/2000/svg"},
                   {"class", "smith"},
                   {"role", "img"},
                   {"width", smithPictureSize},
                   {"height", smithPictureSize},
                   {"viewBox", "0 0 " + coordinateText(smithPictureSize) + " " +
                                   coordinateText(smithPictureSize)}});
  out.element("title", title);
  out.empty("rect",
            {{"class", "ground"}, {"width", smithPictureSize}, {"height", smithPictureSize}});
  writeGrid(out);
  writeGridValues(out);
  out.element("text", {{"x", 8}, {"y", smithPictureSize - 8}},
              "Z0 = " + significantText(z0) + " \u03a9");
}

}  // namespace

SmithMarkers smithMarkers(const MatchPicture& match, const BoardPictures& boards) {
  const double z0 = match.section.characteristicImpedance;
  std::optional<PicturePoint> reportedOnBoard;
  if (boards.reportedStrip)
    reportedOnBoard = drawable(boards.reportedStrip->check.inputImpedance, z0);
  return {drawable(match.zb, z0), drawable(match.inputImpedance, z0),
          drawable(std::conj(match.za), z0), reportedOnBoard};
}

void writeSmithChart(MarkupWriter& out, const MatchPicture& match, const BoardPictures& boards,
                     FrequencySpan span, std::string_view title) {
  const double z0 = match.section.characteristicImpedance;
  openSmithPicture(out, z0, title);

  writeBandTrace(out, match, span, z0);
  writeCurve(out, "arc",
             sectionArc(match.zb, match.section, arcSamples(match.section.electricalLengthRad)),
             z0);

  const SmithMarkers markers = smithMarkers(match, boards);
  // Under the program's markers, so that it hides none of them where it
  // lands on them.
  if (markers.reportedOnBoard) {
    out.empty("circle", {{"class", "on-board"},
                         {"cx", markers.reportedOnBoard->x},
                         {"cy", markers.reportedOnBoard->y},
                         {"r", 6}});
  }
  if (markers.inputImpedance) {
    out.empty("circle", {{"class", "zin"},
                         {"cx", markers.inputImpedance->x},
                         {"cy", markers.inputImpedance->y},
                         {"r", 8}});
  }
  if (markers.zb) {
    out.empty("circle",
              {{"class", "zb"}, {"cx", markers.zb->x}, {"cy", markers.zb->y}, {"r", 5.5}});
  }
  if (markers.conjugateZa) {
    out.empty("circle", {{"class", "conj-za"},
                         {"cx", markers.conjugateZa->x},
                         {"cy", markers.conjugateZa->y},
                         {"r", 4.5}});
  }
  writeLabel(out, markers.zb, 9, -7, "start", "Zb");
  writeLabel(out, markers.conjugateZa, 11, 15, "start", "conj(Za)");
  writeLabel(out, markers.inputImpedance, -11, -9, "end", "Zin");
  // Opposite the Zin label, so that the two stay apart where they coincide.
  writeLabel(out, markers.reportedOnBoard, 11, -9, "start", "on board");
  out.close();
}

StubSmithMarkers stubSmithMarkers(const StubPicture& stub) {
  const double z0 = stub.sections.line.characteristicImpedance;
  return {drawable(stub.zb, z0), drawable(stub.lineInputImpedance, z0),
          drawable(std::conj(stub.za), z0)};
}

void writeStubSmithChart(MarkupWriter& out, const StubPicture& stub, std::string_view title) {
  const double z0 = stub.sections.line.characteristicImpedance;
  openSmithPicture(out, z0, title);
  writeCurve(
      out, "arc",
      sectionArc(stub.zb, stub.sections.line, arcSamples(stub.sections.line.electricalLengthRad)),
      z0);
  writeCurve(out, "trace",
             stubSusceptancePath(stub.lineInputImpedance, stub.stubSusceptanceSiemens, 121), z0);
  const StubSmithMarkers markers = stubSmithMarkers(stub);
  if (markers.stubPoint) {
    out.empty(
        "circle",
        {{"class", "zin"}, {"cx", markers.stubPoint->x}, {"cy", markers.stubPoint->y}, {"r", 6}});
  }
  if (markers.zb) {
    out.empty("circle",
              {{"class", "zb"}, {"cx", markers.zb->x}, {"cy", markers.zb->y}, {"r", 5.5}});
  }
  if (markers.conjugateZa) {
    out.empty("circle", {{"class", "conj-za"},
                         {"cx", markers.conjugateZa->x},
                         {"cy", markers.conjugateZa->y},
                         {"r", 4.5}});
  }
  writeLabel(out, markers.zb, 9, -7, "start", "Zb");
  writeLabel(out, markers.conjugateZa, 11, 15, "start", "conj(Za)");
  writeLabel(out, markers.stubPoint, -11, -9, "end", "stub");
  out.close();
}

}  // namespace msmatch
