// The Touchstone files' comment lines of a network from its elements, on a
// cascade no front end designs yet: two stubs round a line with a lumped
// part between them. One line for each element, from the Zb end, each
// named by its part and giving what the element carries.
#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

#include "network_files/network_files.h"

namespace msmatch {
namespace {

constexpr double pi = std::numbers::pi;

TEST(ElementComments, OneLineForEachElementFromTheZbEnd) {
  network::Network network{"double_stub",
                           {30, 20},
                           {100, -40},
                           2,
                           {network::shuntStub(network::StubEnd::shorted, 60, 2 * pi * 0.2),
                            network::seriesLine(50, 2 * pi * 0.125),
                            network::seriesCapacitor(1.5e-12), network::shuntInductor(2.5e-9),
                            network::shuntStub(network::StubEnd::open, 40.5, 2 * pi * 0.1)}};
  network.elements[0].strip = network::DrawnStrip{0.25, 0.5};
  network.elements[1].strip = network::DrawnStrip{0.125, 1};
  network.elements[4].strip = network::DrawnStrip{0.5, 2};
  const std::vector<std::string> expected{
      "short stub: width 0.25 in (6.35 mm), length 0.5 in (12.7 mm), 60 ohm",
      "series line: width 0.125 in (3.175 mm), length 1 in (25.4 mm), 50 ohm",
      "series capacitor: 1.5e-12 F", "shunt inductor: 2.5e-09 H",
      "open stub: width 0.5 in (12.7 mm), length 2 in (50.8 mm), 40.5 ohm"};
  EXPECT_EQ(elementComments(network), expected);
}

}  // namespace
}  // namespace msmatch
