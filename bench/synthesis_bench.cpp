// The cost of one design and of width searches, each with the program's
// skip-ahead search beside the walk it agrees with (so that each ratio comes
// from one run), and of one pass of the search against the power of the
// width ratio that every pass has to call.
#include <benchmark/benchmark.h>

#include <vector>

#include "numeric/elementary_functions.h"
#include "numeric/extended_value.h"
#include "synthesis/guide_wavelength.h"
#include "synthesis/line_section.h"
#include "synthesis/search_steps.h"
#include "synthesis/strip_model.h"
#include "synthesis/width_search.h"

namespace msmatch {
namespace {

using Search = DesignOutcome (*)(const DesignRequest&, DesignQuantities&, SearchTrace*);

const DesignRequest inputNetworkExample = {1, 50, 0, 10, 15, 4, 2.55f, .031f, .0014f};

// A 2-ohm line (1 ohm to 4 ohms): a strip of about 3.7 inches, some 370 passes.
const DesignRequest wideStripRequest = {2, 1, 0, 4, 0, 4, 2.55f, .031f, .0014f};

// 0.03 ohm: some 300 inches, beyond what the last stage's step can move,
// about 30,000 passes.
const DesignRequest lastStageStall = {2, .02f, 0, .03f, 0, 4, 2.55f, .031f, .0014f};

// 0.01 ohm on ER 1: beyond the widest strip stage 0 reaches, near 2^18
// inches, some 23 million passes.
const DesignRequest beyondTheWidestStrip = {2, .02f, 0, .005f, 0, 4, 1, 10, .0014f};

// A conductor of 10^8 inches: its thickness correction dwarfs every step,
// so the strip stays the same over hundreds of widths of stage 0 and over
// every width of the finer stages; the line is that strip's impedance to the
// Real. The walk goes on to the widest strip, some 23 million passes.
const DesignRequest plateauBoard = {1, 1, 0, 13813.761f, 0, 4, 2.55f, 1e8f, 1e8f};

// The request of the seeded sweeps on which the search measures the most
// strips: 19, where the walk takes 355 passes (a plateau board of seed 1).
const DesignRequest mostMeasured = {1, 1, 0, 464081.44f, 0, 28, 4.4f, 11518821, 50.08491f};

void wholeDesignWith(benchmark::State& state, Search search) {
  DesignQuantities q;
  for (auto _ : state) {
    bool matched = lineImpedanceStage(inputNetworkExample, q) == DesignOutcome::matched;
    electricalLengthStage(inputNetworkExample, q);
    matched = matched && search(inputNetworkExample, q, nullptr) == DesignOutcome::matched;
    guideWavelengthStage(inputNetworkExample, q);
    benchmark::DoNotOptimize(matched);
    benchmark::DoNotOptimize(q.lineLength);
  }
}
void wholeDesign(benchmark::State& state) { wholeDesignWith(state, widthSearchStage); }
void wholeDesignWalk(benchmark::State& state) { wholeDesignWith(state, widthSearchWalk); }
BENCHMARK(wholeDesign);
BENCHMARK(wholeDesignWalk);

// The quantities a search starts from, and the passes it takes.
DesignQuantities preparedFor(const DesignRequest& r, Search search, SearchTrace& trace) {
  DesignQuantities q;
  lineImpedanceStage(r, q);
  electricalLengthStage(r, q);
  search(r, q, &trace);
  return q;
}

void perPass(benchmark::State& state, int passes) {
  state.counters["timePerPass"] = benchmark::Counter(
      static_cast<double>(passes),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void widthSearchOf(benchmark::State& state, const DesignRequest& r, Search search) {
  SearchTrace trace;
  DesignQuantities q = preparedFor(r, search, trace);
  for (auto _ : state) {
    DesignOutcome outcome = search(r, q, nullptr);
    benchmark::DoNotOptimize(outcome);
    benchmark::DoNotOptimize(q.stripWidth);
  }
  state.counters["passes"] = trace.passes;
  state.counters["measured"] = trace.measurements;
  perPass(state, trace.measurements);
}

void widthSearchOfAWideStrip(benchmark::State& state) {
  widthSearchOf(state, wideStripRequest, widthSearchStage);
}
void widthSearchOfAWideStripWalk(benchmark::State& state) {
  widthSearchOf(state, wideStripRequest, widthSearchWalk);
}
void widthSearchOfALastStageStall(benchmark::State& state) {
  widthSearchOf(state, lastStageStall, widthSearchStage);
}
void widthSearchOfALastStageStallWalk(benchmark::State& state) {
  widthSearchOf(state, lastStageStall, widthSearchWalk);
}
void widthSearchBeyondTheWidestStrip(benchmark::State& state) {
  widthSearchOf(state, beyondTheWidestStrip, widthSearchStage);
}
void widthSearchBeyondTheWidestStripWalk(benchmark::State& state) {
  widthSearchOf(state, beyondTheWidestStrip, widthSearchWalk);
}
void widthSearchOnAPlateauBoard(benchmark::State& state) {
  widthSearchOf(state, plateauBoard, widthSearchStage);
}
void widthSearchOnAPlateauBoardWalk(benchmark::State& state) {
  widthSearchOf(state, plateauBoard, widthSearchWalk);
}
void widthSearchOfTheMostMeasured(benchmark::State& state) {
  widthSearchOf(state, mostMeasured, widthSearchStage);
}
void widthSearchOfTheMostMeasuredWalk(benchmark::State& state) {
  widthSearchOf(state, mostMeasured, widthSearchWalk);
}
BENCHMARK(widthSearchOfAWideStrip);
BENCHMARK(widthSearchOfAWideStripWalk);
BENCHMARK(widthSearchOfALastStageStall)->Unit(benchmark::kMicrosecond);
BENCHMARK(widthSearchOfALastStageStallWalk)->Unit(benchmark::kMicrosecond);
BENCHMARK(widthSearchBeyondTheWidestStrip)->Unit(benchmark::kMicrosecond);
BENCHMARK(widthSearchBeyondTheWidestStripWalk)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(widthSearchOfTheMostMeasured);
BENCHMARK(widthSearchOfTheMostMeasuredWalk);
BENCHMARK(widthSearchOnAPlateauBoard)->Unit(benchmark::kMicrosecond);
BENCHMARK(widthSearchOnAPlateauBoardWalk)->Unit(benchmark::kMillisecond)->Iterations(1);

// The widths of stage 0 of the wide strip's walk, and the search's values
// at them, so that one pass and one power are timed on the same widths.
struct StageZeroWidths {
  DesignQuantities q;
  std::vector<Real> widths;
};

StageZeroWidths stageZeroOfTheWideStrip() {
  StageZeroWidths s;
  SearchTrace trace;
  s.q = preparedFor(wideStripRequest, widthSearchWalk, trace);
  for (Real width = 0; width <= trace.widthAfterStepBack[0];) {
    s.widths.push_back(width);
    width = search::forwardStepFrom(width, search::searchStages[0].step);
  }
  return s;
}

// One pass of the program's search: the effective width and its test, the
// impedance and the step.
void onePass(benchmark::State& state) {
  StageZeroWidths s = stageZeroOfTheWideStrip();
  DesignQuantities& q = s.q;
  const search::StripModel model(wideStripRequest, q);
  for (auto _ : state) {
    for (const Real width : s.widths) {
      q.stripWidth = width;
      q.searchStage = 0;
      if (search::effectiveWidthIsPositive(q)) {
        benchmark::DoNotOptimize(model.measure(q));
        benchmark::DoNotOptimize(search::stepWidth(q, 0, nullptr));
      }
    }
  }
  perPass(state, static_cast<int>(s.widths.size()));
}
BENCHMARK(onePass);

// The power of the width ratio alone, on the same widths, the ratios formed
// beforehand so that only the calls are timed.
void powerOfTheWidthRatio(benchmark::State& state) {
  const StageZeroWidths s = stageZeroOfTheWideStrip();
  const Real h = wideStripRequest.substrateThickness;
  std::vector<Ext> ratios;
  for (const Real width : s.widths) {
    Real effective = 0;
    roundToReal(Ext(width) + Ext(s.q.thicknessCorrection), effective);
    ratios.push_back(Ext(effective) / Ext(h));
  }
  for (auto _ : state) {
    for (const Ext& ratio : ratios) benchmark::DoNotOptimize(power(ratio, -Ext(0.836), 0));
  }
  perPass(state, static_cast<int>(ratios.size()));
}
BENCHMARK(powerOfTheWidthRatio);

}  // namespace
}  // namespace msmatch
