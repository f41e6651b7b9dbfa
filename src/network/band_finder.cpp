#include "network/band_finder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

namespace msmatch::network {
namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();

bool isOneLine(const Network& network) {
  return network.elements.size() == 1 && network.elements[0].kind == ElementKind::seriesLine;
}

// The distance from the frequency to the nearest resonance of a shunt stub,
// where its admittance is infinite and the Za end shorted (an open stub a
// quarter wave long and every half wave beyond, a shorted one at zero
// frequency and every half wave): its electrical length taken in proportion
// to the frequency from the figures given, which a board's dispersion bends
// by a few per cent at most. The stub's admittance changes on the scale of
// that distance, on either side of the resonance. Infinite when there is
// none.
double resonanceDistance(const Network& network, const ElementsAt& figures, double frequencyGhz) {
  constexpr double pi = std::numbers::pi;
  double nearest = infinity;
  if (!(figures.frequencyGhz > 0)) return nearest;
  for (std::size_t i = 0; i < network.elements.size(); ++i) {
    const Element& element = network.elements[i];
    if (element.kind != ElementKind::shuntStub) continue;
    const double rate = figures.lines[i].electricalLengthRad / figures.frequencyGhz;
    if (!(rate > 0) || !std::isfinite(rate)) continue;
    const double angle = rate * frequencyGhz;
    // Resonances at offset + k pi, k a whole number.
    const double offset = element.end == StubEnd::open ? pi / 2 : 0;
    const double turns = (angle - offset) / pi;
    const double below = offset + pi * std::floor(turns);
    const double above = below + pi;
    double distance = above - angle;
    if (below >= 0) distance = std::min(distance, angle - below);
    nearest = std::min(nearest, distance / rate);
  }
  return nearest;
}

// The reflection of the network at any frequency, less the band's limit:
// at or below zero inside the band.
class ExcessReflection {
 public:
  ExcessReflection(const Evaluator& evaluator, double limit, const ElementsAt& atDesign)
      : evaluator_(evaluator), limit_(limit), last_(atDesign) {}

  double at(double frequencyGhz) {
    ++evaluations_;
    evaluator_.at(frequencyGhz, figures_);
    const double excess =
        reflectionMagnitude(evaluator_.inputImpedance(figures_), evaluator_.network().za) - limit_;
    if (frequencyGhz > 0) std::swap(last_, figures_);
    // A frequency the model gives no figure for is taken as outside.
    return std::isnan(excess) ? infinity : excess;
  }
  int evaluations() const { return evaluations_; }
  // The longest step to take from the frequency: half its distance to the
  // nearest resonance of a stub (resonanceDistance), so that the steps close
  // in on one and never pass the spike of reflection around it, however
  // narrow, and grow only as they leave it; at least the tolerance.
  double resonanceStep(double frequencyGhz, double tolerance) const {
    return std::max(resonanceDistance(evaluator_.network(), last_, frequencyGhz) / 2, tolerance);
  }
  // The elements at the last frequency above zero evaluated.
  const ElementsAt& last() const { return last_; }
  const Network& network() const { return evaluator_.network(); }

