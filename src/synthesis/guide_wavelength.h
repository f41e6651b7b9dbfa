#pragma once
// The physical length of the section on the microstrip.
#include "numeric/number_model.h"
#include "synthesis/design_quantities.h"
#include "synthesis/design_request.h"

namespace msmatch {

// What the stage computed on the way, for whoever wants to report it (the
// road of a request always asks; the dialogue ignores it).
struct GuideTrace {
  // 1 + a (ER - 1) (We / H)^b, the permittivity the guide wavelength is for.
  Extended effectivePermittivity = 0;
};

void guideWavelengthStage(const DesignRequest& request, DesignQuantities& q,
                          GuideTrace* trace = nullptr);

}  // namespace msmatch
