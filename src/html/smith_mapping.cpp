/*
 * Turns a normalised impedance into a reflection coefficient, then into picture coordinates.
 */
#include "html/smith_mapping.h"

#include <cmath>

namespace msmatch {

ChartPoint smithPoint(NormalisedImpedance z) {
  // Infinity over infinity would give NaN, so this skips the division.
  if (std::isinf(z.real()) || std::isinf(z.imag())) return {1, 0};
  const std::complex<double> reflection = (z - 1.0) / (z + 1.0);
  return {reflection.real(), reflection.imag()};
}

PicturePoint onPicture(const ChartFrame& frame, ChartPoint point) {
  return {frame.centreX + frame.radius * point.x, frame.centreY - frame.radius * point.y};
}

}  // namespace msmatch
