// A no-match line against a design line, each as its JSON line in-process
// (the line read, the design or the single stub with every solution laid
// out and checked on the board, the JSON text): their ratio in one run is
// what a no match costs over a design. Beside them the board check of the
// single stub's recommended solution of the same no match, with the
// frequencies its band finder evaluates for each band edge as counters.
#include <benchmark/benchmark.h>

#include <string>

#include "assessment/stub_assessment.h"
#include "board/line_loss.h"
#include "json/json_lines.h"
#include "json/json_writer.h"
#include "network/etching.h"
#include "request_runs.h"
#include "scripted_console.h"
#include "stub/stub_on_board.h"

namespace msmatch {
namespace {

constexpr int requestsPerRun = 1000;
// The textbook FET's input at 4 GHz: no single section matches it.
constexpr const char* noMatchLine = "1,50,0,4.413,-26.755,4,2.55,.031,.0014\n";
constexpr const char* designLine = "1,50,0,10,15,4,2.55,.031,.0014\n";

void runJsonLinesOf(benchmark::State& state, const char* line) {
  std::string requests;
  for (int i = 0; i < requestsPerRun; ++i) requests += line;
  bench::CountedBytes counted;
  JsonWriter out(counted);
  for (auto _ : state) {
    testing::TextBytes bytes(requests);
    runJsonLines(bytes, out, {});
    out.flush();
  }
  benchmark::DoNotOptimize(counted.bytes);
  bench::reportTimePerRequest(state, requestsPerRun);
}

void jsonLinesNoMatchLine(benchmark::State& state) { runJsonLinesOf(state, noMatchLine); }
BENCHMARK(jsonLinesNoMatchLine)->Unit(benchmark::kMillisecond);

void jsonLinesDesignLine(benchmark::State& state) { runJsonLinesOf(state, designLine); }
BENCHMARK(jsonLinesDesignLine)->Unit(benchmark::kMillisecond);

void stubBoardCheckOfTheFetsInput(benchmark::State& state) {
  const DesignRequest request{1, 50, 0, 4.413f, -26.755f, 4, 2.55f, .031f, .0014f};
  const StubAssessment assessed = assessStub(request, {});
  const stub::SingleStubDesign& design = assessed.design;
  const stub::StubSolution& solution = design.solutions[design.recommended];
  const board::Board board{request.dielectricConstant, request.substrateThickness,
                           request.conductorThickness};
  stub::StubOnBoard laid;
  for (auto _ : state) {
    laid = stub::solutionOnBoard(design, solution, request.freqGhz, board);
    benchmark::DoNotOptimize(laid);
  }
  state.counters["lowEdgeEvaluations"] = laid.band.lowEdgeEvaluations;
  state.counters["highEdgeEvaluations"] = laid.band.highEdgeEvaluations;
}
BENCHMARK(stubBoardCheckOfTheFetsInput)->Unit(benchmark::kMicrosecond);

// The same solution laid out and checked as etched too, on copper with a
// loss tangent: what the etched layout adds, with its model evaluations.
void etchedStubOfTheFetsInput(benchmark::State& state) {
  const DesignRequest request{1, 50, 0, 4.413f, -26.755f, 4, 2.55f, .031f, .0014f};
  const StubAssessment assessed = assessStub(request, {});
  const stub::SingleStubDesign& design = assessed.design;
  const stub::StubSolution& solution = design.solutions[design.recommended];
  const board::Board board{request.dielectricConstant, request.substrateThickness,
                           request.conductorThickness};
  network::Etching etching;
  etching.loss = {board::copperConductivity, 0, 0.002};
  stub::StubOnBoard laid;
  for (auto _ : state) {
    laid = stub::solutionOnBoard(design, solution, request.freqGhz, board, etching);
    benchmark::DoNotOptimize(laid);
  }
  state.counters["etchedModelEvaluations"] = laid.etchedModelEvaluations;
}
BENCHMARK(etchedStubOfTheFetsInput)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace msmatch
