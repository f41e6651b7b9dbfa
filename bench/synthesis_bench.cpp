// The cost of one design, and of one pass of the width search against the
// elementary functions that every pass has to call.
#include <benchmark/benchmark.h>

#include <vector>

#include "numeric/elementary_functions.h"
#include "numeric/extended_value.h"
#include "synthesis/guide_wavelength.h"
#include "synthesis/line_section.h"
#include "synthesis/width_search.h"

namespace msmatch {
namespace {

const DesignRequest inputNetworkExample = {1, 50, 0, 10, 15, 4, 2.55f, .031f, .0014f};

// A 2-ohm line (1 ohm to 4 ohms): a strip of about 3.7 inches, some 400 passes.
const DesignRequest wideStripRequest = {2, 1, 0, 4, 0, 4, 2.55f, .031f, .0014f};

void wholeDesign(benchmark::State& state) {
  DesignQuantities q;
  for (auto _ : state) {
    bool matched = lineImpedanceStage(inputNetworkExample, q) == DesignOutcome::matched;
    electricalLengthStage(inputNetworkExample, q);
    matched = matched && widthSearchStage(inputNetworkExample, q) == DesignOutcome::matched;
    guideWavelengthStage(inputNetworkExample, q);
    benchmark::DoNotOptimize(matched);
    benchmark::DoNotOptimize(q.lineLength);
  }
}
BENCHMARK(wholeDesign);

// Passes of the search for the wide strip, and the quantities it starts from.
struct PreparedSearch {
  DesignQuantities q;
  int passes = 0;
};

PreparedSearch prepareWideStrip() {
  PreparedSearch prepared;
  SearchTrace trace;
  lineImpedanceStage(wideStripRequest, prepared.q);
  electricalLengthStage(wideStripRequest, prepared.q);
  widthSearchStage(wideStripRequest, prepared.q, &trace);
  prepared.passes = trace.passes;
  return prepared;
}

void perPass(benchmark::State& state, int passes) {
  state.counters["passes"] = passes;
  state.counters["timePerPass"] = benchmark::Counter(
      static_cast<double>(passes),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void widthSearchOfAWideStrip(benchmark::State& state) {
  PreparedSearch prepared = prepareWideStrip();
  for (auto _ : state) {
    DesignOutcome found = widthSearchStage(wideStripRequest, prepared.q);
    benchmark::DoNotOptimize(found);
    benchmark::DoNotOptimize(prepared.q.stripWidth);
  }
  perPass(state, prepared.passes);
}
BENCHMARK(widthSearchOfAWideStrip);

// The same passes with nothing but one square root and the two powers each,
// on the widths of the search's passes (stage 0's, which are nearly all of
// them), the bases formed beforehand so that only the calls are timed.
void elementaryCallsOfTheSameSearch(benchmark::State& state) {
  const PreparedSearch prepared = prepareWideStrip();
  const Real er = wideStripRequest.dielectricConstant;
  const Real h = wideStripRequest.substrateThickness;
  std::vector<Ext> widthOverHeight;
  Real width = 0;
  for (int pass = 0; pass < prepared.passes; ++pass) {
    const Real effective = width + prepared.q.thicknessCorrection;
    widthOverHeight.push_back(Ext(effective) / Ext(h));
    width = width + 0.01f;
  }
  for (auto _ : state) {
    for (const Ext& base : widthOverHeight) {
      benchmark::DoNotOptimize(squareRoot(Ext(er)));
      benchmark::DoNotOptimize(power(Ext(er), -Ext(0.07240001), 0));
      benchmark::DoNotOptimize(power(base, -Ext(0.836), 0));
    }
  }
  perPass(state, prepared.passes);
}
BENCHMARK(elementaryCallsOfTheSameSearch);

}  // namespace
}  // namespace msmatch
