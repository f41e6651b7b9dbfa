#include "hammerstad_jensen.h"

#include <cmath>
#include <numbers>

namespace reference {
namespace {

constexpr double pi = std::numbers::pi;
constexpr double freeSpaceImpedance = 376.730313668;  // ohms

// Impedance of the air-filled line at width ratio u.
double airLineImpedance(double u) {
  const double f = 6 + (2 * pi - 6) * std::exp(-std::pow(30.666 / u, 0.7528));
  return freeSpaceImpedance / (2 * pi) * std::log(f / u + std::sqrt(1 + (2 / u) * (2 / u)));
}

// Effective permittivity of a strip of zero thickness at width ratio u.
double zeroThicknessPermittivity(double u, double er) {
  const double u4 = u * u * u * u;
  const double a = 1 + std::log((u4 + (u / 52) * (u / 52)) / (u4 + 0.432)) / 49 +
                   std::log(1 + std::pow(u / 18.1, 3)) / 18.7;
  const double b = 0.564 * std::pow((er - 0.9) / (er + 3), 0.053);
  return (er + 1) / 2 + (er - 1) / 2 * std::pow(1 + 10 / u, -a * b);
}

}  // namespace

LineProperties analyseMicrostrip(double width, const Substrate& substrate) {
  const double er = substrate.dielectricConstant;
  const double u = width / substrate.height;
  const double t = substrate.conductorThickness / substrate.height;
  const double coth = 1 / std::tanh(std::sqrt(6.517 * u));
  // The thickness widens the strip, less so in the dielectric than in air.
  const double airWidening = t / pi * std::log(1 + 4 * std::numbers::e / (t * coth * coth));
  const double dielectricWidening = (1 + 1 / std::cosh(std::sqrt(er - 1))) / 2 * airWidening;
  const double uAir = u + airWidening;
  const double uDielectric = u + dielectricWidening;

  const double permittivity = zeroThicknessPermittivity(uDielectric, er);
  const double impedanceRatio = airLineImpedance(uAir) / airLineImpedance(uDielectric);
  return {airLineImpedance(uDielectric) / std::sqrt(permittivity),
          permittivity * impedanceRatio * impedanceRatio};
}

double synthesiseWidth(double targetImpedance, const Substrate& substrate) {
  // From a thousandth to a thousand substrate heights: every line from a
  // fraction of an ohm to a few hundred ohms lies inside.
  double narrow = 1e-3 * substrate.height;
  double wide = 1e3 * substrate.height;
  for (int halving = 0; halving < 200 && wide - narrow > 1e-15 * wide; ++halving) {
    const double middle = (narrow + wide) / 2;
    if (analyseMicrostrip(middle, substrate).impedance > targetImpedance) {
      narrow = middle;
    } else {
      wide = middle;
    }
  }
  return (narrow + wide) / 2;
}

}  // namespace reference
