#pragma once
// Two-ports joined port 2 to port 1, by their S-parameters, both against
// the same reference at the joint (the star product; no chain matrix, which
// a transistor's parameters need not have):
//
//   D   = 1 - A22 B11
//   S11 = A11 + A12 A21 B11 / D,   S21 = A21 B21 / D
//   S12 = A12 B12 / D,             S22 = B22 + B12 B21 A22 / D
//
// and the figures of a whole amplifier against its source and load, whose
// resistances are the references of its ports: the transducer gain is
// |S21|^2 and each port's return loss that of S11 or S22.
#include "amplifier/s_parameters.h"

namespace msmatch::amplifier {

SParameters cascaded(const SParameters& first, const SParameters& second);

// The same two-port seen from its other end: port 1 and port 2 swapped.
SParameters reversed(const SParameters& s);

struct AmplifierFigures {
  double transducerGainDb;
  double inputReturnLossDb;   // against the source, -20 log10 |S11|
  double outputReturnLossDb;  // against the load, -20 log10 |S22|
};

// s against the source resistance at port 1 and the load's at port 2.
AmplifierFigures amplifierFigures(const SParameters& s);

}  // namespace msmatch::amplifier
