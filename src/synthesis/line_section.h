#pragma once
// Line-section synthesis: can one section of line match Za to Zb, and with
// what impedance and electrical length.
#include "synthesis/design_outcome.h"
#include "synthesis/design_quantities.h"
#include "synthesis/design_request.h"

namespace msmatch {

// From the resistance test to lineImpedance: matched, or why no single
// section matches.
DesignOutcome lineImpedanceStage(const DesignRequest& request, DesignQuantities& q);

// electricalAngle and wavelengthFraction; always completes.
void electricalLengthStage(const DesignRequest& request, DesignQuantities& q);

}  // namespace msmatch
