#include "assessment/design_assessment.h"

namespace msmatch {

BoardAssessment assessDesign(const DesignRequest& r, const DesignQuantities& q,
                             Extended effectivePermittivity) {
  // Exact in a double, as the front ends' own electrical length.
  constexpr double degreesPerWavelength = 360;
  return assessOnBoard({{r.zaReal, r.zaImag},
                        {r.zbReal, r.zbImag},
                        r.freqGhz,
                        {r.dielectricConstant, r.substrateThickness, r.conductorThickness},
                        q.lineImpedance,
                        degreesPerWavelength * q.wavelengthFraction,
                        q.stripWidth,
                        q.lineLength,
                        static_cast<double>(effectivePermittivity)});
}

}  // namespace msmatch
