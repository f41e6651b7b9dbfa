#include "board/static_model.h"

#include <cmath>
#include <numbers>

namespace msmatch::board {
namespace {

constexpr double pi = std::numbers::pi;
constexpr double freeSpaceImpedanceOhms = 376.730313668;

// A product in place of pow(): within a unit or two in the last place of it.
double cube(double x) { return x * x * x; }

// The air-filled line at width ratio u:
//   f(u) = 6 + (2 pi - 6) exp(-(30.666 / u)^0.7528)
//   Z01(u) = eta0 / (2 pi) ln(f(u) / u + sqrt(1 + (2 / u)^2))
double airLineImpedance(double u) {
  const double f = 6 + (2 * pi - 6) * std::exp(-std::pow(30.666 / u, 0.7528));
  return freeSpaceImpedanceOhms / (2 * pi) * std::log(f / u + std::sqrt(1 + (2 / u) * (2 / u)));
}

// The effective permittivity of a strip of zero thickness:
//   a(u) = 1 + ln((u^4 + (u / 52)^2) / (u^4 + 0.432)) / 49 + ln(1 + (u / 18.1)^3) / 18.7
//   b(er) = 0.564 ((er - 0.9) / (er + 3))^0.053
//   eeff(u, er) = (er + 1) / 2 + (er - 1) / 2 (1 + 10 / u)^(-a(u) b(er))
double dielectricExponent(double er) { return 0.564 * std::pow((er - 0.9) / (er + 3), 0.053); }

double zeroThicknessPermittivity(double u, double er, double b) {
  const double u4 = u * u * u * u;
  const double a = 1 + std::log((u4 + (u / 52) * (u / 52)) / (u4 + 0.432)) / 49 +
                   std::log(1 + cube(u / 18.1)) / 18.7;
  return (er + 1) / 2 + (er - 1) / 2 * std::pow(1 + 10 / u, -a * b);
}

// What the thickness T = t / h adds to the width ratio in air:
//   du1 = T / pi ln(1 + 4 e / (T coth^2(sqrt(6.517 u))))
// zero for a strip of no thickness (the limit of T ln(1 / T)).
double airWidening(double u, double thicknessRatio) {
  if (thicknessRatio == 0) return 0;
  const double coth = 1 / std::tanh(std::sqrt(6.517 * u));
  return thicknessRatio / pi * std::log(1 + 4 * std::numbers::e / (thicknessRatio * coth * coth));
}

}  // namespace

StaticBoardTerms::StaticBoardTerms(const Board& onBoard)
    : board(onBoard),
      permittivityExponent(dielectricExponent(onBoard.dielectricConstant)),
      // In the dielectric the thickness widens the strip less:
      //   dur = (1 + 1 / cosh(sqrt(er - 1))) / 2 du1
      dielectricWidening((1 + 1 / std::cosh(std::sqrt(onBoard.dielectricConstant - 1))) / 2) {}

LineFigures hammerstadJensenLine(double widthIn, const Board& board) {
  return hammerstadJensenLine(widthIn, StaticBoardTerms(board));
}

LineFigures hammerstadJensenLine(double widthIn, const StaticBoardTerms& terms) {
  const Board& board = terms.board;
  const double er = board.dielectricConstant;
  const double u = widthIn / board.heightIn;
  const double du1 = airWidening(u, board.conductorIn / board.heightIn);
  const double dur = terms.dielectricWidening * du1;
  const double u1 = u + du1;
  const double ur = u + dur;

  // Z0 = Z01(ur) / sqrt(eeff(ur, er)), eeff = eeff(ur, er) (Z01(u1) / Z01(ur))^2
  const double permittivityAtUr = zeroThicknessPermittivity(ur, er, terms.permittivityExponent);
  const double impedanceAtUr = airLineImpedance(ur);
  const double airRatio = airLineImpedance(u1) / impedanceAtUr;
  return {impedanceAtUr / std::sqrt(permittivityAtUr), permittivityAtUr * airRatio * airRatio};
}

}  // namespace msmatch::board
