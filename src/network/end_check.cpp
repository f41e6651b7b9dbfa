#include "network/end_check.h"

#include <cmath>

namespace msmatch::network {
namespace {

bool finite(Impedance z) { return std::isfinite(z.real()) && std::isfinite(z.imag()); }

bool active(Impedance z) { return z.real() < 0 || !finite(z); }

// |X| / R above the largest, written so that a vanishing R cannot overflow.
bool qTooHigh(Impedance z) { return std::abs(z.imag()) > maximumEndQ * z.real(); }

}  // namespace

std::optional<EndRefusal> endRefusal(Impedance za, Impedance zb) {
  if (active(za) || active(zb)) return EndRefusal::notPassive;
  if (za.real() == 0 || zb.real() == 0) return EndRefusal::withoutResistance;
  if (qTooHigh(za) || qTooHigh(zb)) return EndRefusal::qTooHigh;
  return std::nullopt;
}

}  // namespace msmatch::network
