// The HTML report in-process: a page of 1,000 and of 10,000 design requests
// (the type 1 example), written into a sink that counts the bytes; and the
// page's coordinates, as std::to_chars writes them and as the page does. The time
// per request should not grow with the count: Google Benchmark fits the
// times to a line (BigO) and reports the spread around it (RMS).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "console/key_decoder.h"
#include "console/number_chars.h"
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

namespace msmatch {
namespace {

// The page's coordinates to two decimals, the general fixed form of
// std::to_chars beside the formatter the page uses: the same bytes (checked
// here on the way), so that their ratio in one run is what it saves.
std::vector<double> pageCoordinates() {
  std::vector<double> values;
  for (int i = 0; i < 10000; ++i) values.push_back(std::fmod(i * 7.318530717958648, 700) - 20);
  return values;
}

template <typename Text>
void coordinatesOf(benchmark::State& state, const Text& text) {
  const std::vector<double> values = pageCoordinates();
  std::size_t bytes = 0;
  for (const double v : values) {
    if (text(v) != NumberChars(v, std::chars_format::fixed, 2).view()) {
      state.SkipWithError("not the bytes of std::to_chars");
      return;
    }
  }
  for (auto _ : state) {
    for (const double v : values) bytes += text(v).size();
  }
  benchmark::DoNotOptimize(bytes);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * values.size()));
}

void coordinatesToChars(benchmark::State& state) {
  coordinatesOf(state, [](double v) {
    return std::string(NumberChars(v, std::chars_format::fixed, 2).view());
  });
}
BENCHMARK(coordinatesToChars);

void coordinatesHundredths(benchmark::State& state) {
  coordinatesOf(state, [](double v) { return std::string(HundredthsChars(v).view()); });
}
BENCHMARK(coordinatesHundredths);

}  // namespace
}  // namespace msmatch
