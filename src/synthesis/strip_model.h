#pragma once
// The strip impedance that each pass of the width search measures, with the
// values that every pass of a request shares formed once.
#include "numeric/elementary_functions.h"
#include "numeric/extended_value.h"
#include "synthesis/design_quantities.h"
#include "synthesis/design_request.h"
#include "synthesis/search_steps.h"

namespace msmatch::search {

class StripModel {
 public:
  // Formed in the first pass that gets past its positive-width test, at the
  // place where that pass stores scaledHeight: a fault there is the first
  // pass's. Every later pass would store the same scaledHeight again, and
  // take the same square root and power of ER.
  StripModel(const DesignRequest& request, DesignQuantities& q) : h_(request.substrateThickness) {
    const Real er = request.dielectricConstant;
    store(q.scaledHeight, Ext(h_) * Ext(376.819437), afterScaledHeight);
    rootOfDielectric_ = squareRoot(Ext(er));
    const Ext e1 = power(Ext(er), -Ext(0.07240001), dielectricPowerEntry);
    dielectricTerm_ = e1 * Ext(1.735);
  }

  // The rest of a pass at q.effectiveWidth, in the walk's order: stores
  // stripImpedance and impedanceError, and gives the impedance as evaluated,
  // before its rounding to Real.
  Ext measure(DesignQuantities& q) const {
    const Ext g = Ext(q.effectiveWidth) * rootOfDielectric_;
    const Ext e3 = power(Ext(q.effectiveWidth) / Ext(h_), -Ext(0.836), widthPowerEntry);
    const Ext d = g * (dielectricTerm_ * e3 + Ext(1));
    const Ext impedance = Ext(q.scaledHeight) / d;
    store(q.stripImpedance, impedance, afterStripImpedance);
    store(q.impedanceError, Ext(q.stripImpedance) - Ext(q.lineImpedance), afterImpedanceError);
    return impedance;
  }

  // The square root of ER and e2 = 1.735 ER^-0.07240001, as every pass uses them.
  Ext rootOfDielectric() const { return rootOfDielectric_; }
  Ext dielectricTerm() const { return dielectricTerm_; }

 private:
  Real h_;
  Ext rootOfDielectric_ = Ext(0);
  Ext dielectricTerm_ = Ext(0);
};

}  // namespace msmatch::search
