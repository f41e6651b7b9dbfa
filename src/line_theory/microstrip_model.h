#pragma once
// The program's closed formulas for a microstrip, evaluated afresh in double
// precision: the impedance of a strip, the effective permittivity of its
// guide wavelength, and the free-space wavelength. Plain numbers in, plain
// numbers out; the width search is not involved.

namespace msmatch {

struct Substrate {
  double dielectricConstant;  // relative
  double heightIn;            // inches
  double conductorIn;         // strip thickness, inches
};

// What the conductor's thickness adds to the width: (t / pi) (1 + ln(2h / t)).
double thicknessCorrectionIn(const Substrate& substrate);

// 376.819437 h / (We sqrt(er) (1 + 1.735 er^-0.07240001 (We / h)^-0.836)),
// with We the width plus the thickness correction.
double stripImpedanceOhms(double widthIn, const Substrate& substrate);

// 1 + a (er - 1) (We / h)^b, with a = 0.6, b = 0.0297 for strips narrower
// than 0.6 h and a = 0.63, b = 0.1255 for the others.
double effectivePermittivity(double widthIn, const Substrate& substrate);

// The speed of light over the frequency, in inches.
double freeSpaceWavelengthIn(double frequencyGhz);

}  // namespace msmatch
