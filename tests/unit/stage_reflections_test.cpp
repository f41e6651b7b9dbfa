// A stage designed for chosen reflections and for noise, judged by the
// tests' own formulas: a potentially unstable transistor refuses a source
// reflection in its unstable region and designs a stable one with the
// transducer gain the textbook formula gives; the FET's input matched for
// noise, its network's lines taken as lossless, presents a source whose
// noise figure is NFmin.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <string>
#include <vector>

#include "json/json_writer.h"
#include "json_document.h"
#include "scripted_console.h"
#include "stage/stage_design.h"
#include "stage/stage_json.h"

namespace msmatch {
namespace {

using Complex = std::complex<double>;
using testing::JsonValue;

std::string fileOf(const char* name) { return std::string(MSMATCH_TOUCHSTONE_FILES) + "/" + name; }

Complex polarDegrees(double magnitude, double degrees) {
  return std::polar(magnitude, degrees * std::numbers::pi / 180);
}

Complex complexOf(const JsonValue& pair) {
  return {pair[std::size_t{0}].as<double>(), pair[std::size_t{1}].as<double>()};
}

StageRequest stageOf(const char* file, double frequencyGhz) {
  StageRequest request;
  request.files = {fileOf(file)};
  request.frequencyGhz = frequencyGhz;
  request.board = {2.55, 0.031, 0.0014};
  return request;
}

JsonValue jsonOf(const StageDesign& stage) {
  testing::CapturedBytes sink;
  JsonWriter out(sink);
  writeStageJson(out, stage);
  out.flush();
  return testing::parseJson(sink.text);
}

// unstable.s2p at 1.9 GHz, as its file gives it.
struct TwoPort {
  Complex s11, s21, s12, s22;
};
const TwoPort bipolar{polarDegrees(0.894, -60.6), polarDegrees(3.122, 123.6),
                      polarDegrees(0.02, 62.4), polarDegrees(0.781, -27.6)};

Complex gammaOut(const TwoPort& s, Complex source) {
  return s.s22 + s.s12 * s.s21 * source / (1.0 - s.s11 * source);
}

double transducerGain(const TwoPort& s, Complex source, Complex load) {
  const Complex denominator =
      (1.0 - s.s11 * source) * (1.0 - s.s22 * load) - s.s12 * s.s21 * source * load;
  return (1 - std::norm(source)) * std::norm(s.s21) * (1 - std::norm(load)) /
         std::norm(denominator);
}

// A source on the chart for which the transistor's output reflects more
// than it receives, found on a grid.
Complex unstableSource(const TwoPort& s) {
  for (double magnitude = 0.99; magnitude > 0.5; magnitude -= 0.01) {
    for (int degrees = -180; degrees < 180; degrees += 5) {
      const Complex source = polarDegrees(magnitude, degrees);
      if (std::abs(gammaOut(s, source)) > 1.001) return source;
    }
  }
  ADD_FAILURE() << "no unstable source on the grid";
  return 0;
}

TEST(StageReflections, AnUnstableSourceIsRefusedAStableOneDesigned) {
  const Complex bad = unstableSource(bipolar);
  StageRequest request = stageOf("unstable.s2p", 1.9);
  request.gammaSource = ChosenReflection{std::abs(bad), std::arg(bad) * 180 / std::numbers::pi};
  const OrRefusal<StageDesign> refused = designStage(request);
  ASSERT_TRUE(refused.refused());
  EXPECT_NE(refused.refusal().find("(unstable_source_reflection)"), std::string::npos)
      << refused.refusal();
  EXPECT_NE(refused.refusal().find("--force-unstable"), std::string::npos);

  // Forced, its conjugate load is off the chart: a load must be chosen too.
  request.forceUnstable = true;
  const OrRefusal<StageDesign> offTheChart = designStage(request);
  ASSERT_TRUE(offTheChart.refused());
  EXPECT_NE(offTheChart.refusal().find("(no_passive_conjugate)"), std::string::npos)
      << offTheChart.refusal();
  request.gammaLoad = ChosenReflection{0.3, 20};
  const OrRefusal<StageDesign> forced = designStage(request);
  ASSERT_FALSE(forced.refused()) << forced.refusal();
  ASSERT_EQ(forced.value().reflections->warnings.size(), 1u);
  EXPECT_TRUE(forced.value().reflections->warnings[0].starts_with("WARNING: "));

  // A stable choice: the load is then conj(Gamma_out), or chosen too.
  const Complex source = polarDegrees(0.5, -60);
  const Complex chosenLoad = polarDegrees(0.3, 20);
  for (const bool loadChosen : {false, true}) {
    StageRequest stable = stageOf("unstable.s2p", 1.9);
    stable.gammaSource = ChosenReflection{0.5, -60};
    if (loadChosen) stable.gammaLoad = ChosenReflection{0.3, 20};
    const OrRefusal<StageDesign> designed = designStage(stable);
    ASSERT_FALSE(designed.refused()) << designed.refusal();
    const Complex load = loadChosen ? chosenLoad : std::conj(gammaOut(bipolar, source));
    const JsonValue json = jsonOf(designed.value());
    const JsonValue& chosen = json["chosen_reflections"];
    const double expected = transducerGain(bipolar, source, load);
    EXPECT_NEAR(chosen["transducer_gain"].as<double>() / expected, 1, 1e-9) << loadChosen;
    EXPECT_TRUE(chosen["warnings"].items.empty());
    // The request lines name the conjugates of the impedances the
    // transistor is to see, as floats.
    const Complex zs = 50.0 * (1.0 + source) / (1.0 - source);
    const Complex zl = 50.0 * (1.0 + load) / (1.0 - load);
    const JsonValue& networks = json["networks"];
    const auto zbOf = [&](std::size_t i) {
      return complexOf(networks[i]["answer"]["request"]["zb_ohms"]);
    };
    EXPECT_LT(std::abs(zbOf(0) - std::conj(zs)) / std::abs(zs), 1e-6) << loadChosen;
    EXPECT_LT(std::abs(zbOf(1) - std::conj(zl)) / std::abs(zl), 1e-6) << loadChosen;
  }
}

// The impedance the network presents at its Zb end with its Za end on a
// resistance, each line and stub lossless: the elements are listed from
// the Zb end, so they are walked back from the Za end.
Complex presentedAtZb(const JsonValue& elements, double zaOhms) {
  Complex z = zaOhms;
  const Complex j{0, 1};
  for (auto e = elements.items.rbegin(); e != elements.items.rend(); ++e) {
    const double z0 = (*e)["impedance_ohms"].as<double>();
    const double t = 2 * std::numbers::pi * (*e)["length_wavelengths"].as<double>();
    if ((*e)["element"].text == "series_line") {
      z = z0 * (z + j * z0 * std::tan(t)) / (z0 + j * z * std::tan(t));
    } else {
      EXPECT_EQ((*e)["element"].text, "shunt_stub");
      const Complex y = (*e)["end"].text == "open" ? j * std::tan(t) / z0 : -j / (z0 * std::tan(t));
      z = 1.0 / (1.0 / z + y);
    }
  }
  return z;
}

TEST(StageReflections, TheNoiseMatchGivesTheMinimumNoiseFigure) {
  StageRequest request = stageOf("fet_ma.s2p", 4);
  request.inputMatch = InputMatch::noise;
  const OrRefusal<StageDesign> designed = designStage(request);
  ASSERT_FALSE(designed.refused()) << designed.refusal();
  const JsonValue json = jsonOf(designed.value());
  const JsonValue& answer = json["networks"][std::size_t{0}]["answer"];
  const JsonValue& network =
      answer["networks"][static_cast<std::size_t>(answer["recommended_network"].as<double>())];
  const Complex zs = presentedAtZb(network["elements"], 50);
  const Complex source = (zs - 50.0) / (zs + 50.0);
  // The file's noise parameters at 4 GHz.
  const double fmin = std::pow(10.0, 1.3 / 10);
  const Complex optimum = polarDegrees(0.52, 128);
  const double f = fmin + 4 * 0.19 * std::norm(source - optimum) /
                              ((1 - std::norm(source)) * std::norm(1.0 + optimum));
  EXPECT_NEAR(10 * std::log10(f), 1.3, 0.01);
  EXPECT_NEAR(json["chosen_reflections"]["noise_figure_db"].as<double>(), 1.3, 1e-12);

  // Two FETs: the first matched for noise, its output for its available
  // gain; the second conjugately matched. Friis with the tests' own
  // available gain and the second's figure at its conjugate source.
  StageRequest two = stageOf("fet_ma.s2p", 4);
  two.files.push_back(fileOf("fet_ma.s2p"));
  two.inputMatch = InputMatch::noise;
  const OrRefusal<StageDesign> cascade = designStage(two);
  ASSERT_FALSE(cascade.refused()) << cascade.refusal();
  const JsonValue twoJson = jsonOf(cascade.value());
  const TwoPort fet{polarDegrees(0.72, -116), polarDegrees(2.60, 76), polarDegrees(0.03, 57),
                    polarDegrees(0.73, -54)};
  const Complex out = gammaOut(fet, optimum);
  const double available = std::norm(fet.s21) * (1 - std::norm(optimum)) /
                           (std::norm(1.0 - fet.s11 * optimum) * (1 - std::norm(out)));
  const Complex second =
      complexOf(twoJson["transistors"][std::size_t{1}]["conjugate_match"]["gamma_source"]);
  const double f2 = fmin + 4 * 0.19 * std::norm(second - optimum) /
                               ((1 - std::norm(second)) * std::norm(1.0 + optimum));
  EXPECT_NEAR(twoJson["chosen_reflections"]["noise_figure_db"].as<double>(),
              10 * std::log10(fmin + (f2 - 1) / available), 1e-9);

  // A file without noise data refuses the noise match.
  StageRequest without = stageOf("fet_ri.s2p", 4);
  without.inputMatch = InputMatch::noise;
  const OrRefusal<StageDesign> refused = designStage(without);
  ASSERT_TRUE(refused.refused());
  EXPECT_EQ(refused.refusal(),
            fileOf("fet_ri.s2p") + ": no noise data, which --input-match noise needs");
}

}  // namespace
}  // namespace msmatch
