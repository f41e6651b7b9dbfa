#include "html/network_drawing_svg.h"

#include <algorithm>
#include <numbers>
#include <string>
#include <vector>

#include "html/page_numbers.h"
#include "html/sampled_curves.h"

namespace msmatch {
namespace {

using network::Element;
using network::ElementKind;

// The picture's plan: the cascade runs right from the Za end's feed, the
// shunt elements down from the through line. Half a wavelength is the
// longest a strip is drawn.
constexpr double zaX = 34;
constexpr double firstX = 80;
constexpr double feedLength = 24;
constexpr double lineY = 70;
constexpr double stripThickness = 8;
constexpr double shortestLine = 30;
constexpr double lineHalfWaveLength = 420;  // per wavelength: half a wavelength fills the width
constexpr double longestLine = networkDrawingWidth - firstX - 50;
constexpr double shortestStub = 12;
constexpr double stubHalfWaveLength = 200;
constexpr double longestStub = networkDrawingHeight - lineY - 36;
constexpr double terminalRadius = 4;
// A lumped part's symbol: its length along the line, or down from it to
// ground; and the room between two shunt elements at one point.
constexpr double lumpedLength = 40;
constexpr double shuntSpacing = 40;

double wavelengthsOf(const Element& e) { return e.electricalLengthRad / (2 * std::numbers::pi); }

double lineLength(double wavelengths) {
  return std::min(shortestLine + lineHalfWaveLength * wavelengths, longestLine);
}

double stubLength(double wavelengths) {
  return std::min(shortestStub + stubHalfWaveLength * wavelengths, longestStub);
}

// Along the line for a series element, down from it for a shunt one.
double drawnLength(const Element& e) {
  switch (e.kind) {
    case ElementKind::seriesLine: return lineLength(wavelengthsOf(e));
    case ElementKind::shuntStub: return stubLength(wavelengthsOf(e));
    default: return lumpedLength;
  }
}

// An element where it stands: a series one from x over its length, a shunt
// one at x down to its end.
struct PlacedElement {
  const Element* element;
  double x;
  double length;
};

struct Layout {
  std::vector<PlacedElement> placed;  // from the Za end
  double zbX;                         // the Zb terminal
  double width;
};

Layout layOut(const network::Network& network) {
  Layout layout{{}, 0, 0};
  double x = firstX;
  bool afterShunt = false;
  for (auto e = network.elements.rbegin(); e != network.elements.rend(); ++e) {
    const double length = drawnLength(*e);
    if (isShuntElement(e->kind)) {
      if (afterShunt) x += shuntSpacing;
      layout.placed.push_back({&*e, x, length});
      afterShunt = true;
    } else {
      layout.placed.push_back({&*e, x, length});
      x += length;
      afterShunt = false;
    }
  }
  layout.zbX = x + feedLength;
  layout.width = std::max(networkDrawingWidth, layout.zbX + 26);
  return layout;
}

void moveTo(std::string& data, double x, double y) {
  data += data.empty() ? "M" : " M";
  appendCoordinate(data, x);
  data += ' ';
  appendCoordinate(data, y);
}

void horizontalTo(std::string& data, double x) {
  data += " H";
  appendCoordinate(data, x);
}

void verticalTo(std::string& data, double y) {
  data += " V";
  appendCoordinate(data, y);
}

enum class NameSide { left, right };

// A terminal with its name outside it, left or right, clear of the labels
// above the line and beside the shunt elements.
void terminal(MarkupWriter& out, double x, std::string_view name, NameSide side) {
  const bool nameLeft = side == NameSide::left;
  out.empty("circle", {{"class", "terminal"}, {"cx", x}, {"cy", lineY}, {"r", terminalRadius}});
  out.element("text",
              {{"class", "label"},
               {"x", nameLeft ? x - 8 : x + 8},
               {"y", lineY + 4},
               {"text-anchor", nameLeft ? "end" : "start"}},
              name);
}

// Three shortening bars under a shunt element's end: its short to ground.
void groundMark(MarkupWriter& out, double x, double y) {
  std::string data;
  for (int bar = 0; bar < 3; ++bar) {
    const double half = 10 - 3 * bar;
    moveTo(data, x - half, y + 4 * bar);
    horizontalTo(data, x + half);
  }
  out.empty("path", {{"class", "ground-mark"}, {"d", data}});
}

enum class SymbolRun { alongTheLine, downFromIt };

// Four turns of a coil, or two plates, over the symbol's middle 32 of its
// length, with its leads to both ends; along the line or down from it.
std::string lumpedSymbol(ElementKind kind, double x, double y, SymbolRun run) {
  const bool down = run == SymbolRun::downFromIt;
  std::string data;
  const bool coil = kind == ElementKind::seriesInductor || kind == ElementKind::shuntInductor;
  if (!down) {
    moveTo(data, x, y);
    if (coil) {
      horizontalTo(data, x + 4);
      for (int turn = 0; turn < 4; ++turn) data += " a4 4 0 0 1 8 0";
      horizontalTo(data, x + lumpedLength);
    } else {
      horizontalTo(data, x + 17);
      moveTo(data, x + 17, y - 10);
      verticalTo(data, y + 10);
      moveTo(data, x + 23, y - 10);
      verticalTo(data, y + 10);
      moveTo(data, x + 23, y);
      horizontalTo(data, x + lumpedLength);
    }
    return data;
  }
  moveTo(data, x, y);
  if (coil) {
    verticalTo(data, y + 4);
    for (int turn = 0; turn < 4; ++turn) data += " a4 4 0 0 1 0 8";
    verticalTo(data, y + lumpedLength);
  } else {
    verticalTo(data, y + 17);
    moveTo(data, x - 10, y + 17);
    horizontalTo(data, x + 10);
    moveTo(data, x - 10, y + 23);
    horizontalTo(data, x + 10);
    moveTo(data, x, y + 23);
    verticalTo(data, y + lumpedLength);
  }
  return data;
}

void writeSeriesBody(MarkupWriter& out, const PlacedElement& p) {
  if (p.element->kind == ElementKind::seriesLine) {
    out.empty("rect", {{"class", "line-strip"},
                       {"x", p.x},
                       {"y", lineY - stripThickness / 2},
                       {"width", p.length},
                       {"height", stripThickness}});
  } else {
    out.empty("path", {{"class", "feed lumped"},
                       {"d", lumpedSymbol(p.element->kind, p.x, lineY, SymbolRun::alongTheLine)}});
  }
}

// A stub's open end is left bare; a short, and every shunt lumped part,
// ends on ground.
void writeShuntBody(MarkupWriter& out, const PlacedElement& p) {
  const Element& e = *p.element;
  if (e.kind == ElementKind::shuntStub) {
    out.empty("rect", {{"class", "stub-strip"},
                       {"x", p.x - stripThickness / 2},
                       {"y", lineY},
                       {"width", stripThickness},
                       {"height", p.length}});
    if (e.end == network::StubEnd::shorted) groundMark(out, p.x, lineY + p.length + 2);
    return;
  }
  out.empty("path", {{"class", "feed lumped"},
                     {"d", lumpedSymbol(e.kind, p.x, lineY, SymbolRun::downFromIt)}});
  groundMark(out, p.x, lineY + p.length + 2);
}

std::string lengthText(const Element& e) {
  return significantText(e.impedanceOhms, 4) + " \u03a9, " + significantText(wavelengthsOf(e), 4) +
         " \u03bb";
}

std::string elementText(const Element& e) {
  switch (e.kind) {
    case ElementKind::seriesLine: return "series line " + lengthText(e);
    case ElementKind::shuntStub:
      return std::string(e.end == network::StubEnd::open ? "open" : "shorted") + " stub " +
             lengthText(e);
    case ElementKind::seriesInductor:
      return "series inductor " + significantText(e.henries * 1e9, 4) + " nH";
    case ElementKind::seriesCapacitor:
      return "series capacitor " + significantText(e.farads * 1e12, 4) + " pF";
    case ElementKind::shuntInductor:
      return "shunt inductor " + significantText(e.henries * 1e9, 4) + " nH";
    case ElementKind::shuntCapacitor:
      return "shunt capacitor " + significantText(e.farads * 1e12, 4) + " pF";
  }
  return std::string(network::elementWord(e.kind));
}

}  // namespace

void writeNetworkDrawing(MarkupWriter& out, const network::Network& network,
                         std::string_view title) {
  const Layout layout = layOut(network);
  out.open("svg", {{"xmlns", "http://www.w3.org/2000/svg"},
                   {"class", "stub-network"},
                   {"role", "img"},
                   {"width", layout.width},
                   {"height", networkDrawingHeight},
                   {"viewBox", "0 0 " + coordinateText(layout.width) + " " +
                                   coordinateText(networkDrawingHeight)}});
  out.element("title", title);
  // The feeds to the two ends, then the elements over them, then the texts
  // over everything: series ones above the line, shunt ones beside theirs.
  out.empty("line", {{"class", "feed"}, {"x1", zaX}, {"y1", lineY}, {"x2", firstX}, {"y2", lineY}});
  out.empty("line", {{"class", "feed"},
                     {"x1", layout.zbX - feedLength},
                     {"y1", lineY},
                     {"x2", layout.zbX},
                     {"y2", lineY}});
  for (const PlacedElement& p : layout.placed) {
    if (!isShuntElement(p.element->kind)) writeSeriesBody(out, p);
  }
  for (const PlacedElement& p : layout.placed) {
    if (isShuntElement(p.element->kind)) writeShuntBody(out, p);
  }
  terminal(out, zaX, "Za", NameSide::left);
  terminal(out, layout.zbX, "Zb", NameSide::right);
  for (const PlacedElement& p : layout.placed) {
    if (!isShuntElement(p.element->kind))
      out.element("text", {{"x", p.x}, {"y", lineY - 14}}, elementText(*p.element));
  }
  for (const PlacedElement& p : layout.placed) {
    if (isShuntElement(p.element->kind))
      out.element("text", {{"x", p.x + 12}, {"y", lineY + 26}}, elementText(*p.element));
  }
  out.close();
}

}  // namespace msmatch
