#include "assessment/board_check.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

#include "board/board_model.h"

namespace msmatch {
namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();

// The electrical length in radians of a length at a frequency, with the
// effective permittivity there.
double electricalLengthRad(double lengthIn, double frequencyGhz, double effectivePermittivity) {
  return 2 * std::numbers::pi * lengthIn * frequencyGhz * std::sqrt(effectivePermittivity) /
         board::lightInchGhz;
}

// The reflection against conj(Za) of Zb seen through a section of
// impedance z0 and electrical length t, without forming Zin: with
// Zin = z0 N / D, N = Zb cos t + j z0 sin t and D = z0 cos t + j Zb sin t,
// G = (z0 N - conj(Za) D) / (z0 N + Za D). The same as reflectionMagnitude
// of inputImpedance within a few units in the last place, for the many
// frequencies of a band search at a fraction of its cost: no complex
// division, one square root.
double sectionReflection(Impedance za, Impedance zb, double z0, double t) {
  const double c = std::cos(t);
  const double s = std::sin(t);
  const Impedance zbCos = zb * c;
  const Impedance zbSin = zb * s;
  const Impedance zn{z0 * zbCos.real(), z0 * (zbCos.imag() + z0 * s)};  // z0 N
  const Impedance d{z0 * c - zbSin.imag(), zbSin.real()};               // D
  return std::sqrt(std::norm(zn - std::conj(za) * d) / std::norm(zn + za * d));
}

// The reflection of the strip at any frequency, less the band's limit: at
// or below zero inside the band.
class ExcessReflection {
 public:
  ExcessReflection(const StripOnBoard& strip, const board::BoardStrip& onBoard, double limit)
      : strip_(strip), onBoard_(onBoard), limit_(limit) {}

  double at(double frequencyGhz) {
    // At zero frequency the line has no length: the Za end sees Zb.
    if (frequencyGhz == 0) return reflectionMagnitude(strip_.zb, strip_.za) - limit_;
    ++evaluations_;
    const board::LineFigures line = onBoard_.at(frequencyGhz);
    lastLine_ = line;
    const double excess = sectionReflection(strip_.za, strip_.zb, line.impedanceOhms,
                                            electricalLengthRad(strip_.lengthIn, frequencyGhz,
                                                                line.effectivePermittivity)) -
                          limit_;
    // A frequency the model gives no figure for is taken as outside.
    return std::isnan(excess) ? infinity : excess;
  }
  int evaluations() const { return evaluations_; }
  // The strip's figures at the last frequency evaluated above zero.
  const board::LineFigures& lastLine() const { return lastLine_; }
  const StripOnBoard& strip() const { return strip_; }

