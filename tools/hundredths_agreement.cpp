// HundredthsChars against std::to_chars's fixed form with two decimals on
// the values of tests/support/hundredths_check.h, by default a hundred
// million of them (the unit tests check a slice):
//   hundredths_agreement [COUNT [SEED]]   (defaults: 100000000, seed 29)
// Prints the count and every value that disagrees (at most 20); the exit
// status is 1 when any did.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "hundredths_check.h"

int main(int argc, char** argv) {
  const std::uint64_t count = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 100000000;
  const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 29;
  std::uint64_t shown = 0;
  const std::uint64_t found =
      msmatch::hundredths::disagreements(seed, 0, count, [&shown](double value) {
        if (shown++ < 20) std::printf("disagrees: %a (%.17g)\n", value, value);
      });
  std::printf("%llu values of seed %llu: %llu disagree\n", static_cast<unsigned long long>(count),
              static_cast<unsigned long long>(seed), static_cast<unsigned long long>(found));
  return found == 0 ? 0 : 1;
}
