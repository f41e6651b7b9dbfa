#include "board/line_loss.h"

#include <cmath>
#include <numbers>

#include "numeric/invariant.h"

namespace msmatch::board {
namespace {

constexpr double pi = std::numbers::pi;
constexpr double mu0 = 4e-7 * pi;  // H/m

// Wheeler's effective width of a strip of thickness t, as Pucel takes it.
double effectiveWidth(double w, double h, double t) {
  const double logTerm = w / h <= 1 / (2 * pi) ? std::log(4 * pi * w / t) : std::log(2 * h / t);
  return w + t / pi * (1 + logTerm);
}

}  // namespace

bool isLossless(const LineLoss& loss) {
  return loss.conductivitySiemensPerMetre == 0 && loss.lossTangent == 0;
}

double skinDepthMetres(double frequencyGhz, double conductivity) {
  return 1 / std::sqrt(pi * frequencyGhz * 1e9 * mu0 * conductivity);
}

double hammerstadBekkadalRoughness(double roughness, double skinDepth) {
  const double ratio = roughness / skinDepth;
  return 1 + 2 / pi * std::atan(1.4 * ratio * ratio);
}

double pucelConductorLossPerOhm(double widthIn, const Board& board, double z0) {
  MSMATCH_ASSERT(board.conductorIn > 0);
  const double w = widthIn;
  const double h = board.heightIn;
  const double t = board.conductorIn;
  const double we = effectiveWidth(w, h, t);
  const double u = w / h;
  // The last bracket: the edges' share of the current.
  const double edges =
      u <= 1 / (2 * pi) ? std::log(4 * pi * w / t) + t / w : std::log(2 * h / t) - t / h;
  const double spread = 1 + h / we + h / (pi * we) * edges;
  if (u <= 2) {
    const double q = we / (4 * h);
    return 1 / (2 * pi * z0 * h) * (1 - q * q) * spread;
  }
  const double r = we / (2 * h) + 0.94;
  const double wide = we / h + 2 / pi * std::log(2 * pi * std::numbers::e * r);
  return 1 / (z0 * h) / (wide * wide) * (we / h + we / (pi * h) / r) * spread;
}

double conductorAttenuationPerIn(double lossPerOhm, double frequencyGhz, const LineLoss& loss) {
  const double sigma = loss.conductivitySiemensPerMetre;
  const double skin = skinDepthMetres(frequencyGhz, sigma);
  const double surfaceResistance = 1 / (sigma * skin);
  return lossPerOhm * surfaceResistance *
         hammerstadBekkadalRoughness(loss.roughnessRmsMetres, skin);
}

double dielectricAttenuationPerIn(double er, double eeff, double frequencyGhz, double lossTangent) {
  // An air line fills all its field with the "dielectric": a factor of one.
  const double filling = er > 1 ? (eeff - 1) / (er - 1) : 1;
  return pi * frequencyGhz / lightInchGhz * er / std::sqrt(eeff) * filling * lossTangent;
}

}  // namespace msmatch::board
