#include "stub/stub_on_board.h"

#include <cmath>
#include <numbers>

#include "board/board_model.h"
#include "board/board_width.h"
#include "line_theory/match_check.h"
#include "stub/band_scan.h"

namespace msmatch::stub {
namespace {

constexpr double pi = std::numbers::pi;

// A strip of the given length at the frequency: its impedance and its
// length in radians of its own guide wavelength there.
UniformSection stripAt(double widthIn, double lengthIn, const board::Board& board,
                       double frequencyGhz) {
  const board::LineFigures figures = board::boardLine(widthIn, board, frequencyGhz).atFrequency;
  const double turns =
      lengthIn * frequencyGhz * std::sqrt(figures.effectivePermittivity) / board::lightInchGhz;
  return {figures.impedanceOhms, 2 * pi * turns};
}

}  // namespace

StubNetworkSections boardSectionsAt(const StubBoardNetwork& network, double frequencyGhz) {
  return {stripAt(network.lineWidthIn, network.lineLengthIn, network.board, frequencyGhz),
          stripAt(network.stubWidthIn, network.stubLengthIn, network.board, frequencyGhz),
          network.end};
}

double boardReflection(const StubBoardNetwork& network, Impedance za, Impedance zb,
                       double frequencyGhz) {
  return reflectionMagnitude(networkInputImpedance(zb, boardSectionsAt(network, frequencyGhz)), za);
}

StubBoardCheck checkOnBoard(const StubBoardNetwork& network, Impedance za, Impedance zb,
                            double frequencyGhz) {
  StubBoardCheck check;
  check.inputImpedance = networkInputImpedance(zb, boardSectionsAt(network, frequencyGhz));
  check.reflection = reflectionMagnitude(check.inputImpedance, za);
  check.returnLossDb = returnLossDb(check.reflection);
  check.standingWaveRatio = standingWaveRatio(check.reflection);
  const std::optional<ScannedBand> band =
      scanBand([&](double ratio) { return boardReflection(network, za, zb, ratio * frequencyGhz); },
               reflectionOfStandingWaveRatio(bandStandingWaveRatio));
  if (band) {
    check.band = StubBandGhz{band->lowRatio * frequencyGhz, band->highRatio * frequencyGhz,
                             band->highRatio - band->lowRatio, band->reachesTop};
  }
  return check;
}

StubOnBoard solutionOnBoard(const SingleStubDesign& design, const StubSolution& solution,
                            double frequencyGhz, const board::Board& board) {
  StubOnBoard laid;
  laid.line = board::designOnBoard({design.lineImpedanceOhms,
                                    degreesPerWavelength * solution.positionWavelengths,
                                    frequencyGhz, board});
  laid.stub =
      board::designOnBoard({design.stubImpedanceOhms,
                            degreesPerWavelength * solution.stubWavelengths, frequencyGhz, board});
  if (laid.line.verdict == board::WidthVerdict::found &&
      laid.stub.verdict == board::WidthVerdict::found) {
    laid.network = StubBoardNetwork{
        board,       laid.line.widthIn, laid.line.lengthIn, laid.stub.widthIn, laid.stub.lengthIn,
        solution.end};
    laid.check = checkOnBoard(*laid.network, design.za, design.zb, frequencyGhz);
  }
  return laid;
}

}  // namespace msmatch::stub
