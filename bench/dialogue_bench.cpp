// A whole request in-process: the typed line read and echoed, the design, the
// report formatted, output into a sink that drops it. The program itself adds
// only the reads of standard input and the writes of standard output.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

#include "console/console_output.h"
#include "console/key_decoder.h"
#include "dialogue/request_loop.h"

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

void wholeRequest(benchmark::State& state) {
  std::string requests;
  for (int i = 0; i < requestsPerRun; ++i) requests += "1,50,0,10,15,4,2.55,.031,.0014\n";
  DroppedOutput dropped;
  ConsoleOutput out(dropped);
  for (auto _ : state) {
    TextBytes bytes(requests);
    PipedKeyDecoder keys(bytes);
    runDialogue(out, keys);
    out.flush();
  }
  benchmark::DoNotOptimize(dropped.bytes);
  state.counters["timePerRequest"] = benchmark::Counter(
      requestsPerRun, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(wholeRequest)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace msmatch
