#include "html/sampled_curves.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "network/evaluator.h"

namespace msmatch {
namespace {

constexpr double spanBelow = 0.5;
constexpr double spanAbove = 1.5;

UniformSection atRatio(UniformSection section, double ratio) {
  section.electricalLengthRad *= ratio;
  return section;
}

double returnLossAt(const MatchPicture& match, double frequencyGhz) {
  const double ratio = frequencyGhz / match.frequencyGhz;
  const Impedance zin = inputImpedance(match.zb, atRatio(match.section, ratio));
  return returnLossDb(reflectionMagnitude(zin, match.za));
}

// Evenly spaced over the span, with the design frequency and the band's
// edges among them, in order.
std::vector<double> curveFrequencies(double frequencyGhz, const std::optional<MatchBandGhz>& band,
                                     FrequencySpan span, int samples) {
  samples = std::max(samples, 2);
  std::vector<double> frequencies;
  frequencies.reserve(static_cast<std::size_t>(samples) + 3);
  for (int i = 0; i < samples; ++i) {
    frequencies.push_back(i == samples - 1
                              ? span.highGhz
                              : span.lowGhz + (span.highGhz - span.lowGhz) * i / (samples - 1));
  }
  const auto within = [&](double f) { return f >= span.lowGhz && f <= span.highGhz; };
  if (within(frequencyGhz)) frequencies.push_back(frequencyGhz);
  if (band) {
    if (within(band->lowGhz)) frequencies.push_back(band->lowGhz);
    if (within(band->highGhz)) frequencies.push_back(band->highGhz);
  }
  std::sort(frequencies.begin(), frequencies.end());
  frequencies.erase(std::unique(frequencies.begin(), frequencies.end()), frequencies.end());
  return frequencies;
}

}  // namespace

std::vector<Impedance> sectionArc(Impedance zb, UniformSection section, int samples) {
  samples = std::max(samples, 2);
  std::vector<Impedance> arc;
  arc.reserve(static_cast<std::size_t>(samples));
  for (int i = 0; i < samples; ++i) {
    // The last sample is the whole section, exactly as the check took it.
    const double part = i == samples - 1 ? 1 : static_cast<double>(i) / (samples - 1);
    arc.push_back(i == 0 ? zb : inputImpedance(zb, atRatio(section, part)));
  }
  return arc;
}

std::vector<Impedance> inputImpedanceOverRange(Impedance zb, UniformSection section,
                                               RatioRange ratios, int samples) {
  samples = std::max(samples, 2);
  std::vector<Impedance> trace;
  trace.reserve(static_cast<std::size_t>(samples));
  for (int i = 0; i < samples; ++i) {
    const double ratio = i == samples - 1
                             ? ratios.high
                             : ratios.low + (ratios.high - ratios.low) * i / (samples - 1);
    trace.push_back(inputImpedance(zb, atRatio(section, ratio)));
  }
  return trace;
}

FrequencySpan returnLossSpan(double frequencyGhz, const std::optional<MatchBandGhz>& band) {
  double low = spanBelow * frequencyGhz;
  double high = spanAbove * frequencyGhz;
  if (low > high) std::swap(low, high);  // a negative design frequency
  if (band) {
    if (std::isfinite(band->lowGhz)) low = std::min(low, band->lowGhz);
    if (std::isfinite(band->highGhz)) high = std::max(high, band->highGhz);
  }
  return {low, high};
}

RatioRange bandRatios(double frequencyGhz, const MatchBandGhz& band, FrequencySpan span) {
  const double lowGhz = std::max(band.lowGhz, span.lowGhz);
  const double highGhz = std::min(band.highGhz, span.highGhz);
  double low = lowGhz / frequencyGhz;
  double high = highGhz / frequencyGhz;
  if (low > high) std::swap(low, high);
  return {low, high};
}

std::vector<ReturnLossSample> returnLossCurve(const MatchPicture& match, FrequencySpan span,
                                              int samples) {
  std::vector<ReturnLossSample> curve;
  for (const double f : curveFrequencies(match.frequencyGhz, match.band, span, samples)) {
    curve.push_back({f, returnLossAt(match, f)});
  }
  return curve;
}

std::vector<ReturnLossSample> boardReturnLossCurve(const BoardPicture& strip, FrequencySpan span,
                                                   int samples) {
  const std::vector<double> frequencies =
      curveFrequencies(strip.strip.frequencyGhz, strip.check.band, span, samples);
  const std::vector<Impedance> impedances = inputImpedancesOnBoard(strip.strip, frequencies);
  std::vector<ReturnLossSample> curve;
  curve.reserve(frequencies.size());
  for (std::size_t i = 0; i < frequencies.size(); ++i) {
    curve.push_back(
        {frequencies[i], returnLossDb(reflectionMagnitude(impedances[i], strip.strip.za))});
  }
  return curve;
}

std::vector<Impedance> stubSusceptancePath(Impedance lineInput, double susceptanceSiemens,
                                           int samples) {
  samples = std::max(samples, 2);
  const Impedance lineAdmittance = 1.0 / lineInput;
  std::vector<Impedance> path;
  path.reserve(static_cast<std::size_t>(samples));
  for (int i = 0; i < samples; ++i) {
    const double part = i == samples - 1 ? 1 : static_cast<double>(i) / (samples - 1);
    // The first sample is the line's impedance itself, where the arc ends.
    path.push_back(i == 0 ? lineInput
                          : 1.0 / (lineAdmittance + Impedance{0, part * susceptanceSiemens}));
  }
  return path;
}

int arcSamples(double electricalLengthRad) {
  const double chartDegrees = std::fabs(2 * electricalLengthRad) * 180 / std::numbers::pi;
  if (!std::isfinite(chartDegrees)) return 2;
  return 2 + static_cast<int>(std::ceil(std::fmin(chartDegrees, 4 * 360) / 3));
}

namespace {

constexpr int shuntPathSamples = 121;
constexpr int lumpedPathSamples = 61;

// From z, a series reactance added in steps.
std::vector<Impedance> seriesReactancePath(Impedance z, double reactanceOhms, int samples) {
  std::vector<Impedance> path;
  path.reserve(static_cast<std::size_t>(samples));
  for (int i = 0; i < samples; ++i) {
    const double part = i == samples - 1 ? 1 : static_cast<double>(i) / (samples - 1);
    path.push_back(i == 0 ? z : z + Impedance{0, part * reactanceOhms});
  }
  return path;
}

std::vector<Impedance> piecePoints(Impedance from, const network::Element& e, double omega) {
  using network::ElementKind;
  switch (e.kind) {
    case ElementKind::seriesLine: {
      const UniformSection line{e.impedanceOhms, e.electricalLengthRad};
      return sectionArc(from, line, arcSamples(e.electricalLengthRad));
    }
    case ElementKind::shuntStub: {
      const UniformSection stub{e.impedanceOhms, e.electricalLengthRad};
      return stubSusceptancePath(from, network::stubAdmittance(stub, e.end).imag(),
                                 shuntPathSamples);
    }
    case ElementKind::seriesInductor:
      return seriesReactancePath(from, omega * e.henries, lumpedPathSamples);
    case ElementKind::seriesCapacitor:
      return seriesReactancePath(from, -1 / (omega * e.farads), lumpedPathSamples);
    case ElementKind::shuntInductor:
      return stubSusceptancePath(from, -1 / (omega * e.henries), shuntPathSamples);
    case ElementKind::shuntCapacitor:
      return stubSusceptancePath(from, omega * e.farads, shuntPathSamples);
  }
  return {from};
}

}  // namespace

std::vector<PathPiece> networkPath(const network::Network& network) {
  const double omega = 2 * std::numbers::pi * network.frequencyGhz * 1e9;
  std::vector<PathPiece> pieces;
  Impedance at = network.zb;
  for (const network::Element& e : network.elements) {
    pieces.push_back({e.kind, piecePoints(at, e, omega)});
    at = pieces.back().points.back();
  }
  return pieces;
}

std::vector<ReturnLossSample> stubReturnLossCurve(const StubBoardCurve& board, double frequencyGhz,
                                                  FrequencySpan span, int samples) {
  std::vector<ReturnLossSample> curve;
  const network::Evaluator onBoard = network::Evaluator::onBoard(board.cascade, board.board);
  for (const double f : curveFrequencies(frequencyGhz, board.check.band, span, samples)) {
    curve.push_back(
        {f, returnLossDb(reflectionMagnitude(onBoard.inputImpedance(f), board.cascade.za))});
  }
  return curve;
}

}  // namespace msmatch