 private:
  StripOnBoard strip_;
  const board::BoardStrip& onBoard_;
  double limit_;
  int evaluations_ = 0;
  board::LineFigures lastLine_{};
};

// The Illinois variant of regula falsi between a frequency inside the band
// and one outside: the end that stays put twice has its value halved, so
// that both ends close in; halving the bracket instead whenever a step
// lands outside it or the steps run long.
double closeEdge(ExcessReflection& excess, double inside, double insideValue, double outside,
                 double outsideValue, double tolerance) {
  int kept = 0;  // +1: the inside end kept last step, -1: the outside end
  for (int step = 0; std::abs(outside - inside) > tolerance; ++step) {
    double next = (inside * outsideValue - outside * insideValue) / (outsideValue - insideValue);
    const bool between = (next - inside) * (next - outside) < 0;
    if (!between || step >= 12) next = (inside + outside) / 2;
    const double value = excess.at(next);
    if (value <= 0) {
      inside = next;
      insideValue = value;
      if (kept == -1) outsideValue /= 2;
      kept = -1;
    } else {
      outside = next;
      outsideValue = value;
      if (kept == 1) insideValue /= 2;
      kept = 1;
    }
  }
  return (inside + outside) / 2;
}

// The largest excess between two frequencies around a sampled peak, by
// golden-section search: a peak that grazes the limit between two samples.
struct Peak {
  double frequencyGhz;
  double value;
};

Peak peakBetween(ExcessReflection& excess, double low, double high, double tolerance) {
  const double ratio = (std::sqrt(5.0) - 1) / 2;
  double a = high - ratio * (high - low);
  double b = low + ratio * (high - low);
  double va = excess.at(a);
  double vb = excess.at(b);
  while (high - low > tolerance && va <= 0 && vb <= 0) {
    if (va >= vb) {
      high = b;
      b = a;
      vb = va;
      a = high - ratio * (high - low);
      va = excess.at(a);
    } else {
      low = a;
      a = b;
      va = vb;
      b = low + ratio * (high - low);
      vb = excess.at(b);
    }
  }
  return va >= vb ? Peak{a, va} : Peak{b, vb};
}

// Samples whose excess lies this close to the limit at a peak are searched
// between for a higher peak.
constexpr double grazingMargin = 0.05;

// The first frequency outside the band on the side of direction (+1 up, -1
// down), scanned for from a frequency inside by steps that double from the
// first up to the largest, down to zero or up to the ceiling; zero or
// infinite when there is none. A sampled peak that comes close to the limit
// is searched between its neighbours, so that the dispersion cannot end the
// band unseen between two samples.
double scanForEdge(ExcessReflection& excess, double f0, double from, double fromValue,
                   double firstStep, double largestStep, int direction) {
  const double tolerance = bandEdgeTolerance * f0;
  const double ceiling = bandCeilingRatio * f0;
  double step = std::min(firstStep, largestStep);
  double before = from;  // the sample before the last, inside
  double inside = from;
  double beforeValue = fromValue;
  double insideValue = fromValue;
  for (;;) {
    double next = inside + direction * step;
    if (direction < 0 && next < 0) next = 0;
    if (direction > 0 && next > ceiling) return infinity;
    const double value = excess.at(next);
    if (value > 0) return closeEdge(excess, inside, insideValue, next, value, tolerance);
    const bool peak = insideValue > beforeValue && insideValue >= value;
    if (peak && insideValue > -grazingMargin) {
      const Peak top =
          peakBetween(excess, std::min(before, next), std::max(before, next), tolerance);
      if (top.value > 0) {
        return closeEdge(excess, before, beforeValue, top.frequencyGhz, top.value, tolerance);
      }
    }
    if (next == 0) return 0;
    before = inside;
    beforeValue = insideValue;
    inside = next;
    insideValue = value;
    step = std::min(2 * step, largestStep);
  }
}

// The edge on the side of direction of the same strip without dispersion
// but with the figures it has at a frequency near the edge: the change of
// the figures between there and the edge is all that it leaves out.
std::optional<double> edgeWithFiguresAt(const ExcessReflection& excess, double f0, int direction,
                                        double limit) {
  const StripOnBoard& strip = excess.strip();
  const board::LineFigures& line = excess.lastLine();
  const UniformSection section{line.impedanceOhms,
                               electricalLengthRad(strip.lengthIn, f0, line.effectivePermittivity)};
  const std::optional<FrequencyBand> band = matchBand(strip.za, strip.zb, section, limit);
  if (!band) return std::nullopt;
  const double edge = f0 * (direction < 0 ? band->lowRatio : band->highRatio);
  if (!(edge > 0) || !(edge <= bandCeilingRatio * f0) || (edge - f0) * direction <= 0) {
    return std::nullopt;
  }
  return edge;
}

// From a frequency outside the band, inward by doubling steps to the first
// frequency inside, where the edge is closed in.
double edgeInwardOf(ExcessReflection& excess, double f0, double outside, double outsideValue,
                    double step, int direction) {
  const double tolerance = bandEdgeTolerance * f0;
  for (double inward = step;; inward *= 2) {
    double next = outside - direction * inward;
    if ((next - f0) * direction <= 0) next = f0;
    const double value = excess.at(next);
    if (value <= 0) return closeEdge(excess, next, value, outside, outsideValue, tolerance);
    outside = next;
    outsideValue = value;
  }
}

// The secant's error is about |f'' / 2 f'| times the product of its two
// points' distances from the edge, and the excess curves on the scale of
// the distance from the design frequency (its vertex there, a period of the
// line beyond) or from zero frequency, whichever is nearer: the product
// over that distance, this many times over, bounds the error of a secant
// step from near the edge.
constexpr double secantSafety = 8;

// From the guess (inside or outside, not far from the edge): a first step
// along the secant through the design frequency, then the secant through
// the guess and that second point. Its edge when the bound above puts it
// within half the tolerance; none otherwise (the model is evaluated at the
// second point all the same, and the refinement goes on from its figures).
std::optional<double> edgeBySecants(ExcessReflection& excess, double f0, double designValue,
                                    double guess, double guessValue, int direction) {
  const double tolerance = bandEdgeTolerance * f0;
  // The excess rises outward: a secant that falls is no slope to step by.
  const double firstSlope = (guessValue - designValue) / (guess - f0);
  if (!(firstSlope * direction > 0)) return std::nullopt;
  const double second = guess - guessValue / firstSlope;
  if (!std::isfinite(second) || (second - f0) * direction <= 0 ||
      !(second <= bandCeilingRatio * f0)) {
    return std::nullopt;
  }
  const double secondValue = excess.at(second);
  const double slope = (secondValue - guessValue) / (second - guess);
  if (!(slope * direction > 0)) return std::nullopt;
  const double edge = second - secondValue / slope;
  // Near zero frequency the line's length fades: a scale of its own.
  const double scale = std::min(std::abs(guess - f0), guess);
  const double bound = secantSafety * std::abs((edge - guess) * (edge - second)) / scale;
  if (!(bound <= tolerance / 2) || !((edge - f0) * direction > 0)) return std::nullopt;
  return edge;
}

// One edge of the band on the side of direction, from a guess: the edge of
// the same strip without dispersion, or none when that strip never leaves
// the band on that side (then the band is scanned from the design
// frequency). Two secant steps from the guess find most edges (above);
// failing them, the guess is refined once with the strip's figures at the
// last frequency evaluated, and the secant of the excess through there and
// the refined edge takes the last step: when that step is within a quarter
// of the tolerance, the refined edge is that close to the edge and the
// step's own error is of the second order in it, as the excess is smooth
// there. Otherwise the nearest
// frequency known inside is scanned outward from, or the nearest known
// outside inward from, and the edge closed in. The design frequency is
// inside.
double bandEdge(ExcessReflection& excess, double f0, double designValue,
                std::optional<double> guess, int direction, double largestStep, double limit) {
  const double tolerance = bandEdgeTolerance * f0;
  if (!guess) return scanForEdge(excess, f0, f0, designValue, largestStep, largestStep, direction);
  const double step = std::max(std::abs(*guess - f0) * 1e-3, tolerance);
  double probe = *guess;
  double value = excess.at(probe);
  if (const std::optional<double> edge =
          edgeBySecants(excess, f0, designValue, probe, value, direction)) {
    return *edge;
  }
  if (const std::optional<double> refined = edgeWithFiguresAt(excess, f0, direction, limit)) {
    const double refinedValue = excess.at(*refined);
    // The excess rises outward: a secant that falls is no slope to step by.
    const double slope = (refinedValue - value) / (*refined - probe);
    const double lastStep = -refinedValue / slope;
    if (slope * direction > 0 && std::abs(lastStep) <= tolerance / 4) return *refined + lastStep;
    probe = *refined;
    value = refinedValue;
  }
  if (value <= 0) return scanForEdge(excess, f0, probe, value, step, largestStep, direction);
  return edgeInwardOf(excess, f0, probe, value, step, direction);
}

std::optional<MatchBandGhz> bandOnBoard(const StripOnBoard& strip, const UniformSection& section,
                                        double designReflection, ExcessReflection& excess) {
  const double f0 = strip.frequencyGhz;
  const double limit = reflectionOfStandingWaveRatio(bandStandingWaveRatio);
  const std::optional<FrequencyBand> band = matchBand(strip.za, strip.zb, section, limit);
  std::optional<double> lowGuess;
  std::optional<double> highGuess;
  if (band && band->lowRatio > 0) lowGuess = f0 * band->lowRatio;
  if (band && f0 * band->highRatio <= bandCeilingRatio * f0) highGuess = f0 * band->highRatio;
  // Steps of at most an eighth of the reflection's period in frequency, and
  // of an eighth of the design frequency.
  const double period = f0 * std::numbers::pi / std::abs(section.electricalLengthRad);
  const double largestStep = std::min(f0, period) / 8;
  const double designValue = designReflection - limit;
  const double low = bandEdge(excess, f0, designValue, lowGuess, -1, largestStep, limit);
  const double high = bandEdge(excess, f0, designValue, highGuess, +1, largestStep, limit);
  return MatchBandGhz{low, high, (high - low) / f0};
}

}  // namespace

