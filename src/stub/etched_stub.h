#pragma once
// The single stub as it is to be etched: the board design's stub shortened
// by what its end adds on the board, so that the network matches with its
// open end's extension or its via. The open stub loses the extension
// (Kirschning, Jansen and Koster 1981); the shorted stub the length of its
// own line whose shorted input has the via's reactance at the design
// frequency, atan(w L / Zs) of electrical length. A stub shorter than its
// allowance gains half a guide wavelength, where its admittance repeats.
//
// The lines are judged lossless here, as the board design is; the series
// line is measured to the stub's centre line and keeps its length, as the
// junction itself is not modelled.
#include <optional>

#include "board/board.h"
#include "network/etching.h"
#include "network/network.h"

namespace msmatch::stub {

struct EtchedStub {
  double lengthIn;     // to draw, from the line to the open end or the via's centre
  double allowanceIn;  // what the end adds: the board design's length less the drawn one
};

// The stub (the cascade's last element, a drawn strip) of a laid-out
// single-stub cascade.
EtchedStub etchedStub(const network::Network& laidOut, const board::Board& board,
                      const network::Etching& etching);

// The cascade with the stub's drawn length so shortened.
network::Network etchedCascade(const network::Network& laidOut, const board::Board& board,
                               const network::Etching& etching);

}  // namespace msmatch::stub
