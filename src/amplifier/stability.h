#pragma once
// The stability of a two-port at one frequency:
//
//   Delta = S11 S22 - S12 S21
//   K     = (1 - |S11|^2 - |S22|^2 + |Delta|^2) / (2 |S12 S21|)   (Rollett 1962)
//   mu    = (1 - |S11|^2) / (|S22 - Delta conj(S11)| + |S12 S21|)
//   mu'   = (1 - |S22|^2) / (|S11 - Delta conj(S22)| + |S12 S21|)
//                                         (Edwards and Sinsky, IEEE Trans. MTT 40, 1992)
//
// mu is the distance from the centre of the load plane's Smith chart to its
// nearest unstable load, mu' the same in the source plane. The two-port is
// unconditionally stable, stable for every passive source and load, when
// K > 1 and |Delta| < 1, and, in one figure, just when mu > 1 (or mu' > 1).
// The decision here is Rollett's, which the conjugate match needs.
//
// A unilateral two-port (S12 S21 = 0) has an infinite K. Parameters so
// large that a product overflows (|S11| of 1e200) give no figures at all:
// finite is false and no verdict is drawn from them.
#include "amplifier/s_parameters.h"

namespace msmatch::amplifier {

struct Stability {
  Complex delta;
  double deltaMagnitude;
  double rollettK;
  double mu;                   // the load plane's
  double muPrime;              // the source plane's
  bool finite;                 // every figure a number, no product overflowed
  bool unconditionallyStable;  // finite, K > 1 and |Delta| < 1
};

Stability stabilityOf(const SParameters& s);

}  // namespace msmatch::amplifier
