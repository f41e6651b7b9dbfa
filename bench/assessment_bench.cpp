// The board assessment of the type 1 example (50 ohms to 10 + j15 ohms at
// 4 GHz on h 0.031 in, t 0.0014 in, er 2.55): the board design, its check
// and the reported strip's with their bands, and the warnings, with the
// evaluations of the board model it takes (a band's evaluation is the
// dispersion alone, the static line being the same at every frequency).
#include <benchmark/benchmark.h>

#include "assessment/board_assessment.h"

namespace msmatch {
namespace {

const AssessedDesign typeOneExample{{50, 0},
                                    {10, 15},
                                    4,
                                    {2.55, 0.031, 0.0014},
                                    14.790199279785156,
                                    38.266754150390625,
                                    0.41545987129211426,
                                    0.20445713400840759,
                                    2.3533571046808763};

void boardAssessmentTypeOne(benchmark::State& state) {
  BoardAssessment assessment;
  for (auto _ : state) {
    assessment = assessOnBoard(typeOneExample);
    benchmark::DoNotOptimize(assessment);
  }
  state.counters["modelEvaluations"] = assessment.modelEvaluations;
}
BENCHMARK(boardAssessmentTypeOne);

}  // namespace
}  // namespace msmatch
