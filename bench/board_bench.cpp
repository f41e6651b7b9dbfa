// The board design of the type 1 example (14.790199 ohms, 38.27 degrees at
// 4 GHz on h 0.031 in, t 0.0014 in, er 2.55) with the model evaluations it
// takes, over the whole range of widths and from the reported width, beside
// one evaluation of the board model at its width, so that the ratio shows
// what the search costs beyond the model.
#include <benchmark/benchmark.h>

#include "board/board_design.h"
#include "board/board_model.h"

namespace msmatch::board {
namespace {

const BoardDesignRequest typeOneExample{14.790199, 38.266754150390625, 4, {2.55, 0.031, 0.0014}};

void boardDesignTypeOne(benchmark::State& state) {
  BoardDesign design{};
  for (auto _ : state) {
    design = designOnBoard(typeOneExample);
    benchmark::DoNotOptimize(design);
  }
  state.counters["modelEvaluations"] = design.modelEvaluations;
}
BENCHMARK(boardDesignTypeOne);

// The same started from the reported width (0.41546 in), as the board
// assessment starts it.
void boardDesignTypeOneFromReportedWidth(benchmark::State& state) {
  BoardDesignRequest fromReported = typeOneExample;
  fromReported.nearWidthIn = 0.41545987129211426;
  BoardDesign design{};
  for (auto _ : state) {
    design = designOnBoard(fromReported);
    benchmark::DoNotOptimize(design);
  }
  state.counters["modelEvaluations"] = design.modelEvaluations;
}
BENCHMARK(boardDesignTypeOneFromReportedWidth);

void boardModelEvaluation(benchmark::State& state) {
  const double widthIn = designOnBoard(typeOneExample).widthIn;
  double width = widthIn;
  for (auto _ : state) {
    benchmark::DoNotOptimize(width);
    BoardLine line = boardLine(width, typeOneExample.board, typeOneExample.frequencyGhz);
    benchmark::DoNotOptimize(line);
  }
}
BENCHMARK(boardModelEvaluation);

}  // namespace
}  // namespace msmatch::board
