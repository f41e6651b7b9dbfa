#include "line_theory/microstrip_model.h"

#include <cmath>
#include <numbers>

#include "numeric/microstrip_constants.h"
#include "numeric/physical_constants.h"

namespace msmatch {
namespace {

constexpr double lightInchesPerSecond = speedOfLightMetresPerSecond / metresPerInch;

double effectiveWidthIn(double widthIn, const Substrate& substrate) {
  return widthIn + thicknessCorrectionIn(substrate);
}

}  // namespace

double thicknessCorrectionIn(const Substrate& substrate) {
  const double h = substrate.heightIn;
  const double t = substrate.conductorIn;
  return t / std::numbers::pi * (1 + std::log(2 * h / t));
}

double stripImpedanceOhms(double widthIn, const Substrate& substrate) {
  const double er = substrate.dielectricConstant;
  const double h = substrate.heightIn;
  const double we = effectiveWidthIn(widthIn, substrate);
  const double fringe = microstrip::fringeFactor * std::pow(er, -microstrip::dielectricExponent) *
                        std::pow(we / h, -microstrip::widthExponent);
  return microstrip::impedanceScale * h / (we * std::sqrt(er) * (1 + fringe));
}

double effectivePermittivity(double widthIn, const Substrate& substrate) {
  const double er = substrate.dielectricConstant;
  const double h = substrate.heightIn;
  const bool narrow = widthIn / h < microstrip::narrowStripLimit;
  const double a = narrow ? microstrip::narrowStripFactor : microstrip::wideStripFactor;
  const double b = narrow ? microstrip::narrowStripExponent : microstrip::wideStripExponent;
  return 1 + a * (er - 1) * std::pow(effectiveWidthIn(widthIn, substrate) / h, b);
}

double freeSpaceWavelengthIn(double frequencyGhz) {
  return lightInchesPerSecond / (frequencyGhz * 1e9);
}

}  // namespace msmatch
