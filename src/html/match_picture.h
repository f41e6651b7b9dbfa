#pragma once
// What the pictures of one design are drawn from: the two impedances, the
// design frequency and the check of the reported section. Plain doubles, as
// the check computed them.
#include <optional>

#include "line_theory/match_check.h"

namespace msmatch {

struct MatchPicture {
  Impedance za;  // ohms: the section should show conj(Za) at this end
  Impedance zb;  // ohms: the other end
  double frequencyGhz;
  UniformSection section;    // as the check judged it
  Impedance inputImpedance;  // the check's, at the Za end
  std::optional<MatchBandGhz> band;
};

}  // namespace msmatch
