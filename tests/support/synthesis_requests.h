#pragma once
// Requests and a whole design run for the synthesis tests.
#include "numeric/fault.h"
#include "synthesis/design_quantities.h"
#include "synthesis/design_request.h"
#include "synthesis/guide_wavelength.h"
#include "synthesis/line_section.h"
#include "synthesis/width_search.h"

namespace msmatch::testing {

// The nine values in the order they are typed; each decimal becomes the Real
// nearest to it, as typing it would.
inline DesignRequest request(double type, double za, double zaj, double zb, double zbj, double ghz,
                             double er, double h, double t) {
  return {static_cast<Real>(type), static_cast<Real>(za),  static_cast<Real>(zaj),
          static_cast<Real>(zb),   static_cast<Real>(zbj), static_cast<Real>(ghz),
          static_cast<Real>(er),   static_cast<Real>(h),   static_cast<Real>(t)};
}

// The substrate of most examples: 4 GHz, ER 2.55, 0.031 inch, 0.0014 inch copper.
inline DesignRequest onExampleBoard(double type, double za, double zaj, double zb, double zbj) {
  return request(type, za, zaj, zb, zbj, 4, 2.55, .031, .0014);
}

enum class Reached { noMatchAtImpedance, noMatchAtWidth, lineLength };

// The synthesis stages in the order of one request.
inline Reached designOnce(const DesignRequest& r, DesignQuantities& q,
                          SearchTrace* trace = nullptr) {
  if (lineImpedanceStage(r, q) != DesignOutcome::matched) return Reached::noMatchAtImpedance;
  electricalLengthStage(r, q);
  if (widthSearchStage(r, q, trace) != DesignOutcome::matched) return Reached::noMatchAtWidth;
  guideWavelengthStage(r, q);
  return Reached::lineLength;
}

}  // namespace msmatch::testing
