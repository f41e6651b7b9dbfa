#include "network_files/network_two_port.h"

#include "network/evaluator.h"

namespace msmatch {

std::vector<touchstone::TwoPortPoint> networkTwoPort(
    const network::Network& drawn, const board::Board& board,
    const std::vector<double>& frequenciesGhz, double referenceOhms,
    const std::optional<network::Etching>& etching) {
  const network::Evaluator onBoard = etching ? network::Evaluator::etched(drawn, board, *etching)
                                             : network::Evaluator::onBoard(drawn, board);
  std::vector<touchstone::TwoPortPoint> points;
  points.reserve(frequenciesGhz.size());
  for (const double f : frequenciesGhz) {
    const network::SParameters s = onBoard.sParameters(f, referenceOhms);
    points.push_back({f, s.s11, s.s21, s.s12, s.s22});
  }
  return points;
}

}  // namespace msmatch
