#pragma once
// The figures behind a no-match's reason, for a user to see how far the
// request was from a design: each with its name and unit, taken from what
// the stages stored on their way to the cause (never a design made again).
#include <string_view>

#include "serve/served_request.h"

namespace msmatch {

struct ReasonFigure {
  std::string_view name;   // with its unit, for scripts: line_impedance_ohms
  std::string_view label;  // for people: Line impedance needed
  std::string_view unit;   // after the number for people, with its blank: " ohm", or ""
  double value;
  bool stored;  // a stored Real (its shortest text is the Real's), or a derived double
};

struct ReasonFigures {
  static constexpr int capacity = 6;
  ReasonFigure figures[capacity];
  int count = 0;

  const ReasonFigure* begin() const { return figures; }
  const ReasonFigure* end() const { return figures + count; }
  // The figure of that name, or none.
  const ReasonFigure* find(std::string_view name) const;
};

// The figures of a no-match line's cause; none for any other outcome.
ReasonFigures reasonFiguresOf(const ServedRequest& served);

// Every name reasonFiguresOf can give, in the order it gives them.
inline constexpr std::string_view reasonFigureNames[] = {
    "resistance_ohms",       "line_impedance_squared_ohms_squared",
    "line_impedance_ohms",   "electrical_length_deg",
    "wavelengths",           "narrowest_strip_impedance_ohms",
    "widest_strip_width_in", "widest_strip_impedance_ohms",
    "width_below_zero_in",   "thickness_correction_in",
};

}  // namespace msmatch
