#include "html/stub_network_svg.h"

#include <algorithm>
#include <string>

#include "html/page_numbers.h"

namespace msmatch {
namespace {

// The picture's plan: the line runs right from the junction at the Za end,
// the stub down from it. Half a wavelength is the longest either can be.
constexpr double junctionX = 80;
constexpr double lineY = 70;
constexpr double stripThickness = 8;
constexpr double shortestLine = 30;
constexpr double lineHalfWaveLength = 420;  // per wavelength: half a wavelength fills the width
constexpr double shortestStub = 12;
constexpr double stubHalfWaveLength = 200;
constexpr double terminalRadius = 4;

double lineLength(double wavelengths) {
  return std::min(shortestLine + lineHalfWaveLength * wavelengths,
                  stubDrawingWidth - junctionX - 50);
}

double stubLength(double wavelengths) {
  return std::min(shortestStub + stubHalfWaveLength * wavelengths, stubDrawingHeight - lineY - 36);
}

// A terminal with its name outside it, left or right, clear of the labels
// above the line and beside the stub.
void terminal(MarkupWriter& out, double x, std::string_view name, bool nameLeft) {
  out.empty("circle", {{"class", "terminal"}, {"cx", x}, {"cy", lineY}, {"r", terminalRadius}});
  out.element("text",
              {{"class", "label"},
               {"x", nameLeft ? x - 8 : x + 8},
               {"y", lineY + 4},
               {"text-anchor", nameLeft ? "end" : "start"}},
              name);
}

// Three shortening bars under the stub's end: its short to ground.
void groundMark(MarkupWriter& out, double x, double y) {
  std::string data;
  for (int bar = 0; bar < 3; ++bar) {
    const double half = 10 - 3 * bar;
    data += data.empty() ? "M" : " M";
    appendCoordinate(data, x - half);
    data += ' ';
    appendCoordinate(data, y + 4 * bar);
    data += " H";
    appendCoordinate(data, x + half);
  }
  out.empty("path", {{"class", "ground-mark"}, {"d", data}});
}

std::string lengthText(double wavelengths) { return significantText(wavelengths, 4) + " \u03bb"; }

}  // namespace

void writeStubNetworkDrawing(MarkupWriter& out, const stub::SingleStubDesign& design,
                             const stub::StubSolution& solution, std::string_view title) {
  const double lineEnd = junctionX + lineLength(solution.positionWavelengths);
  const double stubEnd = lineY + stubLength(solution.stubWavelengths);
  const bool open = solution.end == stub::StubEnd::open;
  out.open("svg", {{"xmlns", "http://www.w3.org/2000/svg"},
                   {"class", "stub-network"},
                   {"role", "img"},
                   {"width", stubDrawingWidth},
                   {"height", stubDrawingHeight},
                   {"viewBox", "0 0 " + coordinateText(stubDrawingWidth) + " " +
                                   coordinateText(stubDrawingHeight)}});
  out.element("title", title);
  // The feeds to the two ends, then the strips over them.
  out.empty("line",
            {{"class", "feed"}, {"x1", 34}, {"y1", lineY}, {"x2", junctionX}, {"y2", lineY}});
  out.empty(
      "line",
      {{"class", "feed"}, {"x1", lineEnd}, {"y1", lineY}, {"x2", lineEnd + 24}, {"y2", lineY}});
  out.empty("rect", {{"class", "line-strip"},
                     {"x", junctionX},
                     {"y", lineY - stripThickness / 2},
                     {"width", lineEnd - junctionX},
                     {"height", stripThickness}});
  out.empty("rect", {{"class", "stub-strip"},
                     {"x", junctionX - stripThickness / 2},
                     {"y", lineY},
                     {"width", stripThickness},
                     {"height", stubEnd - lineY}});
  if (!open) groundMark(out, junctionX, stubEnd + 2);
  terminal(out, 34, "Za", true);
  terminal(out, lineEnd + 24, "Zb", false);
  out.element("text", {{"x", junctionX}, {"y", lineY - 14}},
              "series line " + significantText(design.lineImpedanceOhms, 4) + " \u03a9, " +
                  lengthText(solution.positionWavelengths));
  out.element("text", {{"x", junctionX + 12}, {"y", lineY + 26}},
              std::string(open ? "open" : "shorted") + " stub " +
                  significantText(design.stubImpedanceOhms, 4) + " \u03a9, " +
                  lengthText(solution.stubWavelengths));
  out.close();
}

}  // namespace msmatch
