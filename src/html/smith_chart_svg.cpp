#include "html/smith_chart_svg.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "html/page_numbers.h"
#include "html/svg_path.h"

namespace msmatch {
namespace {

// The grid's values, as on a printed chart.
constexpr double gridValues[] = {0.2, 0.5, 1, 2, 5};
// A point further out than this from the centre is off the picture.
constexpr double drawableReflection = 1.15;
constexpr double labelDistance = 14;  // beyond the rim, for the reactance values
// The markers' radii, the ring of Zin round conj(Za) where the two meet.
constexpr double zbRadius = 5.5;
constexpr double inputImpedanceRadius = 8;
constexpr double conjugateZaRadius = 4.5;
constexpr double onBoardRadius = 6;
constexpr double bandEdgeRadius = 3.5;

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

// A text of the chart, its anchor written where it is not the start.
void writeText(MarkupWriter& out, const PictureText& t, std::string_view className) {
  const bool start = t.anchor == TextAnchor::start;
  if (className.empty() && start) {
    out.element("text", {{"x", t.at.x}, {"y", t.at.y}}, t.text);
  } else if (className.empty()) {
    out.element("text", {{"x", t.at.x}, {"y", t.at.y}, {"text-anchor", anchorWord(t.anchor)}},
                t.text);
  } else if (start) {
    out.element("text", {{"class", className}, {"x", t.at.x}, {"y", t.at.y}}, t.text);
  } else {
    out.element(
        "text",
        {{"class", className}, {"x", t.at.x}, {"y", t.at.y}, {"text-anchor", anchorWord(t.anchor)}},
        t.text);
  }
}

// The grid's texts from the first one given on.
void writeTexts(MarkupWriter& out, const std::vector<PictureText>& texts, std::size_t first) {
  out.open("g", {{"class", "grid-values"}});
  for (std::size_t i = first; i < texts.size(); ++i) writeText(out, texts[i], {});
  out.close();
}

void writeCurve(MarkupWriter& out, std::string_view className, const std::vector<Impedance>& points,
                double z0) {
  SvgPath path(curveTolerance);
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
// The path of a network from its elements: the series pieces as the arc,
// the shunt ones as the trace of what they add.
void writeNetworkPath(MarkupWriter& out, const network::Network& network, double z0) {
  for (const PathPiece& piece : networkPath(network)) {
    writeCurve(out, isShuntElement(piece.kind) ? "trace" : "arc", piece.points, z0);
  }
}

void writeMarker(MarkupWriter& out, std::string_view className, std::optional<PicturePoint> at,
                 double radius) {
  if (!at) return;
  out.empty("circle", {{"class", className}, {"cx", at->x}, {"cy", at->y}, {"r", radius}});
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
    out.open("circle",
             {{"class", "edge"}, {"cx", ends[i]->x}, {"cy", ends[i]->y}, {"r", bandEdgeRadius}});
    out.element("title", significantText(edgesGhz[i]) + " GHz");
    out.close();
  }
}

// The band's edges on the chart, which a label must not cover.
std::vector<PicturePoint> bandEdges(const MatchPicture& match, FrequencySpan span, double z0) {
  std::vector<PicturePoint> edges;
  if (!match.band) return edges;
  const RatioRange ratios = bandRatios(match.frequencyGhz, *match.band, span);
  if (!(ratios.low <= ratios.high)) return edges;
  for (const Impedance& z : inputImpedanceOverRange(match.zb, match.section, ratios, 2)) {
    if (const auto at = drawable(z, z0)) edges.push_back(*at);
  }
  return edges;
}

// A marker of a chart with its label; none where it is off the picture.
struct MarkedPoint {
  std::optional<PicturePoint> at;
  double radius;
  const char* text;
  Side side;
};

// The labels of the marked points, in their order: every marker is kept
// clear before the first label is placed, so that no label covers one
// placed after it.
std::vector<PlacedLabel> markedPointLabels(LabelPlacer& placer,
                                           std::span<const MarkedPoint> marked) {
  for (const MarkedPoint& m : marked) {
    if (m.at) placer.avoid(Disc{*m.at, m.radius});
  }
  for (const MarkedPoint& m : marked) {
    if (m.at) placer.place(*m.at, m.radius, m.text, markerLabelSize, m.side);
  }
  return placer.placed();
}

// The grid's texts that are the same on every chart: made once.
const std::vector<PictureText>& fixedGridTexts() {
  static const std::vector<PictureText> values = [] {
    std::vector<PictureText> texts;
    const auto add = [&texts](double x, double y, TextAnchor anchor, std::string text) {
      texts.push_back({{x, y}, anchor, pictureTextSize, std::move(text)});
    };
    // Resistances on the axis, just right of where their circles cross it.
    add(frame.centreX - frame.radius + 3, frame.centreY - 4, TextAnchor::start, "0");
    for (const double r : gridValues) {
      const PicturePoint at = onPicture(frame, smithPoint({r, 0}));
      add(at.x + 3, at.y - 4, TextAnchor::start, valueText(r));
    }
    add(frame.centreX + frame.radius + 4, frame.centreY + 4, TextAnchor::start, "\u221e");
    // Reactances outside the rim, where their arcs meet it.
    for (const double magnitude : gridValues) {
      for (const double x : {magnitude, -magnitude}) {
        const ChartPoint rim = smithPoint({0, x});
        const double reach = (frame.radius + labelDistance) / frame.radius;
        const PicturePoint at = onPicture(frame, {rim.x * reach, rim.y * reach});
        add(at.x, at.y + 4, TextAnchor::middle, (x > 0 ? "j" : "-j") + valueText(magnitude));
      }
    }
    // The normalisation, in the corner below the rim.
    add(8, smithPictureSize - 22, TextAnchor::start, "normalised to");
    return texts;
  }();
  return values;
}

// The picture up to its curves: the frame, the grid and its texts; the
// caller draws on it and closes it.
void openSmithPicture(MarkupWriter& out, const std::vector<PictureText>& gridTexts,
                      std::string_view title) {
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
  // The grid and its texts but the last, the same on every chart, are the
  // page's (writeSmithGridDefinition).
  std::string reference = "#";
  reference += smithGridId;
  out.empty("use", {{"href", reference}});
  writeTexts(out, gridTexts, fixedGridTexts().size());
}

}  // namespace

void writeSmithGridDefinition(MarkupWriter& out) {
  out.open("g", {{"id", smithGridId}, {"class", "smith-grid"}});
  writeGrid(out);
  writeTexts(out, fixedGridTexts(), 0);
  out.close();
}

std::vector<PictureText> smithGridTexts(double z0) {
  std::vector<PictureText> texts = fixedGridTexts();
  texts.push_back({{8, smithPictureSize - 8},
                   TextAnchor::start,
                   pictureTextSize,
                   "Z0 = " + significantText(z0) + " \u03a9"});
  return texts;
}

LabelPlacer smithLabelPlacer(const std::vector<PictureText>& gridTexts) {
  LabelPlacer placer({0, 0, smithPictureSize, smithPictureSize});
  for (const PictureText& text : gridTexts) placer.avoid(estimatedBox(text));
  return placer;
}

SmithLabels sectionChartLabels(const MatchPicture& match, const BoardPictures& boards,
                               FrequencySpan span) {
  const double z0 = match.section.characteristicImpedance;
  SmithLabels labels{smithGridTexts(z0), {}};
  LabelPlacer placer = smithLabelPlacer(labels.gridTexts);
  const SmithMarkers markers = smithMarkers(match, boards);
  const MarkedPoint marked[] = {
      {markers.zb, zbRadius, "Zb", Side::northEast},
      {markers.conjugateZa, conjugateZaRadius, "conj(Za)", Side::southEast},
      {markers.inputImpedance, inputImpedanceRadius, "Zin", Side::northWest},
      {markers.reportedOnBoard, onBoardRadius, "on board", Side::northEast}};
  for (const PicturePoint& edge : bandEdges(match, span, z0)) {
    placer.avoid(Disc{edge, bandEdgeRadius});
  }
  labels.labels = markedPointLabels(placer, marked);
  return labels;
}

void writeChartLabels(MarkupWriter& out, const std::vector<PlacedLabel>& labels) {
  for (const PlacedLabel& label : labels) {
    if (!label.detached) continue;
    const TextBox& box = label.box;
    out.empty("line", {{"class", "leader"},
                       {"x1", label.point.x},
                       {"y1", label.point.y},
                       {"x2", std::clamp(label.point.x, box.left, box.right)},
                       {"y2", std::clamp(label.point.y, box.top, box.bottom)}});
  }
  for (const PlacedLabel& label : labels) writeText(out, label.text, "label");
}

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
  const SmithLabels labels = sectionChartLabels(match, boards, span);
  openSmithPicture(out, labels.gridTexts, title);

