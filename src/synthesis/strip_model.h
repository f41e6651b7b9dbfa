#pragma once
// The strip impedance that each pass of the width search measures, with the
// values that every pass of a request shares formed once.
#include <cmath>

#include "numeric/elementary_functions.h"
#include "numeric/extended_value.h"
#include "numeric/invariant.h"
#include "numeric/microstrip_constants.h"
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
    store(q.scaledHeight, Ext(h_) * Ext(microstrip::impedanceScale), afterScaledHeight);
    rootOfDielectric_ = squareRoot(Ext(er));
    const Ext e1 = power(Ext(er), -Ext(microstrip::dielectricExponent), dielectricPowerEntry);
    dielectricTerm_ = e1 * Ext(microstrip::fringeFactor);
  }

  // The rest of a pass at q.effectiveWidth, in the walk's order: stores
  // stripImpedance and impedanceError, and gives the impedance as evaluated,
  // before its rounding to Real.
  Ext measure(DesignQuantities& q) const {
    const Ext impedance = impedanceAt(q);
    store(q.stripImpedance, impedance, afterStripImpedance);
    // The difference of two finite Reals: nothing for Ext to test.
    store(q.impedanceError, Ext::exactly(static_cast<Extended>(q.stripImpedance) - q.lineImpedance),
          afterImpedanceError);
    return impedance;
  }

  // The square root of ER and e2 = 1.735 ER^-0.07240001, as every pass uses them.
  Ext rootOfDielectric() const { return rootOfDielectric_; }
  Ext dielectricTerm() const { return dielectricTerm_; }

 private:
  // scaledHeight / (We sqrt(ER) (e2 (We/H)^-0.836 + 1)), with the operations
  // of Ext in its order but on the Extended values themselves: the same
  // value to the bit, without the fault test of each operation, whose 80-bit
  // spills cost about as much as the rest of a pass. None of them can fault,
  // whatever the effective width: for H and ER positive and any finite We the
  // products and quotients stay far inside Extended's range (We/H is at most
  // 2^277, its power at most 2^232, the divisor nonzero for a nonzero We); a
  // zero We gives a not-a-number without a fault either way, and a negative
  // one stops at the power's entry check, which the power still makes. The
  // divisor's range is asserted.
  Ext impedanceAt(const DesignQuantities& q) const {
    const Extended we = q.effectiveWidth;
    const Extended g = we * rootOfDielectric_.value();
    const Extended e3 = power(Ext::exactly(we / static_cast<Extended>(h_)),
                              -Ext(microstrip::widthExponent), widthPowerEntry)
                            .value();
    const Extended d = g * (dielectricTerm_.value() * e3 + 1);
    MSMATCH_ASSERT(!(we > 0 && std::isfinite(we)) || (d > 0 && std::isfinite(d)));
    return Ext::exactly(static_cast<Extended>(q.scaledHeight) / d);
  }

  Real h_;
  Ext rootOfDielectric_ = Ext(0);
  Ext dielectricTerm_ = Ext(0);
};

}  // namespace msmatch::search
