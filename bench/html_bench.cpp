// The HTML report in-process: a page of 1,000 and of 10,000 design requests
// (the type 1 example), written into a sink that counts the bytes. The time
// per request should not grow with the count: Google Benchmark fits the
// times to a line (BigO) and reports the spread around it (RMS).
#include <benchmark/benchmark.h>

#include <string>

#include "console/key_decoder.h"
#include "html/html_report.h"
#include "html/markup_writer.h"
#include "request_runs.h"
#include "scripted_console.h"

namespace msmatch {
namespace {

using bench::CountedBytes;
using testing::TextBytes;

void htmlReportPage(benchmark::State& state) {
  const auto requests = static_cast<int>(state.range(0));
  const std::string input = bench::typeOneRequests(requests);
  CountedBytes counted;
  MarkupWriter out(counted);
  for (auto _ : state) {
    TextBytes bytes(input);
    runHtmlReport(bytes, out, "bench");
    out.flush();
  }
  state.SetComplexityN(requests);
  bench::reportTimePerRequest(state, requests);
  state.counters["bytesPerRequest"] =
      static_cast<double>(counted.bytes) / (static_cast<double>(state.iterations()) * requests);
}
BENCHMARK(htmlReportPage)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
}  // namespace msmatch
