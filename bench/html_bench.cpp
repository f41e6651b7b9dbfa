// The HTML report in-process: a page of 1,000 and of 10,000 design requests
// (the type 1 example), written into a sink that counts the bytes. The time
// per request should not grow with the count: Google Benchmark fits the
// times to a line (BigO) and reports the spread around it (RMS).
#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

#include "console/console_output.h"
#include "console/key_decoder.h"
#include "html/html_report.h"
#include "html/markup_writer.h"

namespace msmatch {
namespace {

class RequestText final : public ByteSource {
 public:
  explicit RequestText(const std::string& text) : text_(text) {}
  bool nextByte(unsigned char& byte) override {
    if (next_ == text_.size()) return false;
    byte = static_cast<unsigned char>(text_[next_++]);
    return true;
  }
  bool nextByteWithin(int, unsigned char& byte) override { return nextByte(byte); }

 private:
  const std::string& text_;
  std::size_t next_ = 0;
};

class CountedOutput final : public ByteSink {
 public:
  void write(const char*, std::size_t count) override { bytes += count; }
  std::size_t bytes = 0;
};

void htmlReportPage(benchmark::State& state) {
  const auto requests = static_cast<int>(state.range(0));
  std::string input;
  for (int i = 0; i < requests; ++i) input += "1,50,0,10,15,4,2.55,.031,.0014\n";
  CountedOutput counted;
  MarkupWriter out(counted);
  for (auto _ : state) {
    RequestText bytes(input);
    runHtmlReport(bytes, out, "bench");
    out.flush();
  }
  state.SetComplexityN(requests);
  state.counters["timePerRequest"] = benchmark::Counter(
      requests, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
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
