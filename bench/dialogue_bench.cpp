// Whole requests in-process, from the typed line to the last byte of the
// answer, output into a sink that only counts it: the dialogue (the line read
// and echoed, the design, the report laid out) and, beside it, the JSON lines
// of the same file (the line read, the design, the check, the board
// assessment and the JSON text), and the JSON lines without the board
// assessment and its keys, as they were before it: the two in one run give
// what the assessment costs.
// The program itself adds only the reads of standard input and the writes of
// standard output.
#include <benchmark/benchmark.h>

#include <string>

#include "console/console_output.h"
#include "console/key_decoder.h"
#include "dialogue/request_loop.h"
#include "json/json_lines.h"
#include "json/json_writer.h"
#include "request_runs.h"
#include "scripted_console.h"

namespace msmatch {
namespace {

using bench::CountedBytes;
using testing::TextBytes;

constexpr int requestsPerRun = 1000;

void wholeRequest(benchmark::State& state) {
  const std::string requests = bench::typeOneRequests(requestsPerRun);
  CountedBytes counted;
  ConsoleOutput out(counted);
  for (auto _ : state) {
    TextBytes bytes(requests);
    PipedKeyDecoder keys(bytes);
    runDialogue(out, keys);
    out.flush();
  }
  benchmark::DoNotOptimize(counted.bytes);
  bench::reportTimePerRequest(state, requestsPerRun);
}
BENCHMARK(wholeRequest)->Unit(benchmark::kMillisecond);

void runJsonLinesOf(benchmark::State& state, ServiceOptions options) {
  const std::string requests = bench::typeOneRequests(requestsPerRun);
  CountedBytes counted;
  JsonWriter out(counted);
  for (auto _ : state) {
    TextBytes bytes(requests);
    runJsonLines(bytes, out, options);
    out.flush();
  }
  benchmark::DoNotOptimize(counted.bytes);
  bench::reportTimePerRequest(state, requestsPerRun);
}

void jsonLinesRequest(benchmark::State& state) { runJsonLinesOf(state, {}); }
BENCHMARK(jsonLinesRequest)->Unit(benchmark::kMillisecond);

void jsonLinesRequestWithoutBoard(benchmark::State& state) {
  runJsonLinesOf(state, {.assessOnBoard = false, .stubImpedanceOhms = {}});
}
BENCHMARK(jsonLinesRequestWithoutBoard)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace msmatch
