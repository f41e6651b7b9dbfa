#pragma once
// What every network kind asks of its ends before it is designed.

namespace msmatch::network {

// The largest Q of an end a network is designed for. Matching an end of
// Q takes a network of loaded Q about as high, whose loss and band grow
// with it: an etched microstrip line's unloaded Q is a few hundred at best,
// so above 1000 the lossless design is a fiction (at Q 1e31 a dead short
// and RETURN LOSS 0 DB).
inline constexpr double maximumEndQ = 1000;

}  // namespace msmatch::network
