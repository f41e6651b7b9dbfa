#pragma once
// A seeded sweep of requests, from realistic boards to absurd ones: the
// input of the comparison of the skip-ahead width search with the walk, and
// of any comparison of a front end with the dialogue. Request n of a seed is
// always the same, whatever else is drawn, so a sweep can be cut into slices.
#include <cstdint>
#include <string>

#include "synthesis/design_request.h"

namespace msmatch::sweep {

struct Board {
  double er, h, t;
};

// Common substrates: PTFE, RT/duroid, FR-4, ceramics, alumina, GaAs.
inline constexpr Board commonBoards[] = {
    {2.2, .031, .0014},  {2.55, .031, .0014}, {2.33, .062, .0014}, {3.0, .02, .0007},
    {3.38, .032, .0014}, {3.48, .02, .0007},  {4.4, .062, .0014},  {4.5, .008, .0007},
    {6.15, .025, .0007}, {9.8, .025, .0002},  {10.2, .05, .0007},  {12.9, .004, .0002},
    {2.94, .01, .0007},  {1, .1, .0014},
};

// The kinds of request the sweep draws, each with a share of the draws.
enum class RequestKind {
  realisticBoard,   // common substrates and impedances, typed as an engineer would
  resistivePair,    // two resistances: a quarter-wave section
  narrowStrip,      // below one step of the search, below zero width, thick conductors
  wideStrip,        // targets from one inch up to the last stage's stall
  binadeEdge,       // targets on and near a power of two of the width
  finerStageStall,  // targets beyond the stall of a finer stage (256 to 262144 inches)
  widestStrip,      // targets beyond the widest strip stage 0 reaches (2^18 inches)
  faultingRequest,  // one of the numeric faults of the design
  plateauBoard,     // a thickness correction that dwarfs the step, a line on a plateau's impedance
  absurdValues,     // any Reals, zeros and signs
};

const char* kindName(RequestKind kind);

// Request number index of the sweep with this seed, and its kind.
DesignRequest sweepRequest(std::uint64_t seed, std::uint64_t index, RequestKind* kind = nullptr);

// The request as the dialogue's input line: the nine values separated by
// commas, each written so that typing it stores that very Real (the sign of
// a zero included).
std::string requestLine(const DesignRequest& request);

// The nine Reals that the dialogue's field reader stores for a typed line.
DesignRequest typedRequest(const std::string& line);

}  // namespace msmatch::sweep
