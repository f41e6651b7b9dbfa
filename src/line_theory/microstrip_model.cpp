#include "line_theory/microstrip_model.h"

#include <cmath>
#include <numbers>

namespace msmatch {
namespace {

constexpr double lightInchesPerSecond = 299792458.0 / 0.0254;
constexpr double wideStripRatio = 0.6;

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
  const double fringe = 1.735 * std::pow(er, -0.07240001) * std::pow(we / h, -0.836);
  return 376.819437 * h / (we * std::sqrt(er) * (1 + fringe));
}

double effectivePermittivity(double widthIn, const Substrate& substrate) {
  const double er = substrate.dielectricConstant;
  const double h = substrate.heightIn;
  const bool narrow = widthIn / h < wideStripRatio;
  const double a = narrow ? wideStripRatio : 0.63;
  const double b = narrow ? 0.0297 : 0.1255;
  return 1 + a * (er - 1) * std::pow(effectiveWidthIn(widthIn, substrate) / h, b);
}

double freeSpaceWavelengthIn(double frequencyGhz) {
  return lightInchesPerSecond / (frequencyGhz * 1e9);
}

}  // namespace msmatch
