#include "stage/stage_reflections.h"

#include <charconv>
#include <cmath>
#include <complex>
#include <numbers>

#include "amplifier/conjugate_match.h"
#include "amplifier/reflection_gains.h"
#include "console/number_chars.h"

namespace msmatch {
namespace {

using amplifier::Complex;

std::string figure(double value) {
  if (value == 0) value = 0;
  return std::string(NumberChars(value, std::chars_format::general, 6).view());
}

Complex reflectionOf(const ChosenReflection& chosen) {
  return std::polar(chosen.magnitude, chosen.degrees * std::numbers::pi / 180);
}

std::string polar(Complex value) {
  return figure(std::abs(value)) + " at " + figure(std::arg(value) * 180 / std::numbers::pi) +
         " deg";
}

// The source and load reflections of one transistor, before stability is
// judged; a refusal when it has no conjugate match to fall back on.
struct Plan {
  std::optional<Complex> source;  // given: chosen or for noise
  std::optional<Complex> load;
};

OrRefusal<TransistorReflections> reflectionsOf(const StageTransistor& t, Plan plan) {
  const amplifier::SParameters& s = t.figures.s;
  TransistorReflections r{};
  if (plan.source) {
    r.gammaSource = *plan.source;
    r.gammaLoad = plan.load ? *plan.load : std::conj(amplifier::outputReflection(s, *plan.source));
  } else if (plan.load) {
    r.gammaLoad = *plan.load;
    r.gammaSource = std::conj(amplifier::inputReflection(s, *plan.load));
  } else if (t.figures.match) {
    r.gammaSource = t.figures.match->gammaSource;
    r.gammaLoad = t.figures.match->gammaLoad;
  } else {
    return Refusal{t.file +
                   ": no simultaneous conjugate match to take the reflections from; choose them "
                   "with --gamma-source or --gamma-load (no_conjugate_match)"};
  }
  r.impedances = {std::conj(amplifier::impedanceOf(r.gammaSource, t.figures.references.port1Ohms)),
                  std::conj(amplifier::impedanceOf(r.gammaLoad, t.figures.references.port2Ohms))};
  r.stable = amplifier::stableSource(s, r.gammaSource) && amplifier::stableLoad(s, r.gammaLoad);
  return r;
}

// An unstable port's conjugate lies off the chart: no passive network
// presents it.
std::optional<Refusal> passiveRefusal(const StageTransistor& t, const Plan& plan,
                                      const TransistorReflections& r) {
  if (std::abs(r.gammaSource) < 1 && std::abs(r.gammaLoad) < 1) return std::nullopt;
  const bool load = plan.source.has_value();
  return Refusal{t.file + ": the " + (load ? "load" : "source") + " conjugate to " +
                 (load ? "|Gamma_out| " : "|Gamma_in| ") +
                 figure(std::abs(load ? r.gammaLoad : r.gammaSource)) +
                 " is no passive one; choose it with " +
                 (load ? "--gamma-load" : "--gamma-source") + " (no_passive_conjugate)"};
}

// Why the transistor is unstable with its reflections: "Gamma_S 0.9 at 60
// deg gives |Gamma_out| 1.21 (unstable_source_reflection)".
std::string instability(const StageTransistor& t, const TransistorReflections& r) {
  const amplifier::SParameters& s = t.figures.s;
  if (!amplifier::stableSource(s, r.gammaSource)) {
    return "Gamma_S " + polar(r.gammaSource) + " gives |Gamma_out| " +
           figure(std::abs(amplifier::outputReflection(s, r.gammaSource))) +
           ", in the source plane's unstable region (unstable_source_reflection)";
  }
  return "Gamma_L " + polar(r.gammaLoad) + " gives |Gamma_in| " +
         figure(std::abs(amplifier::inputReflection(s, r.gammaLoad))) +
         ", in the load plane's unstable region (unstable_load_reflection)";
}

}  // namespace

bool choosesReflections(const StageRequest& request) {
  return request.gammaSource || request.gammaLoad || request.inputMatch == InputMatch::noise;
}

OrRefusal<StageReflections> stageReflections(const StageRequest& request,
                                             const std::vector<StageTransistor>& transistors) {
  const StageTransistor& first = transistors.front();
  std::optional<Complex> source;
  if (request.inputMatch == InputMatch::noise) {
    if (!first.noise) return Refusal{first.noiseRefusal + ", which --input-match noise needs"};
    source = first.noise->optimumReflection;
  } else if (request.gammaSource) {
    source = reflectionOf(*request.gammaSource);
  }
  const std::optional<Complex> load =
      request.gammaLoad ? std::optional<Complex>(reflectionOf(*request.gammaLoad)) : std::nullopt;
  StageReflections stage;
  const bool one = transistors.size() == 1;
  std::vector<Plan> plans = one ? std::vector<Plan>{{source, load}}
                                : std::vector<Plan>{{source, std::nullopt}, {std::nullopt, load}};
  for (std::size_t i = 0; i < transistors.size(); ++i) {
    OrRefusal<TransistorReflections> r = reflectionsOf(transistors[i], plans[i]);
    if (r.refused()) return Refusal{r.refusal()};
    if (!r.value().stable) {
      const std::string why = transistors[i].file + ": " + instability(transistors[i], r.value());
      if (!request.forceUnstable) return Refusal{why + "; --force-unstable designs it anyway"};
      stage.warnings.push_back("WARNING: " + why + ": designed as --force-unstable asks");
    }
    if (std::optional<Refusal> refused = passiveRefusal(transistors[i], plans[i], r.value()))
      return *std::move(refused);
    stage.transistors.push_back(r.value());
  }
  const TransistorReflections& a = stage.transistors.front();
  const amplifier::SParameters& s1 = first.figures.s;
  if (one) {
    stage.transducerGain = amplifier::transducerGain(s1, a.gammaSource, a.gammaLoad);
  } else {
    // The first's output is matched for its available power, which the
    // lossless interstage network hands on to the second.
    const TransistorReflections& b = stage.transistors.back();
    stage.transducerGain =
        amplifier::availableGain(s1, a.gammaSource) *
        amplifier::transducerGain(transistors.back().figures.s, b.gammaSource, b.gammaLoad);
  }
  stage.transducerGainDb = amplifier::decibels(stage.transducerGain);
  if (first.noise) {
    const double firstDb = amplifier::noiseFigureDb(*first.noise, a.gammaSource);
    stage.noiseFigureDb = firstDb;
    if (!one) {
      const StageTransistor& second = transistors.back();
      if (second.noise) {
        stage.noiseFigureDb = amplifier::cascadeNoiseFigureDb(
            firstDb, amplifier::availableGain(s1, a.gammaSource),
            amplifier::noiseFigureDb(*second.noise, stage.transistors.back().gammaSource));
      } else {
        stage.secondWithoutNoise = true;
      }
    }
  }
  return stage;
}

}  // namespace msmatch
