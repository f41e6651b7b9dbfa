#pragma once
// The values of a request that no board or amplifier has, each the sign of
// a mistake a user new to the program makes: millimetres typed where the
// program reads inches, MHz or Hz where it reads GHz, a thickness in the
// dielectric constant's field, the two thicknesses swapped. The design goes
// on; every front end but the plain dialogue names the mistake.
#include "assessment/board_warnings.h"
#include "board/board.h"
#include "synthesis/design_request.h"

namespace msmatch {

// The bounds, beyond any board a microstrip amplifier is built on: a
// substrate of half an inch is 12.7 mm, a conductor of 0.02 in is 0.5 mm
// of copper; 300 GHz is the top of the millimetre band, 10 MHz far below
// any quarter wave a board holds; no substrate's dielectric constant is 30.
inline constexpr double plausibleSubstrateIn = 0.5;
inline constexpr double plausibleConductorIn = 0.02;
inline constexpr double plausibleHighestGhz = 300;
inline constexpr double plausibleLowestGhz = 0.01;
inline constexpr double plausibleDielectricConstant = 30;

// The mistakes the values look like, as board warnings.
BoardWarnings unitMistakes(double frequencyGhz, const board::Board& board);

// The same of a request as stored, for a line without a design (whose
// board assessment has them).
BoardWarnings unitMistakes(const DesignRequest& request);

}  // namespace msmatch
