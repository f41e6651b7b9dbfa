#include "request_mix.h"

#include <charconv>
#include <cmath>

#include "request_sweep.h"

namespace msmatch::mix {
namespace {

// The share of lines whose two ends are resistances: with it about three
// lines in four have a section.
constexpr double resistivePairs = 0.45;

// splitmix64, a stream of its own for every line of every seed.
class Random {
 public:
  Random(std::uint64_t seed, std::uint64_t index) : state_(mix(seed) ^ mix(~index)) {}

  double unit() { return static_cast<double>(next() >> 11) * 0x1p-53; }  // [0, 1)
  double between(double low, double high) { return low + unit() * (high - low); }
  std::uint64_t below(std::uint64_t count) { return next() % count; }

 private:
  std::uint64_t next() { return mix(state_ += 0x9e3779b97f4a7c15ULL); }
  static std::uint64_t mix(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }
  std::uint64_t state_;
};

// A value as typed: so many decimals, the shortest text of the result.
void append(std::string& line, double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  const double rounded = std::round(value * scale) / scale;
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, rounded == 0 ? 0.0 : rounded);
  if (!line.empty()) line += ',';
  line.append(text, written.ptr);
}

}  // namespace

std::string mixLine(std::uint64_t seed, std::uint64_t index) {
  Random random(seed, index);
  std::string line;
  const std::uint64_t networkType = 1 + random.below(3);
  // Nearly half the lines join two resistances, a quarter-wave section's
  // case; elsewhere the transistor's side has its reactance, and so has the
  // source but for an input network, whose source the program takes as a
  // resistance alone.
  const bool resistive = random.unit() < resistivePairs;
  const double za[] = {random.between(5, 200), random.between(-100, 100)};
  const double zb[] = {random.between(5, 200), random.between(-100, 100)};
  append(line, static_cast<double>(networkType), 0);
  append(line, za[0], 1);
  append(line, resistive || networkType == 1 ? 0.0 : za[1], 1);
  append(line, zb[0], 1);
  append(line, resistive ? 0.0 : zb[1], 1);
  append(line, random.between(0.5, 30), 2);
  const sweep::Board& board = sweep::commonBoards[random.below(std::size(sweep::commonBoards))];
  append(line, board.er, 2);
  append(line, board.h, 3);
  append(line, board.t, 4);
  return line;
}

std::string mixLines(std::uint64_t seed, std::uint64_t count) {
  std::string lines;
  for (std::uint64_t i = 0; i < count; ++i) {
    lines += mixLine(seed, i);
    lines += '\n';
  }
  return lines;
}

}  // namespace msmatch::mix
