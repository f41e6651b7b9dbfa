#include "synthesis/width_ladder.h"

#include <algorithm>
#include <cmath>

#include "numeric/invariant.h"
#include "synthesis/search_steps.h"

namespace msmatch::search {
namespace {

// start + m delta, exact: both are multiples of the binade's spacing and the
// result lies in the binade or on its edge.
Real pointOf(Real start, Real delta, WidthLadder::Index m) {
  return static_cast<Real>(static_cast<Extended>(start) +
                           static_cast<Extended>(m) * static_cast<Extended>(delta));
}

}  // namespace

WidthLadder::WidthLadder(Real first, double step) : step_(step), next_(first) {}

bool WidthLadder::extend() {
  if (stalled_ || size_ == capacity) return false;
  const Real x = next_;
  Run run{nextIndex_, x, 0, 1};
  const Real y = forwardStepFrom(x, step_);
  if (y == x) {
    runs_[size_++] = run;
    ++nextIndex_;
    stalled_ = true;
    return true;
  }
  next_ = y;
  if (x != 0) {
    int exponent = 0;
    std::frexp(x, &exponent);
    const Extended edge = std::ldexp(1.0L, exponent);  // the top of |x|'s binade
    const Extended step = step_;
    // A step from p stays inside the binade: below its top for a positive p,
    // not below its bottom in magnitude for a negative one (exact tests:
    // edge - p and |p| - edge / 2 are Reals).
    const auto inBinade = [&](Real p) {
      const Extended w = p;
      return x > 0 ? edge - w > step : -w - edge / 2 > step;
    };
    const auto increment = [&](Real p, Real stepped) {
      return static_cast<Real>(static_cast<Extended>(stepped) - static_cast<Extended>(p));
    };
    const Real delta = increment(x, y);
    if (inBinade(x) && (!inBinade(y) || increment(y, forwardStepFrom(y, step_)) == delta)) {
      // The last m whose point still steps inside the binade.
      const Extended room = x > 0 ? edge - x : -x - edge / 2;
      Index m = static_cast<Index>((room - step) / delta);
      while (m > 0 && !inBinade(pointOf(x, delta, m))) --m;
      while (inBinade(pointOf(x, delta, m + 1))) ++m;
      run.delta = delta;
      run.count = m + 1;
      next_ = pointOf(x, delta, m + 1);
    }
  }
  runs_[size_++] = run;
  nextIndex_ += run.count;
  return true;
}

bool WidthLadder::reach(Index index) {
  while (index > lastKnown()) {
    if (!extend()) return false;
  }
  // The search's bound on its measurements counts on this.
  MSMATCH_ASSERT(lastKnown() < pointBound);
  return true;
}

WidthLadder::Index WidthLadder::firstWiderThan(Real width) {
  while (size_ == 0 || !(widthAt(lastKnown()) > width)) {
    if (!extend()) return lastKnown() + 1;
  }
  // The first run whose last point is wider.
  const Run* run = std::partition_point(runs_, runs_ + size_, [&](const Run& r) {
    return !(pointOf(r.start, r.delta, r.count - 1) > width);
  });
  if (run->count == 1 || run->start > width) return run->first;
  Index m = static_cast<Index>((static_cast<Extended>(width) - run->start) / run->delta);
  m = std::clamp<Index>(m, 0, run->count - 1);
  while (m > 0 && pointOf(run->start, run->delta, m - 1) > width) --m;
  while (!(pointOf(run->start, run->delta, m) > width)) ++m;
  return run->first + m;
}

const WidthLadder::Run& WidthLadder::runOf(Index index) const {
  const Run* after = std::upper_bound(runs_, runs_ + size_, index,
                                      [](Index i, const Run& r) { return i < r.first; });
  return *(after - 1);
}

Real WidthLadder::widthAt(Index index) const {
  MSMATCH_ASSERT(index >= 0 && index <= lastKnown());
  const Run& run = runOf(index);
  return pointOf(run.start, run.delta, index - run.first);
}

}  // namespace msmatch::search
