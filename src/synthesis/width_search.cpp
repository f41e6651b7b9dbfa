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
// of width to height), far below the spacing of the widths a stage steps
// through (2^-24 of the width at the least).
constexpr Extended margin = 0x1p-32L;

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
  proven,  // it passes, and so does every width of the run below it
  passes,  // it passes, but proves nothing about the widths below it
  fails,   // the strip is below the target: the walk steps back here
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
    if (trace_ != nullptr) ++trace_->evaluatedPasses;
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

  // The strip at a width of the run. The model's impedance falls strictly
  // as the effective width grows (the divisor We sqrt(ER) (e2 (We/H)^-0.836
  // + 1) grows with We for ER > 0 and H > 0), and the effective width, the
  // stored sum of the width and the thickness correction, never falls along
  // a run. The impedance as evaluated is within the margin of that function,
  // so an evaluated impedance above the line impedance plus the margin
  // proves that the impedance of every narrower width of the run, as
  // evaluated, is above the line impedance: its rounding to Real is not
  // below that Real, and its impedanceError is not negative.
  Verdict verdictAt(const WidthLadder& ladder, Index index) {
    q_.stripWidth = ladder.widthAt(index);
    Ext impedance = Ext(0);
    measure(impedance);  // positive: the run's first effective width was
    lastMeasured_ = index;
    const Extended line = q_.lineImpedance;
    if (impedance.value() >= line + line * margin) return Verdict::proven;
    return q_.impedanceError >= 0 ? Verdict::passes : Verdict::fails;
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
    lastMeasured_ = -1;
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
    if (b.upper() == Bracket::none) {
      // Every width the ladder holds passes.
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
    if (lastMeasured_ != end) {
      q_.stripWidth = ladder.widthAt(end);
      Ext impedance = Ext(0);
      measure(impedance);
    }
    countSkipped(end + 1);
    return stepWidth(q_, stageIndex, trace_);
  }

  // What the measured widths of a run have shown: every width up to lo
  // passes; fail is the first known to fail, pass a passing width above lo
  // that proved nothing.
  struct Bracket {
    static constexpr Index none = std::numeric_limits<Index>::max();
    Index lo = -1;
    Index fail = none;
    Index pass = none;
    Index upper() const { return std::min(fail, pass); }

    void record(Index index, Verdict verdict) {
      switch (verdict) {
        case Verdict::proven: lo = std::max(lo, index); break;
        case Verdict::fails: fail = std::min(fail, index); break;
        case Verdict::passes: pass = std::min(pass, index); break;
      }
      if (pass <= lo) pass = none;
      // A passing width right after the proven ones extends them.
      if (pass == lo + 1) {
        lo = pass;
        pass = none;
      }
    }
  };

  // The guess first, then steps that double: down from a failing guess until
  // a width is proved, up from the proven widths while nothing above them is
  // known to end the run; then halving. Ends with the first failing width
  // right after the proven ones, or with every width of the ladder proven.
  void search(WidthLadder& ladder, Bracket& b, Index guess) {
    b.record(guess, verdictAt(ladder, guess));
    Index up = 1;
    Index down = 1;
    for (;;) {
      Index next = 0;
      if (b.upper() == Bracket::none) {
        next = b.lo + up;
        up *= 2;
        if (!ladder.reach(next)) {
          next = ladder.lastKnown();
          if (next <= b.lo) return;
        }
      } else if (b.upper() == b.lo + 1) {
        return;
      } else if (b.lo < 0 && b.upper() - down > b.lo) {
        next = b.upper() - down;
        down *= 2;
      } else {
        next = b.lo + (b.upper() - b.lo) / 2;
      }
      b.record(next, verdictAt(ladder, next));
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
  Index lastMeasured_ = -1;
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
