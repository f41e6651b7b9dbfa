#pragma once
// The physical length of the section on the microstrip.
#include "synthesis/design_quantities.h"
#include "synthesis/design_request.h"

namespace msmatch {

void guideWavelengthStage(const DesignRequest& request, DesignQuantities& q);

}  // namespace msmatch
