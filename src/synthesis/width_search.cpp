// The width search with its long runs of forward steps skipped. The walk
// (width_search_walk.cpp) measures every width a stage steps through until
// the strip is below the target; this search measures a few of them, proves
// that the walk passes every width it skips, and measures the widths the walk
// ends a stage on with the walk's own pass, so that every stored quantity,
// outcome and fault is the walk's.
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "numeric/invariant.h"
#include "numeric/microstrip_constants.h"
#include "synthesis/search_steps.h"
#include "synthesis/strip_model.h"
#include "synthesis/width_ladder.h"
#include "synthesis/width_search.h"

namespace msmatch {
namespace {

using namespace search;
using Index = WidthLadder::Index;

// Far above the error of the impedance as evaluated in Extended (a few units
// of 2^-63 for each operation, some 2^-56 for the power at the widest ratios
// of width to height), far below the least fall of the impedance from one
// stored effective width to the next (see the bound on measurements below).
constexpr Extended margin = 0x1p-32L;

constexpr Index ladderBound = WidthLadder::pointBound;

// The width of the strip whose impedance is the line's, from the model in
// double precision: x + e2 x^0.164 = K with x = We/H, solved by Newton's
// method on ln x from above (the function is convex and rising in ln x, so
// the steps fall to the root without passing it). Only a guess of where a
// run crosses the target: every width it leads to is proved by a pass.
std::optional<double> crossingWidthEstimate(const StripModel& model, const DesignQuantities& q,
                                            Real h) {
  const double root = static_cast<double>(model.rootOfDielectric().value());
  const double e2 = static_cast<double>(model.dielectricTerm().value());
  const double k = static_cast<double>(q.scaledHeight) / (q.lineImpedance * root * h);
  if (!(k > 0) || !std::isfinite(k) || !(e2 > 0) || !std::isfinite(e2)) return std::nullopt;
  // Each term alone reaches K above the root.
  double y = std::min(std::log(k), std::log(k / e2) / microstrip::crossingExponent);
  for (int i = 0; i < 100; ++i) {
    const double linear = std::exp(y);
    const double other = e2 * std::exp(microstrip::crossingExponent * y);
    const double change = (linear + other - k) / (linear + microstrip::crossingExponent * other);
    if (!std::isfinite(change)) return std::nullopt;
    y -= change;
    if (std::fabs(change) <= 1e-15 * std::max(1.0, std::fabs(y))) break;
  }
  const double width = h * std::exp(y) - q.thicknessCorrection;
  if (!std::isfinite(width)) return std::nullopt;
  return width;
}

// What a measured width tells about the run it lies on.
enum class Verdict {
  proven,    // it passes, and so does every width of the run below it
  unproven,  // it passes, but proves nothing about the widths below it
  fails,     // the strip is below the target: the walk steps back here
};

// The points of a ladder whose stored effective width is the same. A pass
// stores the effective width first and computes everything else from it and
// from values that are the same on every pass of a request, so every point
// of a plateau stores the same bits and gets the verdict of any one of them
// that was measured. Plateaus are long where the thickness correction dwarfs
// the step: the sum rounds to the same Real for thousands of widths, or for
// all of them.
struct Plateau {
  Index first = 0;
  Index last = -1;
  bool holds(Index index) const { return first <= index && index <= last; }
};

// The stored sum of a width and the thickness correction, as a pass stores
// it: within the Real range on every point of a run (see skipRun).
Real effectiveWidthOf(Real width, Real correction) {
  return static_cast<Real>(static_cast<Extended>(width) + static_cast<Extended>(correction));
}

// The greatest k in [0, limit] for which inside(k) holds, given that it holds
// at 0 and on an interval from 0: galloping out, then halving.
template <class Inside>
Index farthestInside(Index limit, Inside inside) {
  Index in = 0;
  Index out = limit + 1;
  for (Index reach = 1; in + reach < out; reach *= 2) {
    if (!inside(in + reach)) {
      out = in + reach;
      break;
    }
    in += reach;
  }
  while (out - in > 1) {
    const Index middle = in + (out - in) / 2;
    (inside(middle) ? in : out) = middle;
  }
  return in;
}

// The plateau of a point that the ladder holds. The effective width never
// falls along the ladder (the widths rise, and the rounding of the sum is
// monotonic), so the plateau is one interval; finding it measures nothing.
Plateau plateauOf(WidthLadder& ladder, Index index, Real correction) {
  const Real we = effectiveWidthOf(ladder.widthAt(index), correction);
  const auto same = [&](Index i) { return effectiveWidthOf(ladder.widthAt(i), correction) == we; };
  Plateau plateau;
  plateau.first = index - farthestInside(index, [&](Index k) { return same(index - k); });
  plateau.last = index + farthestInside(ladderBound, [&](Index k) {
                   return ladder.reach(index + k) && same(index + k);
                 });
  return plateau;
}

// What the measured points of a run have shown.
struct Bracket {
  static constexpr Index none = std::numeric_limits<Index>::max();
  Index lo = -1;      // every point up to lo passes (-1: the run's first width)
  Index fail = none;  // the first point known to fail
  // The lowest plateau above lo known to pass unproven, if any.
  Plateau unproven{none, none};
  bool band = false;  // lo has just grown over an unproven plateau

