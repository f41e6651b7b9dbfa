// The double stub and the L section as served networks: the forbidden
// load's reason and figures before the remedy's networks, each laid out to
// 40 dB on the board; the stub choice keeping only its ends in every stub
// kind; and the DC words on exactly the networks that ground a
// transistor's end or block DC.

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "assessment/stub_assessment.h"
#include "network/dc_path.h"
#include "serve/dc_path_words.h"
#include "serve/double_stub_networks.h"
#include "serve/lumped_networks.h"
#include "serve/served_networks.h"

namespace msmatch {
namespace {

DesignRequest requestOf(float type, float zaReal, float zaImag, float zbReal, float zbImag) {
  return {type, zaReal, zaImag, zbReal, zbImag, 4, 2.55f, 0.031f, 0.0014f};
}

double presentedError(const ServedNetwork& n) {
  return std::abs(n.check->inputImpedance - std::conj(n.network.za)) / std::abs(n.network.za);
}

std::vector<network::StubEnd> stubEnds(const ServedNetwork& n) {
  std::vector<network::StubEnd> ends;
  for (const network::Element& e : n.network.elements) {
    if (e.kind == network::ElementKind::shuntStub) ends.push_back(e.end);
  }
  return ends;
}

bool hasWord(const ServedNetwork& n, std::string_view word) {
  return std::ranges::find(n.warnings, word) != n.warnings.end();
}

// Za = 50 ohm, Zb = 20 ohm: forbidden at an eighth of a wave (0.05 S above
// 0.04 S). The reason comes first with the region's figures, then the
// eight solutions, each with its series line, on the board to 40 dB.
TEST(DoubleStubNetworks, AForbiddenLoadIsNamedThenRemedied) {
  const ServedNetworks served =
      doubleStubNetworks(requestOf(1, 50, 0, 20, 0), {std::nullopt, 0.125, stub::StubChoice::any});
  ASSERT_EQ(served.networks.size(), 9u);
  const ServedNetwork& named = served.networks[0];
  EXPECT_EQ(named.network.kind, "double_stub");
  EXPECT_EQ(named.reason, forbiddenRegionWord);
  EXPECT_TRUE(named.network.elements.empty());
  ASSERT_EQ(named.figureGroups.size(), 1u);
  ASSERT_EQ(named.figureGroups[0].figures.size(), 2u);
  EXPECT_NEAR(named.figureGroups[0].figures[0].value, 0.04, 1e-12);
  EXPECT_NEAR(named.figureGroups[0].figures[1].value, 0.05, 1e-12);
  ASSERT_TRUE(served.recommended.has_value());
  EXPECT_GE(*served.recommended, 1u);
  for (std::size_t i = 1; i < served.networks.size(); ++i) {
    const ServedNetwork& n = served.networks[i];
    ASSERT_EQ(n.network.elements.size(), 4u) << i;
    EXPECT_GT(n.network.elements[0].electricalLengthRad, 0) << i;
    EXPECT_LE(presentedError(n), 1e-9) << i;
    ASSERT_TRUE(n.boardCheck.has_value()) << i;
    EXPECT_GE(n.boardCheck->returnLossDb, 40) << i;
  }
}

// Each choice keeps the solutions whose stubs are all of its end, in the
// single stub (through its assessment) and the double stub alike.
TEST(StubChoice, EveryStubKindKeepsOnlyTheChosenEnds) {
  const DesignRequest request = requestOf(1, 50, 0, 12, -30);
  for (const auto choice : {stub::StubChoice::open, stub::StubChoice::shorted}) {
    const network::StubEnd kept =
        choice == stub::StubChoice::open ? network::StubEnd::open : network::StubEnd::shorted;
    const ServedNetworks single =
        stubNetworks(assessStub(request, std::nullopt, {.choice = choice}));
    const ServedNetworks twin = doubleStubNetworks(request, {std::nullopt, 0.125, choice});
    ASSERT_EQ(single.networks.size(), 2u);
    ASSERT_EQ(twin.networks.size(), 2u);
    for (const ServedNetworks* served : {&single, &twin}) {
      for (const ServedNetwork& n : served->networks) {
        for (network::StubEnd end : stubEnds(n)) EXPECT_EQ(end, kept);
        EXPECT_LE(presentedError(n), 1e-9);
      }
    }
  }
  EXPECT_EQ(stubNetworks(assessStub(request, std::nullopt)).networks.size(), 4u);
  EXPECT_EQ(
      doubleStubNetworks(request, {std::nullopt, 0.125, stub::StubChoice::any}).networks.size(),
      8u);
}

// The words follow the elements and the transistor's end: in an input or
// output network the Zb end, in an interstage network both.
TEST(DcPathWords, OnTheNetworksThatGroundOrBlock) {
  for (const float type : {1.0f, 2.0f, 3.0f}) {
    const DesignRequest request = requestOf(type, 10, 15, 50, 0);
    const NetworkKind kind = networkKindOf(request);
    std::vector<ServedNetworks> all = {
        stubNetworks(assessStub(request, std::nullopt)),
        doubleStubNetworks(request, {std::nullopt, 0.125, stub::StubChoice::any}),
        lumpedNetworks(request)};
    int grounded = 0;
    int blocked = 0;
    for (ServedNetworks& served : all) {
      addDcWords(served, kind);
      for (const ServedNetwork& n : served.networks) {
        const network::DcPaths paths = network::dcPaths(n.network.elements, transistorEndsOf(kind));
        EXPECT_EQ(hasWord(n, dcPathToGroundWord), paths.toGround);
        EXPECT_EQ(hasDcPathToGround(n), paths.toGround);
        EXPECT_EQ(hasWord(n, dcBlockedWord), paths.blocked);
        const bool shortStub = std::ranges::count(stubEnds(n), network::StubEnd::shorted) > 0;
        // Stub networks have no series capacitor: a short stub grounds.
        if (n.network.kind != "lumped") {
          EXPECT_EQ(paths.toGround, shortStub);
        }
        grounded += paths.toGround;
        blocked += paths.blocked;
      }
    }
    EXPECT_GT(grounded, 0);
    EXPECT_GT(blocked, 0);
  }
  // The L section of 50 ohm (Zb) to 10 + j15: the shunt inductor next to
  // the transistor grounds it behind the series capacitor toward Za; seen
  // from an interstage network's Za end too, the capacitor is in the way.
  ServedNetworks input = lumpedNetworks(requestOf(1, 10, 15, 50, 0));
  addDcWords(input, NetworkKind::input);
  ASSERT_EQ(input.networks.size(), 2u);
  EXPECT_FALSE(hasWord(input.networks[0], dcPathToGroundWord));
  EXPECT_TRUE(hasWord(input.networks[1], dcPathToGroundWord));
  EXPECT_TRUE(hasWord(input.networks[1], dcBlockedWord));
  // Turned round (Zb = 10 + j15): a series capacitor next to Zb and a shunt
  // inductor at Za, which grounds only the interstage network's second
  // transistor.
  for (const auto& [kind, grounds] :
       {std::pair{NetworkKind::output, false}, std::pair{NetworkKind::interstage, true}}) {
    ServedNetworks turned = lumpedNetworks(requestOf(2, 50, 0, 10, 15));
    addDcWords(turned, kind);
    const auto blocking = std::ranges::find_if(turned.networks, [](const ServedNetwork& n) {
      return n.network.elements.size() == 2 &&
             n.network.elements[0].kind == network::ElementKind::seriesCapacitor;
    });
    ASSERT_NE(blocking, turned.networks.end());
    EXPECT_EQ(blocking->network.elements[1].kind, network::ElementKind::shuntInductor);
    EXPECT_EQ(hasWord(*blocking, dcPathToGroundWord), grounds);
    EXPECT_TRUE(hasWord(*blocking, dcBlockedWord));
  }
}

TEST(LumpedNetworks, IdealPartsAndTheirReasons) {
  const ServedNetworks served = lumpedNetworks(requestOf(1, 10, 15, 50, 0));
  ASSERT_EQ(served.networks.size(), 2u);
  for (const ServedNetwork& n : served.networks) {
    EXPECT_LE(presentedError(n), 1e-12);
    ASSERT_TRUE(n.boardCheck.has_value());
    EXPECT_EQ(n.boardCheck->returnLossDb, n.check->returnLossDb);
    ASSERT_EQ(n.figureGroups.size(), 1u);
    EXPECT_NEAR(n.figureGroups[0].figures[0].value, 2, 1e-12);
  }
  DesignRequest still = requestOf(1, 10, 15, 50, 0);
  still.freqGhz = 0;
  const ServedNetworks none = lumpedNetworks(still);
  ASSERT_EQ(none.networks.size(), 1u);
  EXPECT_EQ(none.networks[0].reason, frequencyNotPositiveWord);
  EXPECT_EQ(lumpedNetworks(requestOf(1, 10, 15, -50, 0)).networks[0].reason, "end_not_passive");
}

}  // namespace
}  // namespace msmatch