  writeBandTrace(out, match, span, z0);
  writeNetworkPath(out, match.network, z0);

  const SmithMarkers markers = smithMarkers(match, boards);
  // Under the program's markers, so that it hides none of them where it
  // lands on them.
  writeMarker(out, "on-board", markers.reportedOnBoard, onBoardRadius);
  writeMarker(out, "zin", markers.inputImpedance, inputImpedanceRadius);
  writeMarker(out, "zb", markers.zb, zbRadius);
  writeMarker(out, "conj-za", markers.conjugateZa, conjugateZaRadius);
  writeChartLabels(out, labels.labels);
  out.close();
}

StubSmithMarkers stubSmithMarkers(const StubPicture& stub) {
  const double z0 = stub.sections.line.characteristicImpedance;
  return {drawable(stub.zb, z0), drawable(stub.lineInputImpedance, z0),
          drawable(std::conj(stub.za), z0)};
}

SmithLabels stubChartLabels(const StubPicture& stub) {
  const double z0 = stub.sections.line.characteristicImpedance;
  SmithLabels labels{smithGridTexts(z0), {}};
  LabelPlacer placer = smithLabelPlacer(labels.gridTexts);
  const StubSmithMarkers markers = stubSmithMarkers(stub);
  const MarkedPoint marked[] = {
      {markers.zb, zbRadius, "Zb", Side::northEast},
      {markers.conjugateZa, conjugateZaRadius, "conj(Za)", Side::southEast},
      {markers.stubPoint, inputImpedanceRadius, "stub", Side::northWest}};
  labels.labels = markedPointLabels(placer, marked);
  return labels;
}

