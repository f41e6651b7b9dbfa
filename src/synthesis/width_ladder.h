#pragma once
// The widths that one stage's forward steps run through, from a first width
// up to the width that the step no longer moves, worked out binade by binade
// without stepping through them.
//
// Why that can be done: a forward step stores step + width, rounded first to
// Extended and then to Real. Take a width x in a binade [E/2, E) of Real
// magnitudes, whose spacing is u, such that x + step stays in that binade.
// Extended's spacing there is a power of two far below u, so both roundings
// see x + step as a multiple of u plus the same remainder of the step, and
// round it the same way for every such x, but for one thing: a tie of the
// rounding to Real goes to the even neighbour, which depends on whether x is
// an even or an odd multiple of u. So the increment is the same for all the
// even and for all the odd multiples of u; two consecutive widths that step
// by the same increment prove it for the whole binade, and there the widths
// run through an arithmetic progression that is exact in Real. Where a step
// leaves the binade, starts at zero, or the two increments differ, the
// ladder takes that one step as the search does. An increment of zero is the
// width where the search stalls, the last point of the ladder.
#include <cstdint>

#include "numeric/number_model.h"

namespace msmatch::search {

class WidthLadder {
 public:
  using Index = std::int64_t;

  // The ladder of the stage with this step, from first (point 0) on.
  WidthLadder(Real first, double step);

  // Builds the ladder up to point index if there is one; false when the
  // ladder ends before it (or holds no more runs: then lastKnown() is as far
  // as it goes, and the point after it is widthAfterLastKnown()).
  bool reach(Index index);

  // The first point wider than width, or lastKnown() + 1 when the ladder
  // ends (or is full) without one. Builds what it needs.
  Index firstWiderThan(Real width);

  // The width of a point that reach() has built.
  Real widthAt(Index index) const;

  Index lastKnown() const { return nextIndex_ - 1; }
  Real widthAfterLastKnown() const { return next_; }

  // The ladder has been built to the width the step no longer moves.
  bool endsAtStall() const { return stalled_; }

  // Runs of points built so far, for tests of the bound below.
  int runCount() const { return size_; }

  // Plenty: a few runs for each binade from the step to the stall, as many
  // below zero (a stage's run starts no lower than about -0.0111 inch), and
  // single steps only across zero.
  static constexpr int capacity = 512;

  // A ladder holds fewer points than this: below the stall a width's Real
  // spacing is under twice the step, so the width is under 2^25 steps, and
  // every forward step adds at least half a step; a run starts no lower than
  // about -0.0111 inch, at most 2,222 of the finest steps below zero.
  static constexpr Index pointBound = Index{1} << 27;

 private:
  // Points start + m delta, for m from 0 to count - 1.
  struct Run {
    Index first;
    Real start;
    Real delta;
    Index count;
  };

  bool extend();
  const Run& runOf(Index index) const;

  double step_;
  Run runs_[capacity];
  int size_ = 0;
  Real next_;            // the point after the last run
  Index nextIndex_ = 0;  // its index
  bool stalled_ = false;
};

}  // namespace msmatch::search
