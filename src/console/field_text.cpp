#include "console/field_text.h"

#include <cmath>
#include <cstring>
#include <string_view>

#include "console/line_input.h"
#include "console/number_chars.h"
#include "numeric/extended_value.h"
#include "numeric/invariant.h"

namespace msmatch {
namespace {

// Whether the field reader takes the whole text as a number, flags nothing
// and stores exactly the Real given. The reader rounds the decimal to an
// Extended before the Real, a second rounding that could in principle miss.
// Only the assertion asks it, which a release build leaves out.
[[maybe_unused]] bool readsBackAs(std::string_view text, Real expected) {
  const ScannedNumber scanned = scanNumber(reinterpret_cast<const unsigned char*>(text.data()),
                                           static_cast<int>(text.size()));
  if (scanned.flaw != NumberFlaw::none || scanned.consumed != static_cast<int>(text.size())) {
    return false;
  }
  Real stored = 0;
  roundToReal(Ext::exactly(scanned.value), stored);
  return std::memcmp(&stored, &expected, sizeof stored) == 0;
}

}  // namespace

std::string fieldTextOf(double value) {
  const auto nearest = static_cast<Real>(value);
  if (!std::isfinite(nearest)) return std::string(NumberChars(value).view());
  // The shortest text of a Real is never longer than its exponent form of
  // at most nine digits, so it never has more digits than the reader keeps;
  // and it has been read back through the reader for every finite Real of
  // both signs.
  const NumberChars shortest(nearest);
  MSMATCH_ASSERT(readsBackAs(shortest.view(), nearest));
  return std::string(shortest.view());
}

}  // namespace msmatch
