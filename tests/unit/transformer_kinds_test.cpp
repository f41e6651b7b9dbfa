// The transformers as rows of the network kinds: their items in --networks
// and in "all", and a seeded sweep of engineering requests served with
// them, whose --json networks present conj(Za) at the design frequency (an
// even-N Chebyshev its ripple), return 40 dB on the board where the ideal
// network is exact and state the Chebyshev's ripple band.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "json/json_writer.h"
#include "json/request_json.h"
#include "json_document.h"
#include "request_sweep.h"
#include "scripted_console.h"
#include "serve/network_kinds.h"
#include "serve/request_service.h"

namespace msmatch {
namespace {

using testing::JsonValue;
using Complex = std::complex<double>;

TEST(TransformerKinds, AreItemsOfTheListAndOfAll) {
  const OrRefusal<NetworkList> all = parseNetworkList("all");
  ASSERT_FALSE(all.refused());
  std::vector<std::string> items;
  for (const KindChoice& choice : all.value().kinds) {
    std::string item(choice.row->word);
    for (const double value : choice.parameters.values)
      item.append(":").append(std::to_string(value));
    items.push_back(item);
  }
  // all: section,single_stub,double_stub,binomial:3,chebyshev:3:0.05,lumped.
  const std::vector<std::string> expected{"section",
                                          "single_stub",
                                          "double_stub",
                                          "binomial:3.000000:0.000000",
                                          "chebyshev:3.000000:0.050000",
                                          "lumped"};
  EXPECT_EQ(items, expected);
  EXPECT_FALSE(all.value().outcomesOwn);

  EXPECT_FALSE(parseNetworkList("binomial:3,binomial:5,chebyshev:2:vswr1.2").refused());
  const struct {
    const char* text;
    const char* refusal;
  } refused[] = {
      {"binomial", "'binomial': binomial takes a number of sections from 1 to 7"},
      {"binomial:8", "'binomial:8': binomial takes a number of sections from 1 to 7"},
      {"binomial:3:0.05", "'binomial:3:0.05': binomial takes one parameter, N"},
      {"chebyshev:3", "'chebyshev:3': chebyshev takes two parameters, N:RIPPLE"},
      {"chebyshev:3:vswr0.9", "'chebyshev:3:vswr0.9': chebyshev takes a ripple VSWR above 1"},
      {"chebyshev:3:1.5",
       "'chebyshev:3:1.5': chebyshev takes a ripple above 0 and below 1, or as vswr and a ratio "
       "above 1"},
      {"binomial:3,section,binomial:3", "'binomial:3': given twice"},
      // The same ripple spelt twice is the same kind.
      {"chebyshev:3:0.2,chebyshev:3:vswr1.5", "'chebyshev:3:vswr1.5': given twice"},
  };
  for (const auto& c : refused) {
    const OrRefusal<NetworkList> list = parseNetworkList(c.text);
    ASSERT_TRUE(list.refused()) << c.text;
    std::string message("msmatch: --networks ");
    message.append(c.refusal).append("; see 'msmatch --help'");
    EXPECT_EQ(list.refusal(), message);
  }
}

std::string jsonOf(const ServedRequest& served) {
  testing::CapturedBytes sink;
  JsonWriter out(sink);
  writeServedRequest(out, served);
  out.flush();
  return sink.text;
}

Complex complexOf(const JsonValue& pair) {
  return {pair[std::size_t{0}].as<double>(), pair[std::size_t{1}].as<double>()};
}

// Engineering requests of the sweep (designs and no matches), each served
// with two transformers of a random N and ripple.
TEST(TransformerKinds, PresentConjZaThroughTheServiceOverASeededSweep) {
  std::mt19937_64 random(30);
  int networks = 0;
  int onBoard = 0;
  std::uint64_t index = 0;
  for (int i = 0; i < 2000; ++index) {
    sweep::RequestKind kind{};
    const DesignRequest drawn = sweep::sweepRequest(27, index, &kind);
    if (kind != sweep::RequestKind::realisticBoard && kind != sweep::RequestKind::resistivePair) {
      continue;
    }
    ++i;
    const int n = 1 + static_cast<int>(random() % 7);
    const double ripple = std::uniform_real_distribution<double>(0.001, 0.2)(random);
    std::string list("binomial:");
    list.append(std::to_string(n)).append(",chebyshev:").append(std::to_string(n));
    list.append(":").append(std::to_string(ripple));
    ServiceOptions options;
    options.networks = parseNetworkList(list).value();
    const std::string line = sweep::requestLine(drawn);
    testing::TextBytes bytes(line + "\n");
    RequestService service(bytes, options);
    ServedRequest s;
    ASSERT_TRUE(service.serveNext(s));
    if (s.networks() == nullptr) continue;
    const JsonValue answer = testing::parseJson(jsonOf(s));
    const Complex za{s.request.zaReal, s.request.zaImag};
    const double listedRipple = std::stod(std::to_string(ripple));
    for (const JsonValue& network : answer["networks"].items) {
      const std::string& word = network["kind"].text;
      ASSERT_TRUE(word == "binomial" || word == "chebyshev") << line;
      const bool chebyshev = word == "chebyshev";
      const auto where = ::testing::Message() << line << " " << list << " " << word;
      EXPECT_EQ(network.has("ripple_band"), chebyshev && !network["check"].isNull()) << where;
      if (network["check"].isNull()) {
        EXPECT_FALSE(network["reason"].isNull()) << where;
        continue;
      }
      ++networks;
      for (const JsonValue& e : network["elements"].items) {
        EXPECT_EQ(e["element"].text, "series_line") << where;
      }
      const double reflection = network["check"]["reflection_magnitude"].as<double>();
      const bool exact = !chebyshev || n % 2 == 1;
      if (exact) {
        const Complex zin = complexOf(network["check"]["input_impedance_ohms"]);
        EXPECT_LT(std::abs(zin - std::conj(za)), 1e-9 * std::abs(za)) << where;
      } else {
        EXPECT_NEAR(reflection, listedRipple, 1e-9 * listedRipple) << where;
      }
      if (chebyshev) {
        const JsonValue& band = network["ripple_band"];
        EXPECT_EQ(band["ripple"].as<double>(), listedRipple) << where;
        EXPECT_LT(band["low_ghz"].as<double>(), s.request.freqGhz) << where;
        EXPECT_GT(band["high_ghz"].as<double>(), s.request.freqGhz) << where;
        EXPECT_EQ(band["largest_reflection_on_board"].isNull(), network["board_check"].isNull());
      }
      if (network["board_check"].isNull()) {
        EXPECT_FALSE(network["board_reason"].isNull()) << where;
        continue;
      }
      ++onBoard;
      const double boardReturnLoss = network["board_check"]["return_loss_db"].as<double>();
      if (exact) {
        EXPECT_GE(boardReturnLoss, 40) << where;
      }
      const bool warned = !network["warnings"].items.empty();
      EXPECT_EQ(warned, boardReturnLoss < 20) << where;
    }
  }
  EXPECT_GT(networks, 3000);
  EXPECT_GT(onBoard, networks / 2);
}

}  // namespace
}  // namespace msmatch
