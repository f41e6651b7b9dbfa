#pragma once
// The board assessment of a design as the program stores it: the one place
// that turns the request's and the design's stored values into the
// assessment's plain numbers, for every front end alike.
#include "assessment/board_assessment.h"
#include "numeric/number_model.h"
#include "synthesis/design_quantities.h"
#include "synthesis/design_request.h"

namespace msmatch {

// The design's plain numbers, with the effective permittivity of its
// guide-wavelength stage.
AssessedDesign assessedDesignOf(const DesignRequest& request, const DesignQuantities& quantities,
                                Extended effectivePermittivity);

// With the effective permittivity of the design's guide-wavelength stage.
BoardAssessment assessDesign(const DesignRequest& request, const DesignQuantities& quantities,
                             Extended effectivePermittivity,
                             network::BandSought sought = network::BandSought::yes);

}  // namespace msmatch
