// The search walked pass by pass, every pass computing everything again: the
// reference that the skip-ahead search is held to.
#include "numeric/elementary_functions.h"
#include "numeric/microstrip_constants.h"
#include "synthesis/search_steps.h"
#include "synthesis/width_search.h"

namespace msmatch {
namespace {

using namespace search;

// The impedance of the strip at effectiveWidth, and how far it is from the line's.
void measureStrip(const DesignRequest& request, DesignQuantities& q) {
  const Real er = request.dielectricConstant;
  const Real h = request.substrateThickness;
  store(q.scaledHeight, Ext(h) * Ext(microstrip::impedanceScale), afterScaledHeight);
  const Ext g = Ext(q.effectiveWidth) * squareRoot(Ext(er));
  const Ext e1 = power(Ext(er), -Ext(microstrip::dielectricExponent), dielectricPowerEntry);
  const Ext e2 = e1 * Ext(microstrip::fringeFactor);
  const Ext e3 =
      power(Ext(q.effectiveWidth) / Ext(h), -Ext(microstrip::widthExponent), widthPowerEntry);
  const Ext d = g * (e2 * e3 + Ext(1));
  store(q.stripImpedance, Ext(q.scaledHeight) / d, afterStripImpedance);
  store(q.impedanceError, Ext(q.stripImpedance) - Ext(q.lineImpedance), afterImpedanceError);
}

PassOutcome searchPass(const DesignRequest& request, DesignQuantities& q, SearchTrace* trace) {
  if (!effectiveWidthIsPositive(q)) return PassOutcome::noPositiveWidth;
  measureStrip(request, q);
  const int stageIndex = currentStage(q);
  if (trace != nullptr) {
    ++trace->passes;
    ++trace->measurements;
  }
  return stepWidth(q, stageIndex, trace);
}

}  // namespace

DesignOutcome widthSearchWalk(const DesignRequest& request, DesignQuantities& q,
                              SearchTrace* trace) {
  if (const DesignOutcome tested = inputTests(request, q); tested != DesignOutcome::matched) {
    return tested;
  }
  setUpSearch(request, q);
  PassOutcome outcome = PassOutcome::goOn;
  while (outcome == PassOutcome::goOn) {
    if (trace != nullptr && trace->walkBudget > 0 && trace->passes >= trace->walkBudget) {
      trace->walkOverBudget = true;
      return DesignOutcome::noStripWideEnough;
    }
    outcome = searchPass(request, q, trace);
  }
  return searchResult(outcome, q);
}

}  // namespace msmatch
