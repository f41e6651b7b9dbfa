#include "amplifier/renormalisation.h"

#include <cmath>

namespace msmatch::amplifier {

namespace {

// The reflection of the new reference against the old one.
double referenceStep(double fromOhms, double toOhms) {
  return (toOhms - fromOhms) / (toOhms + fromOhms);
}

}  // namespace

SParameters renormalised(const SParameters& s, PortResistances from, PortResistances to) {
  if (from.port1Ohms == to.port1Ohms && from.port2Ohms == to.port2Ohms) return s;
  const double g1 = referenceStep(from.port1Ohms, to.port1Ohms);
  const double g2 = referenceStep(from.port2Ohms, to.port2Ohms);
  const Complex loop = s.s12 * s.s21;
  const Complex d = (1.0 - g1 * s.s11) * (1.0 - g2 * s.s22) - g1 * g2 * loop;
  const double transmission = std::sqrt((1 - g1 * g1) * (1 - g2 * g2));
  return {((s.s11 - g1) * (1.0 - g2 * s.s22) + g2 * loop) / d, s.s21 * transmission / d,
          s.s12 * transmission / d, ((s.s22 - g2) * (1.0 - g1 * s.s11) + g1 * loop) / d};
}

}  // namespace msmatch::amplifier
