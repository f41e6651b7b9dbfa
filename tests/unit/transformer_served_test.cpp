// The transformers as served networks: the items of --networks that name
// them read and refused, and a request's networks with their strips, their
// checks ideal and on the board, their ripple band and their reasons.

#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

#include "serve/transformer_networks.h"

namespace msmatch {
namespace {

using transformer::TransformerKind;
using transformer::TransformerResponse;

TEST(TransformerItems, ReadTheirParametersAndRefuseBadOnes) {
  struct Good {
    TransformerResponse response;
    std::string_view text;
    int sections;
    double ripple;
  };
  for (const Good& g : {Good{TransformerResponse::binomial, "3", 3, 0},
                        Good{TransformerResponse::binomial, "7", 7, 0},
                        Good{TransformerResponse::chebyshev, "3:0.05", 3, 0.05},
                        Good{TransformerResponse::chebyshev, "1:1e-3", 1, 1e-3},
                        Good{TransformerResponse::chebyshev, "4:vswr1.2", 4, 0.2 / 2.2},
                        Good{TransformerResponse::chebyshev, "6:vswr1.5", 6, 0.2}}) {
    const OrRefusal<TransformerKind> kind = transformerKindOf(g.response, g.text);
    ASSERT_FALSE(kind.refused()) << g.text << ": " << kind.refusal();
    EXPECT_EQ(kind.value().response, g.response);
    EXPECT_EQ(kind.value().sections, g.sections) << g.text;
    EXPECT_NEAR(kind.value().ripple, g.ripple, 1e-15) << g.text;
  }
  struct Bad {
    TransformerResponse response;
    std::string_view text;
  };
  for (const Bad& b :
       {Bad{TransformerResponse::binomial, ""}, Bad{TransformerResponse::binomial, "0"},
        Bad{TransformerResponse::binomial, "8"}, Bad{TransformerResponse::binomial, "2.5"},
        Bad{TransformerResponse::binomial, "0x3"}, Bad{TransformerResponse::binomial, "3:0.05"},
        Bad{TransformerResponse::binomial, " 3"}, Bad{TransformerResponse::chebyshev, "3"},
        Bad{TransformerResponse::chebyshev, "3:0"}, Bad{TransformerResponse::chebyshev, "3:1"},
        Bad{TransformerResponse::chebyshev, "3:-0.1"}, Bad{TransformerResponse::chebyshev, "3:nan"},
        Bad{TransformerResponse::chebyshev, "3:vswr1"},
        Bad{TransformerResponse::chebyshev, "3:vswr0.5"},
        Bad{TransformerResponse::chebyshev, "3:vswr"},
        Bad{TransformerResponse::chebyshev, "3:0.05:1"},
        Bad{TransformerResponse::chebyshev, "9:0.05"}}) {
    EXPECT_TRUE(transformerKindOf(b.response, b.text).refused()) << b.text;
  }
}

DesignRequest requestOf(double zaReal, double zaImag, double zbReal, double zbImag) {
  DesignRequest r;
  r.networkType = 1;
  r.zaReal = static_cast<Real>(zaReal);
  r.zaImag = static_cast<Real>(zaImag);
  r.zbReal = static_cast<Real>(zbReal);
  r.zbImag = static_cast<Real>(zbImag);
  r.freqGhz = 4;
  r.dielectricConstant = 2.55f;
  r.substrateThickness = 0.031f;
  r.conductorThickness = 0.0014f;
  return r;
}

// 50 ohm to the FET's input, 10 + j15 ohm: two networks each, every strip
// drawn, 40 dB and more on the board (the even Chebyshev its ripple ideal),
// the shorter end line recommended; the ripple band only for the Chebyshev,
// with f0 inside it and its largest reflection ideal and on the board.
TEST(TransformerServed, LaysOutEveryNetworkAndChecksIt) {
  for (const TransformerKind kind : {TransformerKind{TransformerResponse::binomial, 3},
                                     TransformerKind{TransformerResponse::chebyshev, 3, 0.05},
                                     TransformerKind{TransformerResponse::chebyshev, 2, 0.05}}) {
    const ServedNetworks served = transformerNetworks(requestOf(50, 0, 10, 15), kind, std::nullopt);
    const auto where = testing::Message() << "N " << kind.sections << " ripple " << kind.ripple;
    ASSERT_EQ(served.networks.size(), 2u) << where;
    EXPECT_EQ(served.recommended, 0u) << where;
    for (const ServedNetwork& n : served.networks) {
      EXPECT_EQ(n.network.kind,
                kind.response == TransformerResponse::binomial ? "binomial" : "chebyshev");
      EXPECT_FALSE(n.reason.has_value());
      ASSERT_EQ(n.network.elements.size(), static_cast<std::size_t>(kind.sections) + 1) << where;
      ASSERT_EQ(n.elementBoardReasons.size(), n.network.elements.size());
      for (std::size_t i = 0; i < n.network.elements.size(); ++i) {
        EXPECT_TRUE(n.network.elements[i].strip.has_value()) << where << " element " << i;
        EXPECT_FALSE(n.elementBoardReasons[i].has_value());
      }
      ASSERT_TRUE(n.check && n.boardCheck) << where;
      EXPECT_FALSE(n.boardReason.has_value());
      if (kind.sections % 2 == 0) {
        EXPECT_NEAR(n.check->reflection, 0.05, 1e-9) << where;
        EXPECT_NEAR(n.boardCheck->reflection, 0.05, 1e-3) << where;
      } else {
        EXPECT_GE(n.check->returnLossDb, 100) << where;
        EXPECT_GE(n.boardCheck->returnLossDb, 40) << where;
      }
      EXPECT_TRUE(n.warnings.empty());
      EXPECT_EQ(n.rippleBand.has_value(), kind.response == TransformerResponse::chebyshev);
      if (n.rippleBand) {
        EXPECT_EQ(n.rippleBand->ripple, 0.05);
        EXPECT_LT(n.rippleBand->lowGhz, 4);
        EXPECT_GT(n.rippleBand->highGhz, 4);
        EXPECT_NEAR(n.rippleBand->lowGhz + n.rippleBand->highGhz, 8, 1e-12);
        // The end line at Zb turns with frequency: over the band the whole
        // network reflects more than the transformer's ripple.
        EXPECT_GT(n.rippleBand->largestReflection, 0.05) << where;
        ASSERT_TRUE(n.rippleBand->largestReflectionOnBoard.has_value());
      }
    }
  }
}

// The reasons: a ripple no band has, an end with no resistance, and a line
// the board model cannot draw (a 1 ohm end line of a complex Za of 1 ohm's
// system impedance).
TEST(TransformerServed, GivesItsReasons) {
  const auto only = [](const ServedNetworks& served) {
    EXPECT_EQ(served.networks.size(), 1u);
    EXPECT_FALSE(served.recommended.has_value());
    EXPECT_TRUE(served.networks[0].network.elements.empty());
    EXPECT_FALSE(served.networks[0].check.has_value());
    return served.networks[0].reason.value_or("");
  };
  EXPECT_EQ(only(transformerNetworks(requestOf(50, 0, 100, 0),
                                     {TransformerResponse::chebyshev, 3, 0.4}, std::nullopt)),
            "ripple_not_below_ends");
  EXPECT_EQ(only(transformerNetworks(requestOf(50, 0, 0, 30), {TransformerResponse::binomial, 2},
                                     std::nullopt)),
            "end_without_resistance");
  const ServedNetworks undrawn =
      transformerNetworks(requestOf(1, 1, 50, 0), {TransformerResponse::binomial, 2}, 1.0);
  ASSERT_FALSE(undrawn.networks.empty());
  for (const ServedNetwork& n : undrawn.networks) {
    EXPECT_TRUE(n.check.has_value());
    EXPECT_FALSE(n.boardCheck.has_value());
    EXPECT_EQ(n.boardReason.value_or(""), "line_impedance_below_model");
    EXPECT_EQ(n.elementBoardReasons.back().value_or(""), "line_impedance_below_model");
    EXPECT_FALSE(n.network.elements.back().strip.has_value());
  }
}

}  // namespace
}  // namespace msmatch
