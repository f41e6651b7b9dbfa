#include "stub/line_reach.h"

#include <cmath>

namespace msmatch::stub {

std::optional<ReachEdge> reachEdge(Impedance za, Impedance zb) {
  const double ga = za.real() / std::norm(za);
  const double rb = zb.real();
  const double k = rb * ga - 1;
  // Ga |Zb|^2 - Rb as |Zb|^2 (Ga - Gb): zero, as it should be, for two ends
  // of the same conductance.
  const double m = std::norm(zb) * (ga - rb / std::norm(zb));
  // k < 0 with m >= 0, or k = 0 (then m >= 0 as well): every Z0 reaches.
  // k > 0 brings m > 0: Ga > 1 / Rb >= Rb / |Zb|^2.
  if (!(k > 0) && !(m < 0)) return std::nullopt;
  return ReachEdge{std::sqrt(m / (ga * k)), k < 0};
}

double impedanceBeyondEdge(const ReachEdge& edge) {
  return edge.reachesAbove ? edge.impedanceOhms * reachMargin : edge.impedanceOhms / reachMargin;
}

}  // namespace msmatch::stub
