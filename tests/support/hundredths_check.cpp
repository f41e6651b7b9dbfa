#include "hundredths_check.h"

#include <bit>
#include <charconv>
#include <cmath>

#include "console/number_chars.h"

namespace msmatch::hundredths {
namespace {

std::uint64_t mixed(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

// splitmix64, a stream of its own for every value of every seed.
class Random {
 public:
  Random(std::uint64_t seed, std::uint64_t index) : state_(mixed(seed) ^ mixed(~index)) {}
  std::uint64_t next() { return mixed(state_ += 0x9e3779b97f4a7c15ULL); }
  double unit() { return static_cast<double>(next() >> 11) * 0x1p-53; }  // [0, 1)
  // An integer from -limit to limit.
  std::int64_t around(std::int64_t limit) {
    return static_cast<std::int64_t>(next() % static_cast<std::uint64_t>(2 * limit + 1)) - limit;
  }

 private:
  std::uint64_t state_;
};

// A few units in the last place up or down, none as often as any other.
double nudged(Random& random, double value) {
  const std::int64_t steps = random.around(4);
  for (std::int64_t i = 0; i < steps; ++i) value = std::nextafter(value, HUGE_VAL);
  for (std::int64_t i = 0; i > steps; --i) value = std::nextafter(value, -HUGE_VAL);
  return value;
}

// Every sixth power of ten of integers, so that small values are as common
// as large ones.
std::int64_t anyInteger(Random& random) {
  constexpr std::int64_t limits[] = {10, 1000, 100000, 10000000, 1000000000, 100000000000000};
  return random.around(limits[random.next() % std::size(limits)]);
}

}  // namespace

double checkedValue(std::uint64_t seed, std::uint64_t index) {
  Random random(seed, index);
  switch (index % 8) {
    case 0: return nudged(random, static_cast<double>(anyInteger(random)) / 100);
    case 1: return nudged(random, static_cast<double>(2 * anyInteger(random) + 1) / 200);
    case 2: {  // an exact tie: an odd number of eighths, below 2^53
      const auto eighths = static_cast<double>(2 * (random.next() >> 13) + 1);
      const double tie = eighths / 8;
      return random.next() % 2 ? tie : -tie;
    }
    case 3: return (random.unit() * 2 - 1) * 2000;  // the page's coordinates and beyond
    case 4: {  // any magnitude from 1e-12 to 1e20, across the edge at 2^53
      const double magnitude = std::pow(10.0, random.unit() * 32 - 12);
      return random.next() % 2 ? magnitude : -magnitude;
    }
    case 5: return std::bit_cast<double>(random.next());  // any double, not-a-number included
    case 6: {  // k + 0.005 and k + 0.015 as double sums, and k/100 + a tiny step
      const auto k = static_cast<double>(anyInteger(random));
      switch (random.next() % 3) {
        case 0: return k + 0.005;
        case 1: return k + 0.015;
        default: return k / 100 + 1e-9 * static_cast<double>(random.around(3));
      }
    }
    default: {  // the edges: zeros, the smallest numbers, 2^52 and 2^53
      constexpr double edges[] = {0.0,    -0.0,   0x1p-1074, 0x1p-1022, 0.005, 0.015,
                                  0x1p52, 0x1p53, 0x1p60,    0.125,     1e-3,  9.995};
      const double edge = nudged(random, edges[random.next() % std::size(edges)]);
      return random.next() % 2 ? edge : -edge;
    }
  }
}

std::uint64_t disagreements(std::uint64_t seed, std::uint64_t from, std::uint64_t count,
                            const std::function<void(double)>& disagree) {
  std::uint64_t found = 0;
  for (std::uint64_t i = from; i < from + count; ++i) {
    const double value = checkedValue(seed, i);
    if (HundredthsChars(value).view() != NumberChars(value, std::chars_format::fixed, 2).view()) {
      ++found;
      disagree(value);
    }
  }
  return found;
}

}  // namespace msmatch::hundredths
