#include "board/open_end.h"

#include <cmath>

namespace msmatch::board {

double kirschningJansenKosterOpenEnd(double u, double er, double eeff) {
  const double e081 = std::pow(eeff, 0.81);
  const double u08544 = std::pow(u, 0.8544);
  const double xi1 = 0.434907 * (e081 + 0.26) / (e081 - 0.189) * (u08544 + 0.236) / (u08544 + 0.87);
  const double xi2 = 1 + std::pow(u, 0.371) / (2.358 * er + 1);
  const double xi3 =
      1 + 0.5274 * std::atan(0.084 * std::pow(u, 1.9413 / xi2)) / std::pow(eeff, 0.9236);
  const double xi4 =
      1 + 0.0377 * std::atan(0.067 * std::pow(u, 1.456)) * (6 - 5 * std::exp(0.036 * (1 - er)));
  const double xi5 = 1 - 0.218 * std::exp(-7.5 * u);
  return xi1 * xi3 * xi5 / xi4;
}

double hammerstadJensenOpenEnd(double u, double eeff) {
  return 0.412 * (eeff + 0.3) / (eeff - 0.258) * (u + 0.264) / (u + 0.8);
}

bool openEndWithinRange(double widthRatio, double dielectricConstant) {
  return widthRatio >= openEndRange.minWidthRatio && widthRatio <= openEndRange.maxWidthRatio &&
         dielectricConstant <= openEndRange.maxDielectricConstant;
}

}  // namespace msmatch::board
