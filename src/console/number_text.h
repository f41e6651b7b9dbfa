#pragma once
// The number text of a Real: sign position, up to 16 significant digits of its
// exact binary value (correctly rounded, ties to even), one trailing blank.
#include <string_view>

#include "numeric/number_model.h"

namespace msmatch {

struct NumberText {
  char characters[24];
  unsigned char length;
  std::string_view view() const { return {characters, length}; }
};

// For a finite value only.
NumberText formatNumber(Real value);

}  // namespace msmatch