  // The first point above lo known not to be proven.
  Index open() const { return std::min(fail, unproven.first); }

  void record(const Plateau& plateau, Verdict verdict) {
    band = false;
    switch (verdict) {
      case Verdict::proven: lo = std::max(lo, plateau.last); break;
      case Verdict::fails: fail = std::min(fail, plateau.first); break;
      case Verdict::unproven:
        if (plateau.first < unproven.first) unproven = plateau;
        break;
    }
    if (unproven.first <= lo + 1) {
      // Right after the points that pass: it passes too, bit for bit.
      lo = std::max(lo, unproven.last);
      band = true;
      unproven = Plateau{none, none};
    }
    // No point that passes lies beyond one that fails: a proven verdict's
    // proof covers every narrower point.
    MSMATCH_ASSERT(fail > lo);
  }
};

class SkipAheadSearch {
 public:
  SkipAheadSearch(const DesignRequest& request, DesignQuantities& q, SearchTrace* trace)
      : request_(request), q_(q), trace_(trace) {}

  PassOutcome run() {
    for (;;) {
      // A stage starts, and goes on after a run it cannot finish, with a pass
      // of the walk; its first pass is the only one that can fail the
      // positive-width test or overflow a store (see skipRun).
      const Real stageBefore = q_.searchStage;
      Ext impedance = Ext(0);
      int stageIndex = 0;
      const PassOutcome outcome = ordinaryPass(impedance, stageIndex);
      if (outcome != PassOutcome::goOn) return outcome;
      if (q_.searchStage != stageBefore) continue;  // stepped back: the next stage
      if (!overflowIsRuledOut(impedance)) continue;
      if (const PassOutcome ended = skipRun(stageIndex); ended != PassOutcome::goOn) return ended;
    }
  }

 private:
  // The stored effective width, its test and the strip measured there; false
  // when the width is not positive.
  bool measure(Ext& impedance) {
    if (!effectiveWidthIsPositive(q_)) return false;
    if (!model_) {
      model_.emplace(request_, q_);
      crossing_ = crossingWidthEstimate(*model_, q_, request_.substrateThickness);
    }
    impedance = model_->measure(q_);
    if (trace_ != nullptr) ++trace_->measurements;
    return true;
  }

  PassOutcome ordinaryPass(Ext& impedance, int& stageIndex) {
    if (!measure(impedance)) return PassOutcome::noPositiveWidth;
    // The stage the walk's three tests of searchStage find; they cannot fault.
    stageIndex = static_cast<int>(q_.searchStage);
    if (trace_ != nullptr) ++trace_->passes;
    return stepWidth(q_, stageIndex, trace_);
  }

  // The strip impedance only falls along a run, up to the margin (see
  // verdictAt), so when it is that far below the largest Real at the run's
  // first width, no later width of the run overflows its store.
  static bool overflowIsRuledOut(Ext impedance) {
    return impedance.value() * (1 + margin) <
           static_cast<Extended>(std::numeric_limits<Real>::max());
  }

  // The strip at a point of the run, and the plateau it stands for. The
  // model's impedance falls strictly as the effective width grows (the
  // divisor We sqrt(ER) (e2 (We/H)^-0.836 + 1) grows with We for ER > 0 and
  // H > 0), and the effective width never falls along a run. The impedance
  // as evaluated is within the margin of that function, so the impedance of
  // every narrower point, as evaluated, is at least this one's less the
  // margin: when even that rounds to a Real not below the line impedance,
  // so does each of theirs, and none of their impedanceErrors is negative.
  Verdict verdictAt(WidthLadder& ladder, Index index, Plateau& plateau) {
    MSMATCH_ASSERT(index >= 0 && index <= ladder.lastKnown());
    q_.stripWidth = ladder.widthAt(index);
    Ext impedance = Ext(0);
    // Positive, and no fault: the run's first effective width passed both.
    [[maybe_unused]] const bool measured = measure(impedance);
    MSMATCH_ASSERT(measured);
    plateau = plateauOf(ladder, index, q_.thicknessCorrection);
    lastMeasured_ = plateau;
    const Extended z = impedance.value();
    const Extended leastNarrower = z - z * margin;
    if (static_cast<Real>(leastNarrower) >= q_.lineImpedance) return Verdict::proven;
    return q_.impedanceError >= 0 ? Verdict::unproven : Verdict::fails;
  }

  void measureInto(WidthLadder& ladder, Bracket& b, Index index) {
    Plateau plateau;
    const Verdict verdict = verdictAt(ladder, index, plateau);
    b.record(plateau, verdict);
  }

