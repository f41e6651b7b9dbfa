// The stage over its band: its VSWR 1.5 and 1 dB gain bands against this
// test's own root finding (a fine scan out from f0 and a bisection of its
// own), and the Bode-Fano bound of each port against the closed forms, on
// the exact RC ports of rc_ports.s2p and on circuits made here.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "amplifier/bode_fano.h"
#include "stage/stage_amplifier.h"
#include "stage/stage_design.h"

namespace msmatch {
namespace {

using amplifier::Complex;

std::string fileOf(const char* name) { return std::string(MSMATCH_TOUCHSTONE_FILES) + "/" + name; }

StageDesign designed(std::vector<std::string> files, double ghz, StageBoard board) {
  StageRequest request;
  for (std::string& f : files) request.files.push_back(fileOf(f.c_str()));
  request.frequencyGhz = ghz;
  request.board = board;
  const OrRefusal<StageDesign> outcome = designStage(request);
  EXPECT_FALSE(outcome.refused()) << outcome.refusal();
  return outcome.value();
}

// The edge where holds turns false, stepping from f0 by step until low or
// high, then halving 60 times; f0 when it never turns.
double ownEdge(const std::function<bool(double)>& holds, double f0, double step, double end) {
  double inside = f0;
  for (double f = f0 + step; step > 0 ? f <= end : f >= end; f += step) {
    if (!holds(f)) {
      double outside = f;
      for (int i = 0; i < 60; ++i) {
        const double middle = (inside + outside) / 2;
        (holds(middle) ? inside : outside) = middle;
      }
      return inside;
    }
    inside = f;
  }
  return end;
}

struct BandCase {
  const char* name;
  std::vector<std::string> files;
  double ghz;
  StageBoard board;
};

TEST(StageAmplifier, BandsAgreeWithOwnRootFindingWithinAMillionthOfF0) {
  const BandCase cases[] = {
      {"fet", {"fet_ma.s2p"}, 4, {2.55, 0.031, 0.0014}},
      {"bjt", {"bjt_wide.s2p"}, 2.4, {4.4, 0.062, 0.0014}},
      {"two stages", {"fet_ma.s2p", "bjt_wide.s2p"}, 4, {2.55, 0.031, 0.0014}},
  };
  for (const BandCase& c : cases) {
    SCOPED_TRACE(c.name);
    const StageDesign stage = designed(c.files, c.ghz, c.board);
    ASSERT_TRUE(stage.amplifier.amplifier) << stage.amplifier.message;
    const StageAmplifier& a = *stage.amplifier.amplifier;
    const std::optional<AmplifierCascade> cascade =
        AmplifierCascade::of(stage.request, stage.transistors, stage.networks);
    ASSERT_TRUE(cascade);
    const double f0 = c.ghz;
    const double gain0 = 10 * std::log10(std::norm(cascade->at(f0).s21));
    EXPECT_NEAR(a.gainAtCentreDb, gain0, 1e-12);
    const std::function<bool(double)> input = [&](double f) {
      return std::abs(cascade->at(f).s11) <= 0.2;
    };
    const std::function<bool(double)> output = [&](double f) {
      return std::abs(cascade->at(f).s22) <= 0.2;
    };
    const std::function<bool(double)> gain = [&](double f) {
      return std::abs(10 * std::log10(std::norm(cascade->at(f).s21)) - gain0) <= 1;
    };
    const std::pair<const std::optional<amplifier::ResponseBand>&, std::function<bool(double)>>
        bands[] = {{a.inputBand, input}, {a.outputBand, output}, {a.gainBand, gain}};
    for (const auto& [band, holds] : bands) {
      ASSERT_TRUE(band);
      const double step = 1e-4 * f0;
      EXPECT_NEAR(band->lowGhz, ownEdge(holds, f0, -step, cascade->lowGhz()), 1e-6 * f0);
      EXPECT_NEAR(band->highGhz, ownEdge(holds, f0, step, cascade->highGhz()), 1e-6 * f0);
      EXPECT_FALSE(band->lowAtDataEnd);
      EXPECT_FALSE(band->highAtDataEnd);
    }
  }
}

// A response that holds to the end of the data has its edge there, and
// says so; one that fails at f0 has no band.
TEST(StageAmplifier, ABandStopsAtTheEndOfTheData) {
  const std::vector<double> grid{1, 1.5, 2, 2.5, 3};
  const std::optional<amplifier::ResponseBand> upward =
      amplifier::responseBand([](double f) { return f - 1.75; }, 2, grid);
  ASSERT_TRUE(upward);
  EXPECT_NEAR(upward->lowGhz, 1.75, 1e-9);
  EXPECT_EQ(upward->highGhz, 3);
  EXPECT_TRUE(upward->highAtDataEnd);
  EXPECT_FALSE(upward->lowAtDataEnd);
  EXPECT_FALSE(amplifier::responseBand([](double f) { return f - 2.25; }, 2, grid));
}

constexpr double ln5 = 1.6094379124341003;  // ln(1 / 0.2)

double seriesBoundGhz(double f0Ghz, double timeSeconds) {
  const double w0 = 2 * std::numbers::pi * f0Ghz * 1e9;
  return w0 * w0 * std::numbers::pi * timeSeconds / ln5 / (2 * std::numbers::pi) / 1e9;
}

// Each circuit fitted from its own impedance: itself, no error, and the
// bound of its closed form.
TEST(StageAmplifier, BodeFanoBoundsOfExactCircuitsAreTheClosedForms) {
  using amplifier::PortCircuit;
  struct Case {
    PortCircuit circuit;
    double r;
    double x;
    double boundGhz;
  };
  const double f0 = 2;
  const Case cases[] = {
      {PortCircuit::parallelRC, 200, 1e-12, 1 / (2 * 200 * 1e-12 * ln5) / 1e9},
      {PortCircuit::seriesRC, 10, 2e-12, seriesBoundGhz(f0, 10 * 2e-12)},
      {PortCircuit::seriesRL, 20, 3e-9, 20 / (2 * 3e-9 * ln5) / 1e9},
      {PortCircuit::parallelRL, 300, 4e-9, seriesBoundGhz(f0, 4e-9 / 300)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(amplifier::circuitWord(c.circuit)));
    std::vector<amplifier::PortImpedanceAt> near;
    for (const double f : {1.8, 1.9, 2.1, 2.2}) {
      near.push_back({f, amplifier::circuitImpedance(c.circuit, c.r, c.x, f)});
    }
    const std::optional<amplifier::BodeFanoBound> bound = amplifier::bodeFanoBound(
        f0, amplifier::circuitImpedance(c.circuit, c.r, c.x, f0), near, 0.2);
    ASSERT_TRUE(bound);
    EXPECT_EQ(bound->circuit, c.circuit);
    EXPECT_NEAR(bound->resistanceOhms, c.r, 1e-12 * c.r);
    EXPECT_NEAR(bound->reactivePart, c.x, 1e-12 * c.x);
    EXPECT_LT(bound->fitError, 1e-12);
    EXPECT_NEAR(bound->widestBandGhz, c.boundGhz, 1e-12 * c.boundGhz);
  }
  EXPECT_FALSE(amplifier::bodeFanoBound(f0, Complex{50, 0}, {}, 0.2));
}

// rc_ports.s2p: the input exactly a parallel 200 ohm and 1 pF, the output
// a series 10 ohm and 2 pF. The stage's bound is their closed form, and
// neither the amplifier's band at a port nor its lossless network's own
// band on the board exceeds it.
TEST(StageAmplifier, RcPortsHaveTheClosedFormBoundAndNoBandAboveIt) {
  const StageDesign stage = designed({"rc_ports.s2p"}, 2, {2.55, 0.031, 0.0014});
  ASSERT_TRUE(stage.amplifier.amplifier) << stage.amplifier.message;
  const std::vector<PortLimit>& limits = stage.amplifier.amplifier->limits;
  ASSERT_EQ(limits.size(), 2u);
  const double expected[] = {1 / (2 * 200 * 1e-12 * ln5) / 1e9, seriesBoundGhz(2, 10 * 2e-12)};
  const amplifier::PortCircuit circuits[] = {amplifier::PortCircuit::parallelRC,
                                             amplifier::PortCircuit::seriesRC};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(limits[i].port);
    ASSERT_TRUE(limits[i].bound);
    EXPECT_EQ(limits[i].bound->circuit, circuits[i]);
    EXPECT_LT(limits[i].bound->fitError, 1e-12);
    EXPECT_NEAR(limits[i].bound->widestBandGhz, expected[i], 1e-9 * expected[i]);
    ASSERT_TRUE(limits[i].designedBandGhz && limits[i].boundFraction);
    EXPECT_LE(*limits[i].designedBandGhz, limits[i].bound->widestBandGhz);
    EXPECT_GT(*limits[i].boundFraction, 0);
    EXPECT_LE(*limits[i].boundFraction, 1);
    // The network's own band, as its check on the board found it.
    const ServedRequest& served = stage.networks[static_cast<std::size_t>(i)].served;
    ASSERT_NE(served.noMatch(), nullptr);
    const StubAssessment& stub = served.noMatch()->stub;
    const stub::StubOnBoard& laid = stub.solutionsOnBoard.at(stub.design.recommended);
    ASSERT_TRUE(laid.check && laid.check->band);
    EXPECT_LE(laid.check->band->highGhz - laid.check->band->lowGhz, limits[i].bound->widestBandGhz);
  }
}

}  // namespace
}  // namespace msmatch
