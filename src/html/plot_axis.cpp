#include "html/plot_axis.h"

#include <algorithm>
#include <cmath>

#include "console/number_chars.h"

namespace msmatch {
namespace {

// A step too fine to count its decimals (0, or one whose power of ten
// underflowed) gets every decimal a double has; one that is not a positive
// number gets none.
int decimalsOf(double step) {
  const double wanted = -std::floor(std::log10(step) + 1e-9);
  if (!(wanted > 0)) return 0;
  return static_cast<int>(std::min<double>(wanted, NumberChars::maxPrecision));
}

}  // namespace

Ticks roundTicks(double low, double high, int count) {
  Ticks ticks{1, {}};
  const double rough = (high - low) / std::max(count, 1);
  if (!(rough > 0) || !std::isfinite(rough)) return ticks;
  const double power = std::pow(10, std::floor(std::log10(rough)));
  const double scaled = rough / power;
  ticks.step = (scaled < 1.5 ? 1 : scaled < 3.5 ? 2 : scaled < 7.5 ? 5 : 10) * power;
  // Multiples counted from whole numbers, so that 0.1 + 0.2 never shows up.
  const double first = std::ceil(low / ticks.step - 1e-9);
  const double last = std::floor(high / ticks.step + 1e-9);
  // A bounded count: far from zero a step of one may no longer move k.
  for (double k = first; k <= last && ticks.values.size() < 4u * std::max(count, 1) + 2; ++k) {
    ticks.values.push_back(k * ticks.step);
  }
  return ticks;
}

std::string tickLabel(double value, double step) {
  std::string label(NumberChars(value, std::chars_format::fixed, decimalsOf(step)).view());
  if (label == "-0" || label.find_first_not_of("-0.") == std::string::npos) return "0";
  return label;
}

}  // namespace msmatch
