// The JSON lines in-process, beside the dialogue's whole request of the same
// file: the line read, the design, the check and the JSON text, output into
// a sink that drops it.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

#include "console/console_output.h"
#include "console/key_decoder.h"
#include "json/json_lines.h"
#include "json/json_writer.h"

namespace msmatch {
namespace {

constexpr int requestsPerRun = 1000;

class TextBytes final : public ByteSource {
 public:
  explicit TextBytes(const std::string& text) : text_(text) {}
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

class DroppedOutput final : public ByteSink {
 public:
  void write(const char*, std::size_t count) override { bytes += count; }
  std::size_t bytes = 0;
};

void jsonLinesRequest(benchmark::State& state) {
  std::string requests;
  for (int i = 0; i < requestsPerRun; ++i) requests += "1,50,0,10,15,4,2.55,.031,.0014\n";
  DroppedOutput dropped;
  JsonWriter out(dropped);
  for (auto _ : state) {
    TextBytes bytes(requests);
    runJsonLines(bytes, out);
    out.flush();
  }
  benchmark::DoNotOptimize(dropped.bytes);
  state.counters["timePerRequest"] = benchmark::Counter(
      requestsPerRun, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(jsonLinesRequest)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace msmatch
