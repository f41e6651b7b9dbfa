#include "board/board_width.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "board/board_model.h"
#include "board/model_validity.h"

namespace msmatch::board {
namespace {

// One end of the bracket on x = ln(W / h): the shortfall
// y = ln(Z0 target / Z0(f) of the strip), which rises as the strip widens,
// the strip's width (h e^x, or the guess's own), the strip and its figures.
struct Probe {
  double x;
  double shortfall;
  double widthIn;
  BoardStrip strip;
  LineFigures line;
};

// Every probe is at the one frequency: its terms are worked out once.
class ShortfallModel {
 public:
  ShortfallModel(double target, const BoardModel& model, double frequencyGhz)
      : target_(target), model_(model), frequency_(model.atFrequency(frequencyGhz)) {}

  Probe at(double x) { return atWidth(x, model_.board().heightIn * std::exp(x)); }
  // A strip of the given width, x its ln(W / h).
  Probe atWidth(double x, double widthIn) {
    ++evaluations_;
    const BoardStrip strip(widthIn, model_);
    return probeOf(x, {widthIn, strip, strip.at(frequency_)});
  }
  // A strip evaluated already at the frequency.
  Probe probeOf(double x, const StripAtFrequency& evaluated) const {
    return {x, std::log(target_ / evaluated.line.impedanceOhms), evaluated.widthIn, evaluated.strip,
            evaluated.line};
  }
  int evaluations() const { return evaluations_; }