  // The run of forward steps that the current stage takes from here, on the
  // ladder of its widths: finds the width the walk ends the run on, proving
  // every width before it, and ends the run there with the walk's pass. The
  // run's first width (the one before here) passed without overflow, with a
  // positive effective width: effectiveWidth only grows along the run, so
  // its test holds throughout; the impedance only falls, so no store
  // overflows; and the exponent of the width's power, 0.836 log2(We/H), stays
  // below 240 for any two Reals, far inside the range of the power. So no
  // width skipped could have ended the request another way.
  PassOutcome skipRun(int stageIndex) {
    WidthLadder ladder(q_.stripWidth, searchStages[stageIndex].step);
    Bracket b;
    lastMeasured_ = Plateau{};
    Index guess = 0;
    if (crossing_) {
      guess =
          ladder.firstWiderThan(static_cast<Real>(std::clamp<double>(
              *crossing_, -std::numeric_limits<Real>::max(), std::numeric_limits<Real>::max()))) -
          1;
    }
    guess = std::max<Index>(0, std::min(guess, ladder.lastKnown()));
    search(ladder, b, guess);

    Index end = 0;
    if (b.fail == Bracket::none) {
      // Every point the ladder holds passes.
      MSMATCH_ASSERT(b.lo == ladder.lastKnown());
      if (!ladder.endsAtStall()) {
        // The ladder is full: go on after its last width with the walk.
        q_.stripWidth = ladder.widthAfterLastKnown();
        countSkipped(b.lo + 1);
        return PassOutcome::goOn;
      }
      end = b.lo;  // the width the step no longer moves
    } else {
      end = b.fail;  // the first width below the target
    }
    q_.stripWidth = ladder.widthAt(end);
    if (!lastMeasured_.holds(end)) {
      Ext impedance = Ext(0);
      measure(impedance);
    }
    // Otherwise the last measurement stored this very pass's quantities.
    countSkipped(end + 1);
    return stepWidth(q_, stageIndex, trace_);
  }

  // The guess first; then steps that double, up from the points that pass
  // while nothing above them is known, or down from a guess that is not
  // proven until a point is; then halving between the two; and, over the
  // plateau at most that the band of unproven impedances holds, one plateau
  // at a time. Ends with the first failing point right after the ones that
  // pass, or with every point of the ladder passing.
  //
  // The measurements this takes are bounded. A ladder holds fewer than 2^27
  // points, so the doubling steps are at most 28 (the last one at the
  // ladder's end) and the halvings after them at most 27. A point is unproven
  // only when its impedance less the margin rounds below the line impedance
  // while the impedance itself does not: a band of 2^-32 of the impedance at
  // the edge of a rounding. From one plateau to the next the effective width
  // grows by a Real spacing at least, 2^-24 of itself, and the impedance
  // falls at least as fast as We^-0.164 (the divisor is sqrt(ER) (We +
  // e2 H^0.836 We^0.164)), so by more than 2^-27 of itself: the band holds
  // one plateau at most, and the point after it fails. With the guess and the
  // pass that ends the run, a run costs at most 1 + 28 + 27 + 1 + 1 = 58
  // measurements, a stage one more for its first pass.
  void search(WidthLadder& ladder, Bracket& b, Index guess) {
    measureInto(ladder, b, guess);
    Index up = 1;
    Index down = 1;
    for (;;) {
      if (b.fail == b.lo + 1) return;
      Index next = 0;
      if (b.band) {
        next = b.lo + 1;
        if (!ladder.reach(next)) return;
      } else if (b.open() == Bracket::none) {
        next = b.lo + up;
        up = std::min(up * 2, ladderBound);
        if (!ladder.reach(next)) {
          next = ladder.lastKnown();
          if (next <= b.lo) return;
        }
      } else if (b.lo < 0 && b.open() - down > b.lo) {
        next = b.open() - down;
        down = std::min(down * 2, ladderBound);
      } else {
        MSMATCH_ASSERT(b.open() - b.lo > 1);
        next = b.lo + (b.open() - b.lo) / 2;
      }
      measureInto(ladder, b, next);
    }
  }

  // The walk's passes over a run's widths 0 to count - 1 after its first.
  void countSkipped(Index count) {
    if (trace_ != nullptr) trace_->passes += static_cast<int>(count);
  }

  const DesignRequest& request_;
  DesignQuantities& q_;
  SearchTrace* trace_;
  std::optional<StripModel> model_;
  std::optional<double> crossing_;
  Plateau lastMeasured_;
};

}  // namespace

DesignOutcome widthSearchStage(const DesignRequest& request, DesignQuantities& q,
                               SearchTrace* trace) {
  if (const DesignOutcome tested = inputTests(request, q); tested != DesignOutcome::matched) {
    return tested;
  }
  setUpSearch(request, q);
  SkipAheadSearch search(request, q, trace);
  return searchResult(search.run(), q);
}

}  // namespace msmatch
