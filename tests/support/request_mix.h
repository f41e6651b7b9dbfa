#pragma once
// A seeded realistic mix of request lines, as an engineer would pipe them
// through the program: resistances 5 to 200 ohm, reactances within 100 ohm
// either way, 0.5 to 30 GHz, the common boards. About three lines in four
// have a single section; the rest are no matches that go on to the single
// stub. The benchmarks measure the front ends on it rather than on one
// example line, whose cost is nothing like a no match's.
#include <cstdint>
#include <string>

namespace msmatch::mix {

// Line index of the mix with this seed, without its line end: always the
// same line, whatever else is drawn.
std::string mixLine(std::uint64_t seed, std::uint64_t index);

// Lines 0 to count - 1, each ended by a line feed.
std::string mixLines(std::uint64_t seed, std::uint64_t count);

}  // namespace msmatch::mix
