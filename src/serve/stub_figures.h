#pragma once
// The single stub's check on the board in the shape of a section's check,
// so that every front end shows the two alike: a band that still holds at
// twice the design frequency, where its scan stops, has no upper edge there.
#include "assessment/stub_assessment.h"
#include "line_theory/match_check.h"

namespace msmatch {

// The section is left empty: the network has two.
MatchCheck stubMatchCheck(const stub::StubBoardCheck& check);

}  // namespace msmatch
