// The realistic mix of request lines (tests/support/request_mix.h) on
// standard output, to pipe through the program:
//   request_mix_lines [COUNT [SEED]]   (defaults: 10000 lines, seed 29)
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "request_mix.h"

int main(int argc, char** argv) {
  const std::uint64_t count = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 10000;
  const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 29;
  for (std::uint64_t i = 0; i < count; ++i) {
    const std::string line = msmatch::mix::mixLine(seed, i) + '\n';
    if (std::fwrite(line.data(), 1, line.size(), stdout) != line.size()) return 1;
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
