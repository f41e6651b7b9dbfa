// The HTML renderers that draw a network from its elements alone, on
// cascades no front end designs yet: a lumped L section and a pair of stubs
// round a line. The drawing must show what the elements say, in their order
// from the Za end; the Smith chart path must end where the evaluator puts
// the network's input impedance, each piece moving as its element does.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <string>
#include <vector>

#include "html/markup_writer.h"
#include "html/network_drawing_svg.h"
#include "html/sampled_curves.h"
#include "network/evaluator.h"
#include "scripted_console.h"

namespace msmatch {
namespace {

constexpr double pi = std::numbers::pi;
constexpr double frequencyGhz = 2;

// From Zb: a series inductor, then a shunt capacitor at the Za end.
network::Network lumpedL() {
  return {"lumped_l",
          {25, -10},
          {50, 0},
          frequencyGhz,
          {network::seriesInductor(4e-9), network::shuntCapacitor(1.5e-12)}};
}

// From Zb: a shorted stub, an eighth-wave line, an open stub at the Za end.
network::Network twoStubs() {
  return {"double_stub",
          {30, 20},
          {100, -40},
          frequencyGhz,
          {network::shuntStub(network::StubEnd::shorted, 60, 2 * pi * 0.2),
           network::seriesLine(50, 2 * pi * 0.125),
           network::shuntStub(network::StubEnd::open, 40, 2 * pi * 0.1)}};
}

std::string drawingOf(const network::Network& network) {
  testing::CapturedBytes bytes;
  MarkupWriter out(bytes);
  writeNetworkDrawing(out, network, "drawing");
  out.flush();
  return bytes.text;
}

std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++count;
  return count;
}

std::string textAt(double x, double y, const std::string& words) {
  return "<text x=\"" + coordinateText(x) + "\" y=\"" + coordinateText(y) + "\">" + words +
         "</text>";
}

TEST(NetworkDrawing, DrawsEachElementWhereTheCascadePutsIt) {
  // The L section from the Za end: the capacitor to ground at the first
  // point, then the coil along the line, 40 long, and the Zb terminal after
  // its feed.
  const std::string lumped = drawingOf(lumpedL());
  EXPECT_NE(lumped.find(textAt(92, 96, "shunt capacitor 1.5 pF")), std::string::npos) << lumped;
  EXPECT_NE(lumped.find(textAt(80, 56, "series inductor 4 nH")), std::string::npos) << lumped;
  EXPECT_EQ(occurrences(lumped, "class=\"feed lumped\""), 2u);
  EXPECT_EQ(occurrences(lumped, "class=\"ground-mark\""), 1u);  // the capacitor's
  EXPECT_EQ(occurrences(lumped, "a4 4 0 0 1 8 0"), 4u);         // the coil's four turns
  EXPECT_NE(lumped.find("<circle class=\"terminal\" cx=\"144\""), std::string::npos);
  EXPECT_EQ(lumped.find("-strip"), std::string::npos);  // no strips at all

  // The stubs: the open one at the Za end, the line 30 + 420 / 8 long, the
  // shorted one at its far end with its ground, the Zb terminal beyond.
  const std::string stubs = drawingOf(twoStubs());
  EXPECT_NE(stubs.find(textAt(92, 96, "open stub 40 \u03a9, 0.1 \u03bb")), std::string::npos)
      << stubs;
  EXPECT_NE(stubs.find(textAt(80, 56, "series line 50 \u03a9, 0.125 \u03bb")), std::string::npos);
  EXPECT_NE(stubs.find(textAt(174.5, 96, "shorted stub 60 \u03a9, 0.2 \u03bb")), std::string::npos);
  EXPECT_EQ(occurrences(stubs, "class=\"stub-strip\""), 2u);
  EXPECT_EQ(occurrences(stubs, "class=\"line-strip\""), 1u);
  // Only the short is grounded, under its end: 12 + 200 * 0.2 below the line.
  EXPECT_EQ(occurrences(stubs, "class=\"ground-mark\""), 1u);
  EXPECT_NE(stubs.find("d=\"M152.5 124 H172.5"), std::string::npos) << stubs;
  EXPECT_NE(stubs.find("<circle class=\"terminal\" cx=\"186.5\""), std::string::npos);
}

TEST(NetworkDrawing, SpacesShuntElementsAtOnePointAndWidensForALongCascade) {
  network::Network network = lumpedL();
  network.elements = {network::shuntInductor(3e-9), network::shuntCapacitor(1e-12)};
  const std::string side = drawingOf(network);
  EXPECT_NE(side.find(textAt(92, 96, "shunt capacitor 1 pF")), std::string::npos) << side;
  EXPECT_NE(side.find(textAt(132, 96, "shunt inductor 3 nH")), std::string::npos) << side;
  EXPECT_EQ(occurrences(side, "class=\"ground-mark\""), 2u);

  // Four lines of a quarter wave each, 135 long: beyond the least width.
  network.elements.assign(4, network::seriesLine(50, pi / 2));
  const std::string wide = drawingOf(network);
  EXPECT_NE(wide.find("viewBox=\"0 0 670 200\""), std::string::npos) << wide.substr(0, 300);
}

// The evaluator's input impedance at the Za end, which the path must reach.
Impedance evaluated(const network::Network& network) {
  return network::Evaluator::ideal(network).inputImpedance(network.frequencyGhz);
}

bool near(Impedance a, Impedance b, double scale) { return std::abs(a - b) <= 1e-9 * scale; }

TEST(NetworkPath, EachPieceMovesAsItsElementDoesAndTheLastEndsAtTheInput) {
  for (const network::Network& network : {lumpedL(), twoStubs()}) {
    const std::vector<PathPiece> pieces = networkPath(network);
    ASSERT_EQ(pieces.size(), network.elements.size()) << network.kind;
    Impedance from = network.zb;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      const network::Element& e = network.elements[i];
      const std::vector<Impedance>& points = pieces[i].points;
      ASSERT_GE(points.size(), 2u);
      EXPECT_EQ(pieces[i].kind, e.kind);
      EXPECT_EQ(points.front(), from) << network.kind << " piece " << i;
      for (const Impedance& z : points) {
        if (isShuntElement(e.kind)) {
          EXPECT_NEAR((1.0 / z).real(), (1.0 / from).real(), 1e-12) << network.kind << " " << i;
        } else if (e.kind == network::ElementKind::seriesLine) {
          // A circle about the line's own impedance, not the chart's.
          const auto gamma = [&e](Impedance at) {
            return std::abs((at - e.impedanceOhms) / (at + e.impedanceOhms));
          };
          EXPECT_NEAR(gamma(z), gamma(from), 1e-12) << network.kind << " " << i;
        } else {
          EXPECT_NEAR(z.real(), from.real(), 1e-12) << network.kind << " " << i;
        }
      }
      from = points.back();
    }
    EXPECT_TRUE(near(from, evaluated(network), std::abs(network.zb))) << network.kind;
  }
  // The coil adds j omega L in full: 50 + j 2 pi 2e9 4e-9.
  const std::vector<PathPiece> lumped = networkPath(lumpedL());
  EXPECT_TRUE(near(lumped[0].points.back(), {50, 2 * pi * 2e9 * 4e-9}, 50));
}

}  // namespace
}  // namespace msmatch
