// The three facts the skip-ahead width search rests on, each shown where it
// could fail: on every stage's ladder from end to end, on boards from the
// least Real to the largest, at the extremes of the width ratio.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "numeric/elementary_functions.h"
#include "numeric/fault.h"
#include "numeric/microstrip_constants.h"
#include "synthesis/search_steps.h"
#include "synthesis/strip_model.h"
#include "synthesis/width_ladder.h"

namespace msmatch::search {
namespace {

using Index = WidthLadder::Index;

constexpr Real largestReal = std::numeric_limits<Real>::max();
constexpr Real leastReal = std::numeric_limits<Real>::denorm_min();

// The first power of two at which each stage's step is below half the
// spacing of Reals.
constexpr Real stallEdges[4] = {262144, 32768, 2048, 256};

// splitmix64, for indices spread over a whole ladder.
class Indices {
 public:
  Index below(Index count) {
    return static_cast<Index>(next() % static_cast<std::uint64_t>(count));
  }

 private:
  std::uint64_t next() {
    std::uint64_t z = state_ += 0x9e3779b97f4a7c15ULL;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }
  std::uint64_t state_ = 9;
};

// Fact a: inside a binade the forward steps add one increment, so the
// ladder of arithmetic runs is exactly the widths the steps make. Checked at
// every width of each ladder's first 200,000, at each side of every power of
// two, and at 20,000 widths spread over the rest, for every stage and for
// the widths a stage's run starts at: zero, below zero, far below one step,
// and inside a binade; each ladder ends at the width its step cannot move.
TEST(WidthLadder, HoldsExactlyTheWidthsTheForwardStepsMake) {
  Indices random;
  for (int stage = 0; stage < 4; ++stage) {
    const double step = searchStages[stage].step;
    for (const Real first : {0.0f, -0.0101f, 1e-30f, 0.4099999f, 3.0f}) {
      SCOPED_TRACE(testing::Message() << "stage " << stage << " from " << first);
      WidthLadder ladder(first, step);
      ASSERT_FALSE(ladder.reach(std::numeric_limits<Index>::max()));
      ASSERT_TRUE(ladder.endsAtStall());
      EXPECT_LT(ladder.runCount(), WidthLadder::capacity / 4);
      const Index last = ladder.lastKnown();
      EXPECT_EQ(ladder.widthAt(0), first);
      EXPECT_EQ(forwardStepFrom(ladder.widthAt(last), step), ladder.widthAt(last));
      EXPECT_GE(ladder.widthAt(last), stallEdges[stage]);
      EXPECT_LT(ladder.widthAt(last - 1), stallEdges[stage]);

      const auto stepsTo = [&](Index i) {
        if (i < 0 || i >= last) return;
        ASSERT_EQ(ladder.widthAt(i + 1), forwardStepFrom(ladder.widthAt(i), step))
            << "width " << i << " of " << last;
      };
      for (Index i = 0; i < std::min<Index>(last, 200000) && !HasFatalFailure(); ++i) stepsTo(i);
      for (int exponent = -24; exponent <= 18 && !HasFatalFailure(); ++exponent) {
        const Index atEdge = ladder.firstWiderThan(std::ldexp(1.0f, exponent));
        for (Index i = atEdge - 3; i <= atEdge + 2; ++i) stepsTo(i);
      }
      for (int sample = 0; sample < 20000 && !HasFatalFailure(); ++sample) {
        stepsTo(random.below(last));
      }
    }
  }
}

// The search's guess is the ladder's first width above a width, on the
// ladder or between its widths; past the last width there is none.
TEST(WidthLadder, FindsTheFirstWidthAboveAnyWidth) {
  WidthLadder ladder(0, searchStages[0].step);
  for (const Real width : {-1.0f, 0.0f, 0.005f, 0.01f, 0.4099999f, 0.41f, 0.5f, 1000.0f, 3e5f}) {
    const Index above = ladder.firstWiderThan(width);
    if (above > ladder.lastKnown()) {
      EXPECT_TRUE(ladder.endsAtStall());
      EXPECT_LE(ladder.widthAt(ladder.lastKnown()), width);
      continue;
    }
    EXPECT_GT(ladder.widthAt(above), width);
    if (above > 0) {
      EXPECT_LE(ladder.widthAt(above - 1), width);
    }
  }
}

// The walk's statements of the impedance and its error, every pass
// computing everything.
void walkMeasures(const DesignRequest& r, DesignQuantities& q) {
  const Real er = r.dielectricConstant;
  const Real h = r.substrateThickness;
  store(q.scaledHeight, Ext(h) * Ext(microstrip::impedanceScale), 1740);
  const Ext g = Ext(q.effectiveWidth) * squareRoot(Ext(er));
  const Ext e1 = power(Ext(er), -Ext(microstrip::dielectricExponent), 1770);
  const Ext e2 = e1 * Ext(microstrip::fringeFactor);
  const Ext e3 = power(Ext(q.effectiveWidth) / Ext(h), -Ext(microstrip::widthExponent), 1798);
  const Ext d = g * (e2 * e3 + Ext(1));
  store(q.stripImpedance, Ext(q.scaledHeight) / d, 1810);
  store(q.impedanceError, Ext(q.stripImpedance) - Ext(q.lineImpedance), 1830);
}

struct Measured {
  DesignQuantities q;
  FaultCode code = FaultCode::none;
  FaultLocation location = 0;
};

template <typename Measure>
Measured measuredBy(Measure measure, DesignQuantities q) {
  Measured m;
  clearPendingFault();
  try {
    measure(q);
  } catch (const ProgramStop& stop) {
    m.code = stop.code;
    m.location = stop.location;
  }
  clearPendingFault();
  m.q = q;
  return m;
}

// The pass's impedance, with what every pass shares formed once and its
// operations made without Ext's tests, is the walk's to the bit at every
// effective width: ordinary, extreme, zero (a not-a-number, the one case
// where the tests are taken) and negative (the stop at the power's entry).
TEST(StripModel, MeasuresWhatTheWalksStatementsGive) {
  for (const Real er : {leastReal, 2.55f, largestReal}) {
    for (const Real h : {leastReal, 0.031f, 9e35f}) {
      DesignRequest request;
      request.dielectricConstant = er;
      request.substrateThickness = h;
      DesignQuantities start;
      start.lineImpedance = 50;
      const StripModel model(request, start);
      for (const Real width :
           {leastReal, 1e-30f, 0.41760f, 3.7f, 262144.0f, largestReal, 0.0f, -0.0f, -1e-9f}) {
        SCOPED_TRACE(testing::Message() << "ER " << er << ", H " << h << ", We " << width);
        start.effectiveWidth = width;
        const Measured walked =
            measuredBy([&](DesignQuantities& q) { walkMeasures(request, q); }, start);
        const Measured modelled = measuredBy([&](DesignQuantities& q) { model.measure(q); }, start);
        EXPECT_EQ(std::memcmp(&walked.q, &modelled.q, sizeof walked.q), 0);
        EXPECT_EQ(walked.code, modelled.code);
        EXPECT_EQ(walked.location, modelled.location);
      }
    }
  }
}

// Fact b: on every board, from the least ER and height to the largest, the
// impedance as evaluated falls at every step of the effective width from one
// Real to the next by at least 2^-28 of itself, sixteen times the margin of
// the proof: no rounding of its evaluation can put a narrower width below a
// wider one.
TEST(StripModel, ImpedanceFallsAtEveryStepOfTheEffectiveWidth) {
  Indices random;
  const Extended leastFall = 0x1p-28L;
  for (const Real er : {leastReal, 1e-20f, 0.01f, 1.0f, 2.55f, 10.0f, 1e20f, largestReal}) {
    for (const Real h : {leastReal, 1e-30f, 0.001f, 0.031f, 1.0f, 1e30f, 9e35f}) {
      SCOPED_TRACE(testing::Message() << "ER " << er << ", H " << h);
      clearPendingFault();
      DesignRequest request;
      request.dielectricConstant = er;
      request.substrateThickness = h;
      DesignQuantities q;
      q.lineImpedance = 1;
      const StripModel model(request, q);
      for (int exponent = -149; exponent < 128; exponent += 2) {
        const Real width =
            std::ldexp(1.0f + static_cast<Real>(random.below(1 << 23)) * 0x1p-23f, exponent);
        if (!std::isfinite(width) || width == 0) continue;
        q.effectiveWidth = width;
        const Extended narrower = model.measure(q).value();
        q.effectiveWidth = std::nextafter(width, largestReal);
        const Extended wider = model.measure(q).value();
        ASSERT_GE(narrower - wider, narrower * leastFall) << "at " << width;
      }
      EXPECT_EQ(pendingFault(), FaultCode::none);
    }
  }
}

// Fact c: a skipped width cannot end the request another way. The effective
// width never falls along a run (so its positive test holds once it held);
// the impedance the model reaches is far below the largest Real (so no
// store overflows); the power of the width ratio is finite, without a
// fault, at the two extremes of a ratio of two Reals.
TEST(SkippedWidths, CannotEndTheRequestAnotherWay) {
  for (const Real correction : {-0.0099f, 1e-40f, 0.00213488f, 5.0f, 1e30f}) {
    for (int stage : {0, 3}) {
      WidthLadder ladder(stage == 0 ? 0.0f : 0.4099999f, searchStages[stage].step);
      ASSERT_TRUE(ladder.reach(300000));
      Real before = -largestReal;
      for (Index i = 0; i <= 300000; ++i) {
        Real effective = 0;
        roundToReal(Ext(ladder.widthAt(i)) + Ext(correction), effective);
        ASSERT_GE(effective, before) << "width " << i << ", correction " << correction;
        before = effective;
      }
    }
  }

  clearPendingFault();
  DesignRequest request;
  request.dielectricConstant = leastReal;
  request.substrateThickness = 9e35f;  // scaledHeight just inside the Real range
  DesignQuantities q;
  const StripModel model(request, q);
  q.effectiveWidth = leastReal;
  EXPECT_LT(model.measure(q).value(), largestReal / 1000.0f);

  for (const Ext ratio : {Ext(leastReal) / Ext(largestReal), Ext(largestReal) / Ext(leastReal)}) {
    EXPECT_TRUE(std::isfinite(power(ratio, -Ext(microstrip::widthExponent), 0).value()));
  }
  EXPECT_EQ(pendingFault(), FaultCode::none);
}

}  // namespace
}  // namespace msmatch::search
