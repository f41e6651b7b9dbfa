// The classic width against the board's on the realistic requests of a
// seeded sweep: the distribution of the width error of the reported strip
// against the board design's width, of the reported strip's return loss
// under the board model, and the share of designs with each warning. The
// figures of the manual's BOARD section.
//
//   board_sweep [--requests N] [--seed S]
//
// N requests of the sweep are drawn (100,000 unless given); those of the
// realistic kind that give a design with a board design are measured.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "request_sweep.h"
#include "scripted_console.h"
#include "serve/request_service.h"
#include "sweep_figures.h"

using namespace msmatch;
using tools::quantile;

int main(int argc, char** argv) {
  const tools::SweepCommand command =
      tools::readSweepOptions(argc, argv, {.requests = 100000, .seed = 19}, "board_sweep");
  if (!command.options) return command.exitStatus;
  const auto [requests, seed] = *command.options;

  std::string lines;
  for (std::uint64_t i = 0; i < requests; ++i) {
    sweep::RequestKind kind;
    const DesignRequest r = sweep::sweepRequest(seed, i, &kind);
    if (kind == sweep::RequestKind::realisticBoard) lines += sweep::requestLine(r) + "\n";
  }
  testing::TextBytes bytes(std::move(lines));
  RequestService service(bytes);
  ServedRequest served;
  std::vector<double> widthErrors;
  std::vector<double> returnLosses;
  // The same for the designs without a warning: inside every range of the
  // models and below every frequency limit.
  std::vector<double> plainWidthErrors;
  std::vector<double> plainReturnLosses;
  int designs = 0;
  int beyondVswr = 0;
  int warned[boardWarningCount] = {};
  while (service.serveNext(served)) {
    const Designed* design = served.designed();
    if (design == nullptr) continue;
    ++designs;
    const BoardAssessment& board = design->board.value();
    board.warnings.forEach([&warned](BoardWarning w) { ++warned[static_cast<int>(w)]; });
    if (!board.design || !board.reportedStrip) continue;
    const double boardWidth = board.design->design.widthIn;
    widthErrors.push_back(std::abs(design->quantities.stripWidth / boardWidth - 1));
    const MatchCheck& onBoard = board.reportedStrip->check;
    returnLosses.push_back(onBoard.returnLossDb);
    if (onBoard.reflection > 0.2) ++beyondVswr;
    if (board.warnings.empty()) {
      plainWidthErrors.push_back(widthErrors.back());
      plainReturnLosses.push_back(onBoard.returnLossDb);
    }
  }

  const std::size_t measured = widthErrors.size();
  std::printf("seed %llu, %llu requests drawn: %d realistic designs, %zu with a board design\n",
              static_cast<unsigned long long>(seed), static_cast<unsigned long long>(requests),
              designs, measured);
  std::printf("width error of the reported strip against the board width:\n");
  std::printf("  median %.2f %%, 90th percentile %.2f %%, worst %.1f %%\n",
              100 * quantile(widthErrors, 0.5), 100 * quantile(widthErrors, 0.9),
              100 * quantile(widthErrors, 1));
  std::printf("return loss of the reported strip on the board at the design frequency:\n");
  std::printf("  median %.1f dB, 10th percentile %.1f dB, worst %.2f dB\n",
              quantile(returnLosses, 0.5), quantile(returnLosses, 0.1), quantile(returnLosses, 0));
  std::printf("  worse than VSWR 1.5: %.1f %%\n",
              measured ? 100.0 * beyondVswr / static_cast<double>(measured) : 0.0);
  std::printf("the %zu of them without a warning:\n", plainWidthErrors.size());
  std::printf("  width error median %.2f %%, 90th percentile %.2f %%, worst %.1f %%\n",
              100 * quantile(plainWidthErrors, 0.5), 100 * quantile(plainWidthErrors, 0.9),
              100 * quantile(plainWidthErrors, 1));
  std::printf("  return loss median %.1f dB, 10th percentile %.1f dB, worst %.2f dB\n",
              quantile(plainReturnLosses, 0.5), quantile(plainReturnLosses, 0.1),
              quantile(plainReturnLosses, 0));
  std::printf("designs with each warning:\n");
  for (int w = 0; w < boardWarningCount; ++w) {
    std::printf("  %-40s %5.1f %%\n",
                std::string(warningWord(static_cast<BoardWarning>(w))).c_str(),
                designs ? 100.0 * warned[w] / designs : 0.0);
  }
  return 0;
}
