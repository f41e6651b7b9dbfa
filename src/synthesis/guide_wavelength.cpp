#include "synthesis/guide_wavelength.h"

#include "numeric/elementary_functions.h"
#include "numeric/extended_value.h"
#include "numeric/microstrip_constants.h"
#include "synthesis/checked_comparison.h"

namespace msmatch {
namespace {

// Check points, in program order; each regime has its own statement.
constexpr FaultLocation afterWidthRatio = 2169;
constexpr FaultLocation afterRegimeTest = 2180;
constexpr FaultLocation narrowPowerEntry = 2200;
constexpr FaultLocation afterGuideFactorNarrow = 2230;
constexpr FaultLocation widePowerEntry = 2270;
constexpr FaultLocation afterGuideFactorWide = 2299;
constexpr FaultLocation afterLineLength = 2316;

// The effective dielectric constant is 1 + a (ER - 1) (We / H)^b.
struct Regime {
  double a;
  double b;
  FaultLocation powerEntry;
  FaultLocation afterGuideFactor;
};

constexpr Regime narrowStrip = {microstrip::narrowStripFactor, microstrip::narrowStripExponent,
                                narrowPowerEntry, afterGuideFactorNarrow};
constexpr Regime wideStrip = {microstrip::wideStripFactor, microstrip::wideStripExponent,
                              widePowerEntry, afterGuideFactorWide};

}  // namespace

void guideWavelengthStage(const DesignRequest& request, DesignQuantities& q, GuideTrace* trace) {
  const Real er = request.dielectricConstant;
  const Real h = request.substrateThickness;
  store(q.widthRatio, Ext(q.stripWidth) / Ext(h), afterWidthRatio);
  const Regime& regime =
      checkedComparison(Ext(microstrip::narrowStripLimit) > Ext(q.widthRatio), afterRegimeTest)
          ? narrowStrip
          : wideStrip;
  // The regime goes by the reported width, the formula by the last pass's
  // effectiveWidth.
  const Ext t1 = Ext(er) - Ext(1);
  const Ext t2 = t1 * Ext(regime.a);
  const Ext t3 = power(Ext(q.effectiveWidth) / Ext(h), Ext(regime.b), regime.powerEntry);
  const Ext t4 = t2 * t3 + Ext(1);
  if (trace != nullptr) trace->effectivePermittivity = t4.value();
  store(q.guideFactor, squareRoot(Ext(er) / t4), regime.afterGuideFactor);
  store(q.lineLength, Ext(q.guideFactor) * Ext(q.uncorrectedLength), afterLineLength);
}

}  // namespace msmatch
