// The --board lines of a network drawn from its elements, on a cascade no
// front end designs yet: two stubs round a line, with a lumped part, which
// has no strip, between them. Each strip's lines in cascade order from Zb,
// each named by its part; without a board check, the lengths in
// wavelengths and the first strip that has no width says why.
#include <gtest/gtest.h>

#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "dialogue/board_report.h"
#include "scripted_console.h"

namespace msmatch {
namespace {

constexpr double pi = std::numbers::pi;
using board::WidthVerdict;

network::Network stubsRoundALine() {
  network::Network network{
      "double_stub",
      {30, 20},
      {100, -40},
      2,
      {network::shuntStub(network::StubEnd::shorted, 60, 2 * pi * 0.2),
       network::seriesLine(50, 2 * pi * 0.125), network::seriesCapacitor(1e-12),
       network::shuntStub(network::StubEnd::open, 40, 2 * pi * 0.1)}};
  network.elements[0].strip = network::DrawnStrip{0.25, 0.5};
  network.elements[1].strip = network::DrawnStrip{0.125, 0.75};
  network.elements[3].strip = network::DrawnStrip{0.375, 1.5};
  return network;
}

std::vector<std::string> linesOf(const network::Network& network,
                                 const std::vector<WidthVerdict>& widths,
                                 const std::optional<MatchCheck>& check) {
  testing::CapturedBytes bytes;
  ConsoleOutput out(bytes);
  printStripLines(out, network, widths, check);
  out.flush();
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(bytes.text.substr(start, end - start));
  EXPECT_EQ(start, bytes.text.size()) << "a line left open";
  return lines;
}

// The line's label and its figure with its unit, blanks between them as
// the dialogue's zones put them.
void expectLine(const std::string& line, const std::string& label, const std::string& figure) {
  EXPECT_EQ(line.rfind(label, 0), 0u) << line;
  EXPECT_NE(line.find(" " + figure), std::string::npos) << line << " wants " << figure;
}

TEST(StripLines, EachStripInCascadeOrderOnTheBoardAndOff) {
  const network::Network network = stubsRoundALine();
  const std::vector<WidthVerdict> found(4, WidthVerdict::found);
  MatchCheck check{};
  check.returnLossDb = 31.5;
  const std::vector<std::string> laid = linesOf(network, found, check);
  ASSERT_EQ(laid.size(), 10u);
  expectLine(laid[0], "    STUB IMPEDANCE  =", "60");
  expectLine(laid[1], "    LINE IMPEDANCE  =", "50");
  expectLine(laid[2], "    STUB IMPEDANCE  =", "40");
  expectLine(laid[3], "    STUB LENGTH     =", ".5");
  expectLine(laid[4], "    STUB WIDTH      =", ".25");
  expectLine(laid[5], "    LINE LENGTH     =", ".75");
  expectLine(laid[6], "    LINE WIDTH      =", ".125");
  expectLine(laid[7], "    STUB LENGTH     =", "1.5");
  expectLine(laid[8], "    STUB WIDTH      =", ".375");
  expectLine(laid[9], "    RETURN LOSS     =", "31.5");
  EXPECT_NE(laid[9].find("DB"), std::string::npos);

  // Off the board: the lengths in wavelengths, then why the first strip
  // without a width has none, named by its part.
  const std::vector<WidthVerdict> widths{WidthVerdict::found, WidthVerdict::found,
                                         WidthVerdict::found, WidthVerdict::impedanceTooLow};
  const std::vector<std::string> off = linesOf(network, widths, std::nullopt);
  ASSERT_EQ(off.size(), 7u);
  expectLine(off[3], "    STUB LENGTH     =", ".2");
  expectLine(off[4], "    LINE LENGTH     =", ".125");
  expectLine(off[5], "    STUB LENGTH     =", ".1");
  EXPECT_NE(off[5].find("WAVELENGTHS"), std::string::npos);
  EXPECT_EQ(off[6], "WARNING: NO STUB WIDTH, STUB IMPEDANCE BELOW THE WIDEST STRIP'S.");

  const std::vector<WidthVerdict> both{WidthVerdict::impedanceTooHigh, WidthVerdict::found,
                                       WidthVerdict::found, WidthVerdict::impedanceTooLow};
  EXPECT_EQ(linesOf(network, both, std::nullopt).back(),
            "WARNING: NO STUB WIDTH, STUB IMPEDANCE ABOVE THE NARROWEST STRIP'S.");
}

}  // namespace
}  // namespace msmatch
