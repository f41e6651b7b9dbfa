#pragma once
// The doubles that HundredthsChars is checked on against std::to_chars's
// fixed form with two decimals, drawn where a fast formatter goes wrong:
// beside every hundredth and every half hundredth by a few units in the last
// place, the exact ties (odd multiples of 1/8), sums such as k + 0.005 that
// round on the way, the page's coordinates, every magnitude across the edge
// of the integer path at 2^53, any bit pattern, zeros of both signs. Value n
// of a seed is always the same, so a run can be cut into slices.
#include <cstdint>
#include <functional>

namespace msmatch::hundredths {

double checkedValue(std::uint64_t seed, std::uint64_t index);

// Values from to from + count - 1 of the seed, each written both ways;
// disagree is called with each value whose two texts differ. Returns how
// many did.
std::uint64_t disagreements(std::uint64_t seed, std::uint64_t from, std::uint64_t count,
                            const std::function<void(double)>& disagree);

}  // namespace msmatch::hundredths
