#include "transformer/end_lines.h"

#include <cmath>
#include <complex>
#include <numbers>

#include "numeric/invariant.h"

namespace msmatch::transformer {

EndLine endLine(Impedance end, double z0, RealPoint point) {
  MSMATCH_ASSERT(end.real() > 0 && z0 > 0);
  constexpr double pi = std::numbers::pi;
  const Impedance gamma = (end - z0) / (end + z0);
  // Toward the generator the reflection turns as exp(-2 j l): real and
  // positive at the maximum, negative at the minimum.
  const double wanted = point == RealPoint::maximum ? 0 : pi;
  double length = std::remainder(std::arg(gamma) - wanted, 2 * pi) / 2;
  if (length < 0) length += pi;
  if (length >= pi) length = 0;
  // z0 S = z0 (|Z + z0| + |Z - z0|) / (|Z + z0| - |Z - z0|), with the
  // difference as 4 z0 R / (|Z + z0| + |Z - z0|): no cancellation near a
  // reflection of one.
  const double sum = std::abs(end + z0) + std::abs(end - z0);
  const double maximum = sum * sum / (4 * end.real());
  return {length, point == RealPoint::maximum ? maximum : z0 * z0 / maximum};
}

}  // namespace msmatch::transformer
