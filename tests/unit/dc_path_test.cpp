// What a cascade does at DC: a shunt short or inductor reached from a
// transistor's end with no series capacitor on the way grounds it, and a
// series capacitor anywhere blocks DC between the ends.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "network/dc_path.h"

namespace msmatch::network {
namespace {

TEST(DcPaths, FromTheTransistorsEndToTheFirstSeriesCapacitor) {
  const Element line = seriesLine(50, 1);
  const Element openStub = shuntStub(StubEnd::open, 50, 1);
  const Element shortStub = shuntStub(StubEnd::shorted, 50, 1);
  const Element blocking = seriesCapacitor(1e-12);
  struct Case {
    std::string what;
    std::vector<Element> elements;  // from the Zb end
    TransistorEnds ends;
    bool toGround, blocked;
  };
  const TransistorEnds atZb{false, true};
  const TransistorEnds atZa{true, false};
  const TransistorEnds atBoth{true, true};
  const Case cases[] = {
      {"single stub, open", {line, openStub}, atZb, false, false},
      {"single stub, short, through the line", {line, shortStub}, atZb, true, false},
      {"double stub, short at the Za end", {line, openStub, line, shortStub}, atZb, true, false},
      {"shunt inductor next to Zb", {shuntInductor(1e-9), seriesInductor(1e-9)}, atZb, true, false},
      {"shunt capacitor and series inductor",
       {shuntCapacitor(1e-12), seriesInductor(1e-9)},
       atZb,
       false,
       false},
      {"series capacitor between Zb and the inductor",
       {blocking, shuntInductor(1e-9)},
       atZb,
       false,
       true},
      {"the same with the transistor at Za", {blocking, shuntInductor(1e-9)}, atZa, true, true},
      {"interstage: either end counts", {shuntInductor(1e-9), blocking}, atBoth, true, true},
      {"interstage, blocked on both sides",
       {blocking, shuntInductor(1e-9), blocking},
       atBoth,
       false,
       true},
      {"short stub beyond a series capacitor",
       {line, blocking, line, shortStub},
       atZb,
       false,
       true},
      {"no elements", {}, atBoth, false, false},
  };
  for (const Case& c : cases) {
    const DcPaths paths = dcPaths(c.elements, c.ends);
    EXPECT_EQ(paths.toGround, c.toGround) << c.what;
    EXPECT_EQ(paths.blocked, c.blocked) << c.what;
  }
}

}  // namespace
}  // namespace msmatch::network
