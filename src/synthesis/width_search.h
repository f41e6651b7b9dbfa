#pragma once
// The input tests, the free-space wavelength and the stepped search for the
// strip width whose impedance is the line impedance.
#include "synthesis/design_quantities.h"
#include "synthesis/design_request.h"

namespace msmatch {

// False: no match (a failed input test, or no usable width).
bool widthSearchStage(const DesignRequest& request, DesignQuantities& q);

}  // namespace msmatch
