#pragma once
// What the benchmarks of whole requests share: an input of many copies of
// the type 1 example, a sink that only counts what it is given, and the time
// per request beside the time per run.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

#include "console/output_buffer.h"

namespace msmatch::bench {

inline std::string typeOneRequests(int count) {
  std::string input;
  for (int i = 0; i < count; ++i) input += "1,50,0,10,15,4,2.55,.031,.0014\n";
  return input;
}

class CountedBytes final : public ByteSink {
 public:
  void write(const char*, std::size_t count) override { bytes += count; }
  std::size_t bytes = 0;
};

inline void reportTimePerRequest(benchmark::State& state, int requests) {
  state.counters["timePerRequest"] = benchmark::Counter(
      requests, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace msmatch::bench
