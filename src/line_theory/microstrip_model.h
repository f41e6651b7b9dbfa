#pragma once
// The program's closed formulas for a microstrip, evaluated afresh in double
// precision: the impedance of a strip, the effective permittivity of its
// guide wavelength, and the free-space wavelength. Plain numbers in, plain
// numbers out; the width search is not involved. The constants are the
// design code's own (numeric/microstrip_constants.h).

namespace msmatch {

struct Substrate {
  double dielectricConstant;  // relative
  double heightIn;            // inches
  double conductorIn;         // strip thickness, inches
};

// What the conductor's thickness adds to the width: (t / pi) (1 + ln(2h / t)).
double thicknessCorrectionIn(const Substrate& substrate);

// impedanceScale h / (We sqrt(er) (1 + fringeFactor er^-dielectricExponent
// (We / h)^-widthExponent)), with We the width plus the thickness correction.
double stripImpedanceOhms(double widthIn, const Substrate& substrate);

// 1 + a (er - 1) (We / h)^b, with the narrow regime's a and b for strips
// narrower than narrowStripLimit h and the wide regime's for the others.
double effectivePermittivity(double widthIn, const Substrate& substrate);

// The speed of light over the frequency, in inches.
double freeSpaceWavelengthIn(double frequencyGhz);

}  // namespace msmatch
