#pragma once
// The units a user may give and read lengths in: the program works in
// inches, a board's drawing is often in millimetres or mils.
#include <string_view>

#include "numeric/physical_constants.h"

namespace msmatch {

enum class LengthUnit { inch, millimetre, mil };

inline constexpr double milsPerInch = 1000;

// How many of the unit make an inch.
constexpr double unitsPerInch(LengthUnit unit) {
  switch (unit) {
    case LengthUnit::inch: return 1;
    case LengthUnit::millimetre: return millimetresPerInch;
    case LengthUnit::mil: return milsPerInch;
  }
  return 1;
}

// As a user writes it and the output names it: "in", "mm", "mil".
constexpr std::string_view unitName(LengthUnit unit) {
  switch (unit) {
    case LengthUnit::inch: return "in";
    case LengthUnit::millimetre: return "mm";
    case LengthUnit::mil: return "mil";
  }
  return "in";
}

}  // namespace msmatch
