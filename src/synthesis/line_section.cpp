#include "synthesis/line_section.h"

#include "numeric/elementary_functions.h"
#include "numeric/extended_value.h"
#include "synthesis/checked_comparison.h"

namespace msmatch {
namespace {

// Check points of the line-impedance stage, in program order.
constexpr FaultLocation afterResistanceTest = 1000;
constexpr FaultLocation afterCancellingFactorTest = 1010;
constexpr FaultLocation afterLineImpedanceSquared = 1017;
constexpr FaultLocation afterPositiveSquareTest = 1030;
constexpr FaultLocation afterLineImpedance = 1040;

// Check points of the electrical-length stage, in program order.
constexpr FaultLocation afterTanNumerator = 1163;
constexpr FaultLocation afterTanDenominator = 1193;
constexpr FaultLocation afterNumeratorZeroTest = 1200;
constexpr FaultLocation afterBothZeroTest = 1205;
constexpr FaultLocation afterDenominatorPositiveTest = 1210;
constexpr FaultLocation afterAngleOfOrigin = 1215;
constexpr FaultLocation afterAngleOnNegativeAxis = 1220;
constexpr FaultLocation afterDenominatorZeroTest = 1225;
constexpr FaultLocation afterAngleOnVerticalAxis = 1230;
constexpr FaultLocation afterTanMagnitude = 1247;
constexpr FaultLocation afterMagnitudeLimitTest = 1260;
constexpr FaultLocation afterPrincipalAngle = 1280;
constexpr FaultLocation afterLeftHalfTest = 1300;
constexpr FaultLocation afterAngleInLeftHalf = 1320;
constexpr FaultLocation afterAngleInRightHalf = 1340;
constexpr FaultLocation afterAngleBeyondLimit = 1360;
constexpr FaultLocation afterSignedFraction = 1400;
constexpr FaultLocation afterFractionSignTest = 1420;
constexpr FaultLocation afterFractionAsIs = 1440;
constexpr FaultLocation afterFractionMovedUp = 1460;

// Beyond this tangent the angle is taken as a right angle: 2 to the power 24.
constexpr int largestUsedTangent = 16777216;

// +1 or -1 by the sign of a nonzero y.
Ext signOf(Real y) { return Ext(y) / abs(Ext(y)); }

// The angle from the arctangent, once Y / X is known to be finite.
void arcTangentRule(DesignQuantities& q) {
  const Real y = q.tanNumerator;
  const Real x = q.tanDenominator;
  store(q.tanMagnitude, abs(Ext(y) / Ext(x)), afterTanMagnitude);
  if (checkedComparison(Ext(largestUsedTangent) >= Ext(q.tanMagnitude), afterMagnitudeLimitTest)) {
    store(q.principalAngle, Ext(180) / Ext(3.14159265) * arcTangent(Ext(y) / Ext(x)),
          afterPrincipalAngle);
    if (checkedComparison(Ext(0) >= Ext(x), afterLeftHalfTest)) {
      store(q.electricalAngle, Ext(180) * signOf(y) + Ext(q.principalAngle), afterAngleInLeftHalf);
    } else {
      store(q.electricalAngle, Ext(q.principalAngle), afterAngleInRightHalf);
    }
  } else {
    store(q.electricalAngle, Ext(90) * signOf(y), afterAngleBeyondLimit);
  }
}

// The direction angle of the point (X, Y), from -180 to 180 degrees.
void electricalAngleOf(DesignQuantities& q) {
  const Real y = q.tanNumerator;
  const Real x = q.tanDenominator;
  if (checkedComparison(Ext(y) == Ext(0), afterNumeratorZeroTest)) {
    if (checkedComparison(Ext(x) == Ext(0), afterBothZeroTest)) {
      // Both vanish only through underflow; no angle of an earlier request
      // may stand in for it.
      store(q.electricalAngle, Ext(0), afterAngleOfOrigin);
    } else if (checkedComparison(Ext(x) > Ext(0), afterDenominatorPositiveTest)) {
      arcTangentRule(q);
    } else {
      store(q.electricalAngle, Ext(180), afterAngleOnNegativeAxis);
    }
  } else if (checkedComparison(Ext(x) == Ext(0), afterDenominatorZeroTest)) {
    store(q.electricalAngle, Ext(90) * signOf(y), afterAngleOnVerticalAxis);
  } else {
    arcTangentRule(q);
  }
}

}  // namespace

DesignOutcome lineImpedanceStage(const DesignRequest& request, DesignQuantities& q) {
  const Real a = request.zaReal;
  const Real b = request.zaImag;
  const Real c = request.zbReal;
  const Real d = request.zbImag;
  if (checkedComparison(Ext(c) - Ext(a) == Ext(0), afterResistanceTest)) {
    return DesignOutcome::equalResistances;
  }

  const Ext s = Ext(c) - Ext(a);
  const Ext p = Ext(d) * Ext(a) + Ext(c) * Ext(b);
  const Ext m = Ext(c) * Ext(a) - Ext(d) * Ext(b);
  if (checkedComparison(p == Ext(0), afterCancellingFactorTest)) {
    // p divides and the equal factor w multiplies again; when it vanishes
    // (two resistances, the plain quarter-wave case) m is what remains.
    store(q.lineImpedanceSquared, m, afterLineImpedanceSquared);
  } else {
    const Ext u = (m * s) / p;
    const Ext v = (u + Ext(d)) - Ext(b);
    const Ext w = Ext(c) * Ext(b) + Ext(d) * Ext(a);
    store(q.lineImpedanceSquared, (v * w) / s, afterLineImpedanceSquared);
  }
  if (!checkedComparison(Ext(0) < Ext(q.lineImpedanceSquared), afterPositiveSquareTest)) {
    return DesignOutcome::noRealLineImpedance;
  }
  store(q.lineImpedance, squareRoot(Ext(q.lineImpedanceSquared)), afterLineImpedance);
  return DesignOutcome::matched;
}

void electricalLengthStage(const DesignRequest& request, DesignQuantities& q) {
  const Real a = request.zaReal;
  const Real b = request.zaImag;
  const Real c = request.zbReal;
  const Real d = request.zbImag;
  store(q.tanNumerator, (Ext(c) - Ext(a)) * Ext(q.lineImpedance), afterTanNumerator);
  store(q.tanDenominator, Ext(c) * Ext(b) - Ext(d) * Ext(a), afterTanDenominator);
  electricalAngleOf(q);

  store(q.signedFraction, Ext(q.electricalAngle) / Ext(360), afterSignedFraction);
  if (checkedComparison(Ext(0) <= Ext(q.signedFraction), afterFractionSignTest)) {
    store(q.wavelengthFraction, Ext(q.signedFraction), afterFractionAsIs);
  } else {
    // A negative length is the same match half a wavelength further on.
    store(q.wavelengthFraction, Ext(q.signedFraction) + Ext(0.5), afterFractionMovedUp);
  }
}

}  // namespace msmatch