 private:
  const Evaluator& evaluator_;
  double limit_;
  int evaluations_ = 0;
  ElementsAt last_;
  ElementsAt figures_;  // the storage of the next evaluation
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
    // Two neighbouring doubles: the bracket cannot close any further.
    if (next == inside || next == outside) break;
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
  // Past a few hundred steps the interval is down to the doubles' spacing.
  for (int step = 0; high - low > tolerance && va <= 0 && vb <= 0 && step < 400; ++step) {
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

struct EdgeSearch {
  double f0;
  double tolerance;  // GHz
  double ceiling;    // GHz
  double largestStep;
  double limit;
};

// The first frequency outside the band on the side of direction (+1 up, -1
// down), scanned for from a frequency inside by steps that double from the
// first up to the largest, short of a stub's resonance, down to zero or up
// to the ceiling; zero or infinite when there is none.
double scanForEdge(ExcessReflection& excess, const EdgeSearch& s, double from, double fromValue,
                   double firstStep, int direction) {
  double step = std::min(firstStep, s.largestStep);
  // A step that moves nowhere would scan for ever.
  if (!(step > 0)) return direction < 0 ? from : infinity;
  double before = from;  // the sample before the last, inside
  double inside = from;
  double beforeValue = fromValue;
  double insideValue = fromValue;
  for (;;) {
    step = std::min(step, excess.resonanceStep(inside, s.tolerance));
    double next = inside + direction * step;
    if (direction < 0 && next < 0) next = 0;
    // The last step lands on the ceiling, so that no edge below it is passed.
    if (direction > 0 && next > s.ceiling) {
      if (inside >= s.ceiling) return infinity;
      next = s.ceiling;
    }
    const double value = excess.at(next);
    if (value > 0) return closeEdge(excess, inside, insideValue, next, value, s.tolerance);
    const bool peak = insideValue > beforeValue && insideValue >= value;
    if (peak && insideValue > -grazingMargin) {
      const Peak top =
          peakBetween(excess, std::min(before, next), std::max(before, next), s.tolerance);
      if (top.value > 0) {
        return closeEdge(excess, before, beforeValue, top.frequencyGhz, top.value, s.tolerance);
      }
    }
    if (next == 0) return 0;
    before = inside;
    beforeValue = insideValue;
    inside = next;
    insideValue = value;
    step = std::min(2 * step, s.largestStep);
  }
}

// The edge on the side of direction of the same network without dispersion
// but with the figures it has at the last frequency evaluated, near the
// edge: the change of the figures between there and the edge is all that it
// leaves out.
std::optional<double> edgeWithFiguresAt(const ExcessReflection& excess, const EdgeSearch& s,
                                        int direction) {
  const std::optional<MatchBandGhz> band = closedFormBand(excess.network(), excess.last());
  if (!band) return std::nullopt;
  const double edge = direction < 0 ? band->lowGhz : band->highGhz;
  if (!(edge > 0) || !(edge <= s.ceiling) || (edge - s.f0) * direction <= 0) return std::nullopt;
  return edge;
}

// From a frequency outside the band, inward by doubling steps to the first
// frequency inside, where the edge is closed in.
double edgeInwardOf(ExcessReflection& excess, const EdgeSearch& s, double outside,
                    double outsideValue, double step, int direction) {
  for (double inward = step;; inward *= 2) {
    double next = outside - direction * inward;
    if ((next - s.f0) * direction <= 0) next = s.f0;
    const double value = excess.at(next);
    if (value <= 0) return closeEdge(excess, next, value, outside, outsideValue, s.tolerance);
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
std::optional<double> edgeBySecants(ExcessReflection& excess, const EdgeSearch& s,
                                    double designValue, double guess, double guessValue,
                                    int direction) {
  // The excess rises outward: a secant that falls is no slope to step by.
  const double firstSlope = (guessValue - designValue) / (guess - s.f0);
  if (!(firstSlope * direction > 0)) return std::nullopt;
  const double second = guess - guessValue / firstSlope;
  if (!std::isfinite(second) || (second - s.f0) * direction <= 0 || !(second <= s.ceiling)) {
    return std::nullopt;
  }
  const double secondValue = excess.at(second);
  const double slope = (secondValue - guessValue) / (second - guess);
  if (!(slope * direction > 0)) return std::nullopt;
  const double edge = second - secondValue / slope;
  // Near zero frequency the lines' lengths fade: a scale of its own.
  const double scale = std::min(std::abs(guess - s.f0), guess);
  const double bound = secantSafety * std::abs((edge - guess) * (edge - second)) / scale;
  if (!(bound <= s.tolerance / 2) || !((edge - s.f0) * direction > 0)) return std::nullopt;
  return edge;
}

// One edge of the band on the side of direction, from a guess, or none
// when the network has no closed form or the one it has never leaves the
// band on that side (then the band is scanned from the design frequency).
// Two secant steps from the guess find most edges (above); failing them,
// the guess is refined once with the figures at the last frequency
// evaluated, and the secant of the excess through there and the refined
// edge takes the last step: when that step is within a quarter of the
// tolerance, the refined edge is that close to the edge and the step's own
// error is of the second order in it, as the excess is smooth there.
// Otherwise the nearest frequency known inside is scanned outward from, or
// the nearest known outside inward from, and the edge closed in. The design
// frequency is inside.
double bandEdge(ExcessReflection& excess, const EdgeSearch& s, double designValue,
                std::optional<double> guess, int direction) {
  if (!guess) return scanForEdge(excess, s, s.f0, designValue, s.largestStep, direction);
  const double step = std::max(std::abs(*guess - s.f0) * 1e-3, s.tolerance);
  double probe = *guess;
  double value = excess.at(probe);
  if (const std::optional<double> edge =
          edgeBySecants(excess, s, designValue, probe, value, direction)) {
    return *edge;
  }
  if (const std::optional<double> refined = edgeWithFiguresAt(excess, s, direction)) {
    const double refinedValue = excess.at(*refined);
    const double slope = (refinedValue - value) / (*refined - probe);
    const double lastStep = -refinedValue / slope;
    if (slope * direction > 0 && std::abs(lastStep) <= s.tolerance / 4) return *refined + lastStep;
    probe = *refined;
    value = refinedValue;
  }
  if (value <= 0) return scanForEdge(excess, s, probe, value, step, direction);
  return edgeInwardOf(excess, s, probe, value, step, direction);
}

// The lines' electrical length at the design frequency, all of it: the
// reflection turns no faster than that over frequency.
double totalElectricalLengthRad(const ElementsAt& figures) {
  double total = 0;
  for (const UniformSection& line : figures.lines) total += std::abs(line.electricalLengthRad);
  return total;
}

}  // namespace

std::optional<MatchBandGhz> closedFormBand(const Network& network, const ElementsAt& figures) {
  if (!isOneLine(network)) return std::nullopt;
  const double f0 = network.frequencyGhz;
  UniformSection section = figures.lines[0];
  if (figures.frequencyGhz != f0) {
    section.electricalLengthRad *= f0 / figures.frequencyGhz;
  }
  const std::optional<FrequencyBand> band = matchBand(
      network.za, network.zb, section, reflectionOfStandingWaveRatio(bandStandingWaveRatio));
  if (!band) return std::nullopt;
  double low = f0 * band->lowRatio;
  double high = f0 * band->highRatio;
  if (f0 < 0) std::swap(low, high);  // a negative frequency computes like its magnitude
  return MatchBandGhz{low, high, band->highRatio - band->lowRatio};
}

FoundBand findBand(const Evaluator& evaluator, const ElementsAt& atDesign, double designReflection,
                   const BandSearch& search) {
  const Network& network = evaluator.network();
  const double limit = reflectionOfStandingWaveRatio(bandStandingWaveRatio);
  FoundBand found;
  if (!(designReflection <= limit)) return found;
  // Without dispersion the closed form is the band itself.
  if (!evaluator.isOnBoard() && isOneLine(network)) {
    found.band = closedFormBand(network, atDesign);
    return found;
  }
  const double f0 = network.frequencyGhz;
  // A search needs a design frequency to scale its steps and tolerance by.
  if (!(f0 > 0) || !std::isfinite(f0)) return found;
  const std::optional<MatchBandGhz> closed = closedFormBand(network, atDesign);
  std::optional<double> lowGuess;
  std::optional<double> highGuess;
  if (closed && closed->lowGhz > 0) lowGuess = closed->lowGhz;
  if (closed && closed->highGhz <= search.ceilingRatio * f0) highGuess = closed->highGhz;
  // Steps of at most an eighth of the reflection's period in frequency, of
  // an eighth of the design frequency and, without a closed form, the
  // search's largest; short of a stub's resonances (scanForEdge), where its
  // admittance turns far faster than its length says.
  const double period = f0 * std::numbers::pi / totalElectricalLengthRad(atDesign);
  double largestStep = std::min(f0, period) / 8;
  if (!closed) largestStep = std::min(largestStep, search.largestStepWithoutClosedForm * f0);
  const EdgeSearch s{f0, search.edgeToleranceRatio * f0, search.ceilingRatio * f0, largestStep,
                     limit};
  const double designValue = designReflection - limit;

  ExcessReflection lowExcess(evaluator, limit, atDesign);
  const double low = bandEdge(lowExcess, s, designValue, lowGuess, -1);
  ExcessReflection highExcess(evaluator, limit, atDesign);
  const double high = bandEdge(highExcess, s, designValue, highGuess, +1);
  found.band = MatchBandGhz{low, high, (high - low) / f0};
  found.lowEdgeEvaluations = lowExcess.evaluations();
  found.highEdgeEvaluations = highExcess.evaluations();
  return found;
}

}  // namespace msmatch::network
