#include "stub/stub_positions.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace msmatch::stub {
namespace {

constexpr double pi = std::numbers::pi;

// The position at which the reflection of Zb, at angle phiB, has turned to
// the angle t: it turns by -2 beta d, so d = (phiB - t) / (4 pi) wavelengths,
// taken into [0, 0.5).
double positionOfAngle(double phiB, double t) {
  const double turns = (phiB - t) / (4 * pi);
  const double wrapped = turns - 0.5 * std::floor(2 * turns);
  return wrapped < 0.5 ? wrapped : 0;
}

}  // namespace

// The conductance g is met where cos t = c, and
//   1 + c = (1 - |G|)^2 (S - g) / (2 |G| g),  1 - c = (1 - |G|^2) (g S - 1) / (2 |G| g),
// so tan^2(t / 2) = S (g S - 1) / (S - g). Taken so, the angle keeps its
// precision where c is close to -1 or 1. Close to -1 the admittance is large
// and its conductance changes fast with c; c worked out on its own would be
// off by a rounding of 1 there, and the conductance with it.
std::vector<double> stubPositionsWavelengths(Impedance za, Impedance zb, double lineImpedanceOhms) {
  const double z0 = lineImpedanceOhms;
  // conj(Za) has the conductance of Za: Ra / |Za|^2.
  const double g = za.real() / std::norm(za) * z0;
  const Impedance sum = zb + z0;
  const Impedance reflection = (zb - z0) / sum;
  const double rho = std::abs(reflection);
  // 1 - |G|^2 without the cancellation that a |G| close to 1 would bring.
  const double oneMinusRhoSquared = 4 * zb.real() * z0 / std::norm(sum);
  const double s = (1 + rho) * (1 + rho) / oneMinusRhoSquared;

  const double belowTop = s - g;        // g <= S
  const double aboveFloor = g * s - 1;  // g >= 1 / S
  if (belowTop < -reachRoundingAllowance * s || aboveFloor < -reachRoundingAllowance * g * s) {
    return {};
  }
  const double t = 2 * std::atan2(std::sqrt(s * std::fmax(aboveFloor, 0.0)),
                                  std::sqrt(std::fmax(belowTop, 0.0)));
  // Zb on its own line (|G| = 0) has no angle: the stub goes at Zb.
  const double phiB = std::arg(reflection);
  double first = positionOfAngle(phiB, t);
  double second = positionOfAngle(phiB, -t);
  if (first == second) return {first};
  if (second < first) std::swap(first, second);
  return {first, second};
}

}  // namespace msmatch::stub
