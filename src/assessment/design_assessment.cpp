#include "assessment/design_assessment.h"

#include "numeric/physical_constants.h"

namespace msmatch {

AssessedDesign assessedDesignOf(const DesignRequest& r, const DesignQuantities& q,
                                Extended effectivePermittivity) {
  return {{r.zaReal, r.zaImag},
          {r.zbReal, r.zbImag},
          r.freqGhz,
          {r.dielectricConstant, r.substrateThickness, r.conductorThickness},
          q.lineImpedance,
          degreesPerWavelength * q.wavelengthFraction,
          q.stripWidth,
          q.lineLength,
          static_cast<double>(effectivePermittivity)};
}

BoardAssessment assessDesign(const DesignRequest& request, const DesignQuantities& quantities,
                             Extended effectivePermittivity, network::BandSought sought) {
  return assessOnBoard(assessedDesignOf(request, quantities, effectivePermittivity), sought);
}

}  // namespace msmatch