BoardStripCheck checkStripOnBoard(const StripOnBoard& strip) {
  const board::BoardStrip onBoard(strip.widthIn, strip.board);
  BoardStripCheck checked = checkStripOnBoard(strip, onBoard, onBoard.at(strip.frequencyGhz));
  ++checked.modelEvaluations;  // the design frequency's
  return checked;
}

BoardStripCheck checkStripOnBoard(const StripOnBoard& strip, const board::BoardStrip& onBoard,
                                  const board::LineFigures& atDesignFrequency) {
  const double limit = reflectionOfStandingWaveRatio(bandStandingWaveRatio);
  const double theta = electricalLengthRad(strip.lengthIn, strip.frequencyGhz,
                                           atDesignFrequency.effectivePermittivity);
  const UniformSection section{atDesignFrequency.impedanceOhms, theta};

  MatchCheck check;
  check.section = section;
  check.stripImpedanceOhms = section.characteristicImpedance;
  check.electricalLengthDeg = theta * 180 / std::numbers::pi;
  check.inputImpedance = inputImpedance(strip.zb, section);
  check.reflection = reflectionMagnitude(check.inputImpedance, strip.za);
  check.returnLossDb = returnLossDb(check.reflection);
  check.standingWaveRatio = standingWaveRatio(check.reflection);

  ExcessReflection excess(strip, onBoard, limit);
  if (check.reflection <= limit) check.band = bandOnBoard(strip, section, check.reflection, excess);
  return {atDesignFrequency, check, excess.evaluations()};
}

std::vector<Impedance> inputImpedancesOnBoard(const StripOnBoard& strip,
                                              const std::vector<double>& frequenciesGhz) {
  const board::BoardStrip onBoard(strip.widthIn, strip.board);
  std::vector<Impedance> impedances;
  impedances.reserve(frequenciesGhz.size());
  for (const double f : frequenciesGhz) {
    if (f == 0) {
      impedances.push_back(strip.zb);
      continue;
    }
    const board::LineFigures line = onBoard.at(f);
    const UniformSection section{
        line.impedanceOhms, electricalLengthRad(strip.lengthIn, f, line.effectivePermittivity)};
    impedances.push_back(inputImpedance(strip.zb, section));
  }
  return impedances;
}

}  // namespace msmatch