 private:
  double target_;
  const BoardModel& model_;
  FrequencyDispersion frequency_;
  int evaluations_ = 0;
};

BoardWidth foundAt(const Probe& probe, const ShortfallModel& model) {
  return {WidthVerdict::found, probe.widthIn, probe.line, model.evaluations(), probe.strip};
}

BoardWidth notFound(WidthVerdict verdict, int evaluations) {
  return {verdict, 0, {0, 0}, evaluations, std::nullopt};
}

// The number of halvings that take a bracket of the given length to at
// most the tolerance: what bisection alone would need.
int halvingsToTolerance(double length, double tolerance) {
  int halvings = 0;
  for (; length > tolerance; length /= 2) ++halvings;
  return halvings;
}

// The range ends that the search runs between: the static model's stated
// range of W / h.
const double narrowestX = std::log(hammerstadJensenRange.minWidthRatio);
const double widestX = std::log(hammerstadJensenRange.maxWidthRatio);

// The width within a bracket of ln(W / h) whose narrow end falls short of
// the line impedance and whose wide end passes it.
// The ITP method of I. F. D. Oliveira and R. H. C. Takahashi ("An
// Enhancement of the Bisection Method Average Performance Preserving Minmax
// Optimality", ACM Transactions on Mathematical Software 47 (1), 2020):
// regula falsi, truncated towards the middle so that the far end moves too,
// and projected into the interval that keeps the step count within that of
// bisection plus n0. It never leaves the bracket, and it needs at most
// halvings + n0 evaluations after the two ends, on any board (n0 is one, or
// none when the probes before the bracket took the budget's slack).
BoardWidth widthInBracket(ShortfallModel& model, Probe narrow, Probe wide) {
  // The bracket is closed when its length is the tolerance: either end is
  // then within it of the root.
  const double epsilon = widthTolerance / 2;
  // The truncation's scale is that of the whole range, whatever the bracket.
  const double kappa1 = 0.2 / (widestX - narrowestX);
  constexpr double kappa2 = 2;
  // n0 as the budget leaves it: what went before the bracket may take the
  // slack, never the halvings.
  constexpr int n0 = 1;
  const int halvings = halvingsToTolerance(wide.x - narrow.x, widthTolerance);
  const int steps =
      std::max(halvings, std::min(halvings + n0, widthEvaluationBudget - model.evaluations()));
  for (int j = 0; j < steps && wide.x - narrow.x > widthTolerance; ++j) {
    if (narrow.shortfall == 0 || wide.shortfall == 0) break;
    const double length = wide.x - narrow.x;
    const double middle = (narrow.x + wide.x) / 2;
    const double radius = epsilon * std::ldexp(1.0, steps - j) - length / 2;
    // Never below a quarter of the tolerance: once the interpolation lands
    // on the root, within the noise of the model's arithmetic, the step
    // beyond it closes the bracket.
    const double delta = std::max(kappa1 * std::pow(length, kappa2), epsilon / 2);
    const double falsi = (wide.shortfall * narrow.x - narrow.shortfall * wide.x) /
                         (wide.shortfall - narrow.shortfall);
    const double towardsMiddle = middle >= falsi ? 1 : -1;
    const double truncated =
        delta <= std::abs(middle - falsi) ? falsi + towardsMiddle * delta : middle;
    const double x =
        std::abs(truncated - middle) <= radius ? truncated : middle - towardsMiddle * radius;
    const Probe probe = model.at(x);
    if (!std::isfinite(probe.shortfall)) {
      return notFound(WidthVerdict::boardOutsideModel, model.evaluations());
    }
    (probe.shortfall < 0 ? narrow : wide) = probe;
    if (probe.shortfall == 0) narrow = wide = probe;
  }
  const Probe& nearer = std::abs(narrow.shortfall) <= std::abs(wide.shortfall) ? narrow : wide;
  return foundAt(nearer, model);
}

// The width near a guess is bracketed at most this far either way in
// ln(W / h) before the range's end is tried: five per cent of the width.
constexpr double nearBracket = 0.05;

// The slope of the shortfall over ln(W / h) at the width ratio u, from the
// classic closed forms of the static impedance without the permittivity's
// share (narrow strips after ln(8 / u + u / 4), wide ones after
// 1 / (u + 1.393 + 0.667 ln(u + 1.444)), as E. O. Hammerstad gives them,
// "Equations for Microstrip Circuit Design", 5th European Microwave
// Conference, 1975): only the size of the first step from a guess.
double slopeNear(double u) {
  if (u <= 1) {
    const double g = 8 / u + u / 4;
    return (8 / u - u / 4) / (g * std::log(g));
  }
  return u * (1 + 0.667 / (u + 1.444)) / (u + 1.393 + 0.667 * std::log(u + 1.444));
}

// The first step from a guess overshoots the root estimated with slopeNear
// by a fifth, so that the second probe lies beyond it however rough the
// slope; secant steps then take at most this many evaluations.
constexpr double firstStepOvershoot = 1.2;
constexpr int secantSteps = 6;

// Secant steps from the last two probes while each lands inside the
// bracket: on the smooth impedance of the model they converge faster than
// any bracketing step, and a step below a quarter of the tolerance says that
// the last probe is as close as that to the root. A step outside the
// bracket, or too many, leave the bracket to the ITP search.
BoardWidth widthBySecant(ShortfallModel& model, Probe narrow, Probe wide, Probe before,
                         Probe last) {
  for (int step = 0; step < secantSteps && wide.x - narrow.x > widthTolerance; ++step) {
    const double x =
        last.x - last.shortfall * (last.x - before.x) / (last.shortfall - before.shortfall);
    if (!(x > narrow.x && x < wide.x)) break;
    if (std::abs(x - last.x) <= widthTolerance / 4) return foundAt(last, model);
    Probe probe = model.at(x);
    if (!std::isfinite(probe.shortfall)) {
      return notFound(WidthVerdict::boardOutsideModel, model.evaluations());
    }
    if (probe.shortfall == 0) return foundAt(probe, model);
    (probe.shortfall < 0 ? narrow : wide) = probe;
    before = std::move(last);
    last = std::move(probe);
  }
  return widthInBracket(model, narrow, wide);
}

}  // namespace

BoardWidth boardWidth(double lineImpedanceOhms, const Board& board, double frequencyGhz) {
  if (!modelTakes(board, frequencyGhz) || std::isnan(lineImpedanceOhms)) {
    return notFound(WidthVerdict::boardOutsideModel, 0);
  }
  // No strip, however wide, has an impedance of zero or less.
  if (!(lineImpedanceOhms > 0)) return notFound(WidthVerdict::impedanceTooLow, 0);
  const BoardModel boardModel(board);
  ShortfallModel model(lineImpedanceOhms, boardModel, frequencyGhz);
  Probe narrow = model.at(narrowestX);
  Probe wide = model.at(widestX);
  if (!std::isfinite(narrow.line.impedanceOhms) || !std::isfinite(wide.line.impedanceOhms)) {
    return notFound(WidthVerdict::boardOutsideModel, model.evaluations());
  }
  if (narrow.shortfall > 0) return notFound(WidthVerdict::impedanceTooHigh, model.evaluations());
  if (wide.shortfall < 0) return notFound(WidthVerdict::impedanceTooLow, model.evaluations());

  return widthInBracket(model, narrow, wide);
}

namespace {

// Whether the search can start from a guess at all.
bool takesGuess(double lineImpedanceOhms, const Board& board, double frequencyGhz,
                double nearWidthIn) {
  return modelTakes(board, frequencyGhz) && !std::isnan(lineImpedanceOhms) && nearWidthIn > 0 &&
         std::isfinite(nearWidthIn) && lineImpedanceOhms > 0;
}

// From the guess a step towards the root, sized by the slope estimate, and
// when that does not bracket the root, one five per cent from the guess;
// otherwise the range's end on that side closes the bracket (or says that
// the model falls short there). A guess within the range is probed at its
// own width, or taken as evaluated when it comes so.
BoardWidth widthNear(double lineImpedanceOhms, const BoardModel& boardModel, double frequencyGhz,
                     double nearWidthIn, const StripAtFrequency* evaluated) {
  ShortfallModel model(lineImpedanceOhms, boardModel, frequencyGhz);
  const double nearX = std::log(nearWidthIn / boardModel.board().heightIn);
  const double guessX = std::clamp(nearX, narrowestX, widestX);
  const Probe guess = guessX != nearX ? model.at(guessX)
                      : evaluated     ? model.probeOf(guessX, *evaluated)
                                      : model.atWidth(guessX, nearWidthIn);
  if (!std::isfinite(guess.shortfall)) {
    return notFound(WidthVerdict::boardOutsideModel, model.evaluations());
  }
  if (guess.shortfall == 0) return foundAt(guess, model);
  // A shortfall below zero: the strip's impedance is above the line's, the
  // root is wider.
  const bool wider = guess.shortfall < 0;
  const double direction = wider ? 1 : -1;
  const auto bracketed = [wider](const Probe& probe) {
    return (probe.shortfall < 0) != wider || probe.shortfall == 0;
  };
  // At least half the tolerance, so that a guess on the root is bracketed.
  const double firstStep =
      std::clamp(firstStepOvershoot * std::abs(guess.shortfall) / slopeNear(std::exp(guessX)),
                 widthTolerance / 2, nearBracket);
  const double firstX = std::clamp(guessX + direction * firstStep, narrowestX, widestX);
  const Probe first = model.at(firstX);
  if (!std::isfinite(first.shortfall)) {
    return notFound(WidthVerdict::boardOutsideModel, model.evaluations());
  }
  if (bracketed(first)) {
    return wider ? widthBySecant(model, guess, first, guess, first)
                 : widthBySecant(model, first, guess, guess, first);
  }
  Probe next = first;
  if (firstStep < nearBracket && firstX != (wider ? widestX : narrowestX)) {
    next = model.at(std::clamp(guessX + direction * nearBracket, narrowestX, widestX));
    if (!std::isfinite(next.shortfall)) {
      return notFound(WidthVerdict::boardOutsideModel, model.evaluations());
    }
    if (bracketed(next)) {
      return wider ? widthBySecant(model, first, next, first, next)
                   : widthBySecant(model, next, first, first, next);
    }
  }
  const double endX = wider ? widestX : narrowestX;
  const Probe end = next.x == endX ? next : model.at(endX);
  if (!std::isfinite(end.shortfall)) {
    return notFound(WidthVerdict::boardOutsideModel, model.evaluations());
  }
  if (wider && end.shortfall < 0)
    return notFound(WidthVerdict::impedanceTooLow, model.evaluations());
  if (!wider && end.shortfall > 0) {
    return notFound(WidthVerdict::impedanceTooHigh, model.evaluations());
  }
  return wider ? widthInBracket(model, next, end) : widthInBracket(model, end, next);
}

}  // namespace

BoardWidth boardWidthNear(double lineImpedanceOhms, const Board& board, double frequencyGhz,
                          double nearWidthIn) {
  if (!takesGuess(lineImpedanceOhms, board, frequencyGhz, nearWidthIn)) {
    return boardWidth(lineImpedanceOhms, board, frequencyGhz);
  }
  return widthNear(lineImpedanceOhms, BoardModel(board), frequencyGhz, nearWidthIn, nullptr);
}

BoardWidth boardWidthFrom(double lineImpedanceOhms, const BoardModel& model, double frequencyGhz,
                          const StripAtFrequency& near) {
  if (!takesGuess(lineImpedanceOhms, model.board(), frequencyGhz, near.widthIn)) {
    return boardWidth(lineImpedanceOhms, model.board(), frequencyGhz);
  }
  return widthNear(lineImpedanceOhms, model, frequencyGhz, near.widthIn, &near);
}

}  // namespace msmatch::board
