#include "stage/stage_amplifier.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "amplifier/conjugate_match.h"
#include "amplifier/renormalisation.h"
#include "network/evaluator.h"
#include "network_files/network_files.h"
#include "numeric/invariant.h"
#include "serve/outcome_words.h"
#include "touchstone/interpolation.h"

namespace msmatch {

using amplifier::Complex;
using amplifier::PortResistances;
using amplifier::SParameters;

struct AmplifierCascade::Parts {
  PortResistances terminations;  // the source's and the load's
  std::vector<const StageTransistor*> transistors;
  network::Evaluator input;
  network::Evaluator output;
  std::optional<network::Evaluator> interstage;
};

namespace {

constexpr PortResistances joint{networkFileReferenceOhms, networkFileReferenceOhms};

SParameters parametersOf(const touchstone::TwoPortPoint& p) { return {p.s11, p.s21, p.s12, p.s22}; }

// The file's parameters at the frequency, against its own references.
SParameters fileParametersAt(const StageTransistor& t, double frequencyGhz) {
  const OrRefusal<touchstone::TwoPortPoint> at = touchstone::parametersAt(t.data, frequencyGhz);
  MSMATCH_ASSERT(!at.refused());
  return parametersOf(at.value());
}

PortResistances fileReferencesOf(const StageTransistor& t) {
  return {t.data.referenceOhms[0], t.data.referenceOhms[1]};
}

// Every frequency of the files within [low, high] and the sweep's within it.
std::vector<std::pair<double, bool>> amplifierFrequencies(
    const StageRequest& request, const std::vector<StageTransistor>& transistors, double low,
    double high) {
  std::vector<std::pair<double, bool>> frequencies;
  for (const StageTransistor& t : transistors) {
    for (const touchstone::TwoPortPoint& p : t.data.points) {
      if (p.frequencyGhz >= low && p.frequencyGhz <= high)
        frequencies.emplace_back(p.frequencyGhz, true);
    }
  }
  for (const double f : networkFileFrequencies(static_cast<float>(request.frequencyGhz))) {
    if (f >= low && f <= high) frequencies.emplace_back(f, false);
  }
  // A file's frequency first among equals, so that it keeps its mark.
  std::sort(frequencies.begin(), frequencies.end(), [](const auto& a, const auto& b) {
    return a.first < b.first || (a.first == b.first && a.second && !b.second);
  });
  frequencies.erase(std::unique(frequencies.begin(), frequencies.end(),
                                [](const auto& a, const auto& b) { return a.first == b.first; }),
                    frequencies.end());
  return frequencies;
}

const StageNetwork* networkOf(const std::vector<StageNetwork>& networks, NetworkKind kind) {
  for (const StageNetwork& n : networks) {
    if (n.network == kind) return &n;
  }
  return nullptr;
}

std::optional<network::Evaluator> evaluatorOf(const StageNetwork* network, FiledNetwork etched) {
  if (network == nullptr || !network->requestLine) return std::nullopt;
  const std::optional<LaidOutNetwork> laid = laidOutNetwork(network->served, etched);
  if (!laid) return std::nullopt;
  return network::Evaluator::onBoard(laid->network, laid->board);
}

// The transistor's impedance at a port with the other port terminated as
// the match at f0 terminates it, against its terminations.
Complex portImpedance(const SParameters& s, const amplifier::ConjugateMatch& match,
                      PortResistances references, bool input) {
  const Complex loop = s.s12 * s.s21;
  const Complex gamma = input
                            ? s.s11 + loop * match.gammaLoad / (1.0 - s.s22 * match.gammaLoad)
                            : s.s22 + loop * match.gammaSource / (1.0 - s.s11 * match.gammaSource);
  return amplifier::impedanceOf(gamma, input ? references.port1Ohms : references.port2Ohms);
}

// The file's points within 10 % of f0 (f0 itself aside), or the nearest on
// each side when there are none there.
std::vector<double> pointsNear(const StageTransistor& t, double f0) {
  std::vector<double> near;
  const touchstone::TwoPortPoint* below = nullptr;
  const touchstone::TwoPortPoint* above = nullptr;
  for (const touchstone::TwoPortPoint& p : t.data.points) {
    const double f = p.frequencyGhz;
    if (f == f0) continue;
    if (std::abs(f - f0) <= 0.1 * f0) near.push_back(f);
    if (f < f0) below = &p;
    if (f > f0 && above == nullptr) above = &p;
  }
  if (!near.empty()) return near;
  if (below != nullptr) near.push_back(below->frequencyGhz);
  if (above != nullptr) near.push_back(above->frequencyGhz);
  return near;
}

PortLimit portLimit(const StageTransistor& t, int number, bool input, double f0) {
  const amplifier::TransistorFigures& f = t.figures;
  PortLimit limit{number, input ? "input" : "output", {}, std::nullopt, std::nullopt, std::nullopt};
  if (!f.match) return limit;
  limit.impedanceOhms = input ? f.impedances->input : f.impedances->output;
  std::vector<amplifier::PortImpedanceAt> near;
  for (const double frequency : pointsNear(t, f0)) {
    const SParameters s =
        amplifier::renormalised(fileParametersAt(t, frequency), fileReferencesOf(t), f.references);
    near.push_back({frequency, portImpedance(s, *f.match, f.references, input)});
  }
  limit.bound = amplifier::bodeFanoBound(f0, limit.impedanceOhms, near, amplifierBandReflection);
  return limit;
}

void setDesignedBand(PortLimit& limit, const std::optional<amplifier::ResponseBand>& band) {
  if (!band) return;
  limit.designedBandGhz = band->highGhz - band->lowGhz;
  if (limit.bound) limit.boundFraction = *limit.designedBandGhz / limit.bound->widestBandGhz;
}

}  // namespace

std::optional<AmplifierCascade> AmplifierCascade::of(
    const StageRequest& request, const std::vector<StageTransistor>& transistors,
    const std::vector<StageNetwork>& networks) {
  const FiledNetwork etched = etchedNetworkOf(request);
  std::optional<network::Evaluator> input =
      evaluatorOf(networkOf(networks, NetworkKind::input), etched);
  std::optional<network::Evaluator> output =
      evaluatorOf(networkOf(networks, NetworkKind::output), etched);
  std::optional<network::Evaluator> interstage =
      evaluatorOf(networkOf(networks, NetworkKind::interstage), etched);
  if (!input || !output || (transistors.size() == 2 && !interstage)) return std::nullopt;
  std::vector<const StageTransistor*> parts;
  for (const StageTransistor& t : transistors) parts.push_back(&t);
  return AmplifierCascade(
      std::make_shared<const Parts>(Parts{{request.sourceOhms, request.loadOhms},
                                          std::move(parts),
                                          std::move(*input),
                                          std::move(*output),
                                          std::move(interstage)}));
}

SParameters AmplifierCascade::at(double frequencyGhz) const {
  const Parts& p = *parts_;
  SParameters whole = p.input.sParameters(frequencyGhz, networkFileReferenceOhms);
  for (std::size_t i = 0; i < p.transistors.size(); ++i) {
    const StageTransistor& t = *p.transistors[i];
    whole = amplifier::cascaded(whole, amplifier::renormalised(fileParametersAt(t, frequencyGhz),
                                                               fileReferencesOf(t), joint));
    if (i == 0 && p.interstage) {
      whole = amplifier::cascaded(whole, amplifier::reversed(p.interstage->sParameters(
                                             frequencyGhz, networkFileReferenceOhms)));
    }
  }
  whole = amplifier::cascaded(
      whole, amplifier::reversed(p.output.sParameters(frequencyGhz, networkFileReferenceOhms)));
  return amplifier::renormalised(whole, joint, p.terminations);
}

double AmplifierCascade::lowGhz() const {
  double low = -HUGE_VAL;
  for (const StageTransistor* t : parts_->transistors) {
    low = std::max(low, t->data.points.front().frequencyGhz);
  }
  return low;
}

double AmplifierCascade::highGhz() const {
  double high = HUGE_VAL;
  for (const StageTransistor* t : parts_->transistors) {
    high = std::min(high, t->data.points.back().frequencyGhz);
  }
  return high;
}

AmplifierOrReason stageAmplifier(const StageRequest& request,
                                 const std::vector<StageTransistor>& transistors,
                                 const std::vector<StageNetwork>& networks) {
  for (const StageNetwork& n : networks) {
    if (!n.requestLine) {
      return {std::nullopt, "network_missing",
              "there is no " + std::string(networkWord(n.network)) + " network to cascade"};
    }
  }
  const std::optional<AmplifierCascade> cascade =
      AmplifierCascade::of(request, transistors, networks);
  if (!cascade) {
    return {std::nullopt, "network_not_laid_out",
            "a network has no layout on the board to cascade"};
  }
  StageAmplifier result{request.frequencyGhz, {}, 0, std::nullopt, std::nullopt, std::nullopt, {}};
  const double low = cascade->lowGhz();
  const double high = cascade->highGhz();
  std::vector<double> grid;
  for (const auto& [f, ofFile] : amplifierFrequencies(request, transistors, low, high)) {
    AmplifierPoint point{f, ofFile, cascade->at(f), {}, {}};
    point.figures = amplifier::amplifierFigures(point.s);
    for (const StageTransistor& t : transistors) {
      point.stability.push_back(amplifier::stabilityOf(amplifier::renormalised(
          fileParametersAt(t, f), fileReferencesOf(t), t.figures.references)));
    }
    result.points.push_back(std::move(point));
    grid.push_back(f);
  }
  const double f0 = request.frequencyGhz;
  result.gainAtCentreDb = amplifier::amplifierFigures(cascade->at(f0)).transducerGainDb;
  const double gain0 = result.gainAtCentreDb;
  const double limit = amplifierBandReflection;
  result.inputBand = amplifier::responseBand(
      [&](double f) { return limit - std::abs(cascade->at(f).s11); }, f0, grid);
  result.outputBand = amplifier::responseBand(
      [&](double f) { return limit - std::abs(cascade->at(f).s22); }, f0, grid);
  result.gainBand = amplifier::responseBand(
      [&](double f) {
        return amplifierGainBandDb -
               std::abs(amplifier::amplifierFigures(cascade->at(f)).transducerGainDb - gain0);
      },
      f0, grid);
  int number = 0;
  for (const StageTransistor& t : transistors) {
    ++number;
    PortLimit in = portLimit(t, number, true, f0);
    PortLimit out = portLimit(t, number, false, f0);
    if (number == 1) setDesignedBand(in, result.inputBand);
    if (number == static_cast<int>(transistors.size())) setDesignedBand(out, result.outputBand);
    result.limits.push_back(std::move(in));
    result.limits.push_back(std::move(out));
  }
  return {std::move(result), "", ""};
}

}  // namespace msmatch