void writeStubSmithChart(MarkupWriter& out, const StubPicture& stub, std::string_view title) {
  const double z0 = stub.sections.line.characteristicImpedance;
  const SmithLabels labels = stubChartLabels(stub);
  openSmithPicture(out, labels.gridTexts, title);
  writeNetworkPath(out, stub.network, z0);
  const StubSmithMarkers markers = stubSmithMarkers(stub);
  writeMarker(out, "zin", markers.stubPoint, inputImpedanceRadius);
  writeMarker(out, "zb", markers.zb, zbRadius);
  writeMarker(out, "conj-za", markers.conjugateZa, conjugateZaRadius);
  writeChartLabels(out, labels.labels);
  out.close();
}

namespace {

double chartImpedanceOf(const network::Network& network) {
  for (const network::Element& e : network.elements) {
    if (network::isStrip(e.kind)) return e.impedanceOhms;
  }
  return 50;
}

}  // namespace

void writeNetworkSmithChart(MarkupWriter& out, const network::Network& network,
                            std::string_view title) {
  const double z0 = chartImpedanceOf(network);
  SmithLabels labels{smithGridTexts(z0), {}};
  LabelPlacer placer = smithLabelPlacer(labels.gridTexts);
  const std::optional<PicturePoint> zb = drawable(network.zb, z0);
  const std::optional<PicturePoint> conjugateZa = drawable(std::conj(network.za), z0);
  const MarkedPoint marked[] = {{zb, zbRadius, "Zb", Side::northEast},
                                {conjugateZa, conjugateZaRadius, "conj(Za)", Side::southEast}};
  labels.labels = markedPointLabels(placer, marked);
  openSmithPicture(out, labels.gridTexts, title);
  writeNetworkPath(out, network, z0);
  writeMarker(out, "zb", zb, zbRadius);
  writeMarker(out, "conj-za", conjugateZa, conjugateZaRadius);
  writeChartLabels(out, labels.labels);
  out.close();
}

}  // namespace msmatch
