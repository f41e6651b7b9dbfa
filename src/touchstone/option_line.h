#pragma once
// The option line, "# <unit> <parameter> <format> R <ohms>": its tokens in
// any order and any case, each one optional, with the defaults GHz, S, MA
// and R 50.
#include <string>
#include <string_view>
#include <vector>

#include "numeric/refusal.h"

namespace msmatch::touchstone {

enum class DataFormat {
  magnitudeAngle,  // MA: magnitude, angle in degrees
  decibelAngle,    // DB: 20 log10 of the magnitude, angle in degrees
  realImaginary,   // RI
};

struct FrequencyUnit {
  std::string_view name;  // as messages write it: "Hz", "kHz", "MHz", "GHz"
  double perGhz;          // how many of the unit make one GHz
};

struct OptionLine {
  FrequencyUnit unit{"GHz", 1};
  DataFormat format = DataFormat::magnitudeAngle;
  double referenceOhms = 50;
};

// The tokens after the '#', or what is wrong with them.
OrRefusal<OptionLine> readOptionLine(const std::vector<std::string_view>& tokens);

}  // namespace msmatch::touchstone
