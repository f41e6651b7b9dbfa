#include "board/board_width.h"

#include <algorithm>
#include <cmath>

#include "board/board_model.h"
#include "board/model_validity.h"

namespace msmatch::board {
namespace {

// One end of the bracket on x = ln(W / h): the shortfall
// y = ln(Z0 target / Z0(f) of the strip), which rises as the strip widens,
// the strip and its figures.
struct Probe {
  double x;
  double shortfall;
  BoardStrip strip;
  LineFigures line;
};

// Every probe is at the one frequency: its terms are worked out once.
class ShortfallModel {
 public:
  ShortfallModel(double target, const Board& board, double frequencyGhz)
      : target_(target), model_(board), frequency_(model_.atFrequency(frequencyGhz)) {}

  Probe at(double x) {
    ++evaluations_;
    const BoardStrip strip(widthAt(x), model_);
    const LineFigures line = strip.at(frequency_);
    return {x, std::log(target_ / line.impedanceOhms), strip, line};
  }
  double widthAt(double x) const { return model_.board().heightIn * std::exp(x); }
  int evaluations() const { return evaluations_; }

 private:
  double target_;
  BoardModel model_;
  FrequencyDispersion frequency_;
  int evaluations_ = 0;
};

BoardWidth foundAt(const Probe& probe, const ShortfallModel& model) {
  return {WidthVerdict::found, model.widthAt(probe.x), probe.line, model.evaluations(),
          probe.strip};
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
// halvings + n0 evaluations after the two ends, on any board.
BoardWidth widthInBracket(ShortfallModel& model, Probe narrow, Probe wide) {
  // The bracket is closed when its length is the tolerance: either end is
  // then within it of the root.
  const double epsilon = widthTolerance / 2;
  // The truncation's scale is that of the whole range, whatever the bracket.
  const double kappa1 = 0.2 / (widestX - narrowestX);
  constexpr double kappa2 = 2;
  constexpr int n0 = 1;
  const int steps = halvingsToTolerance(wide.x - narrow.x, widthTolerance) + n0;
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

// The width near a guess is first bracketed this far either way in ln(W / h):
// five per cent of the width.
constexpr double nearBracket = 0.05;

}  // namespace

BoardWidth boardWidth(double lineImpedanceOhms, const Board& board, double frequencyGhz) {
  if (!modelTakes(board, frequencyGhz) || std::isnan(lineImpedanceOhms)) {
    return notFound(WidthVerdict::boardOutsideModel, 0);
  }
  // No strip, however wide, has an impedance of zero or less.
  if (!(lineImpedanceOhms > 0)) return notFound(WidthVerdict::impedanceTooLow, 0);
  ShortfallModel model(lineImpedanceOhms, board, frequencyGhz);
  Probe narrow = model.at(narrowestX);
  Probe wide = model.at(widestX);
  if (!std::isfinite(narrow.line.impedanceOhms) || !std::isfinite(wide.line.impedanceOhms)) {
    return notFound(WidthVerdict::boardOutsideModel, model.evaluations());
  }
  if (narrow.shortfall > 0) return notFound(WidthVerdict::impedanceTooHigh, model.evaluations());
  if (wide.shortfall < 0) return notFound(WidthVerdict::impedanceTooLow, model.evaluations());

  return widthInBracket(model, narrow, wide);
}

// The guess and a strip five per cent from it on the side of the root
// bracket the root when the guess is good; otherwise the range's end on that
// side closes the bracket (or says that the model falls short there).
BoardWidth boardWidthNear(double lineImpedanceOhms, const Board& board, double frequencyGhz,
                          double nearWidthIn) {
  if (!modelTakes(board, frequencyGhz) || std::isnan(lineImpedanceOhms) || !(nearWidthIn > 0) ||
      !std::isfinite(nearWidthIn) || !(lineImpedanceOhms > 0)) {
    return boardWidth(lineImpedanceOhms, board, frequencyGhz);
  }
  ShortfallModel model(lineImpedanceOhms, board, frequencyGhz);
  const double guessX = std::clamp(std::log(nearWidthIn / board.heightIn), narrowestX, widestX);
  const Probe guess = model.at(guessX);
  if (!std::isfinite(guess.shortfall)) {
    return notFound(WidthVerdict::boardOutsideModel, model.evaluations());
  }
  if (guess.shortfall == 0) return foundAt(guess, model);
  // A shortfall below zero: the strip's impedance is above the line's, the
  // root is wider.
  const bool wider = guess.shortfall < 0;
  const double nextX =
      std::clamp(guessX + (wider ? nearBracket : -nearBracket), narrowestX, widestX);
  Probe next = model.at(nextX);
  if (!std::isfinite(next.shortfall)) {
    return notFound(WidthVerdict::boardOutsideModel, model.evaluations());
  }
  if ((next.shortfall < 0) != wider || next.shortfall == 0) {
    return wider ? widthInBracket(model, guess, next) : widthInBracket(model, next, guess);
  }
  const double endX = wider ? widestX : narrowestX;
  const Probe end = nextX == endX ? next : model.at(endX);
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

}  // namespace msmatch::board
