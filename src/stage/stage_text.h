#pragma once
// The stage as plain text for a person at a terminal: the transistors'
// figures, then the networks' request lines, one a line and last of all, so
// that the tail of the output piped into msmatch designs them in the
// dialogue:
//
//   msmatch --stage fet.s2p --frequency 4 --substrate 2.55,0.031,0.0014 | tail -n 2 | msmatch
#include <string>

#include "stage/stage_design.h"

namespace msmatch {

std::string stageText(const StageDesign& stage);

}  // namespace msmatch
