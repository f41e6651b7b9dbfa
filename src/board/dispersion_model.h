#pragma once
// The frequency dependence of a microstrip's figures, each in the form and
// the units of its paper:
// - the effective permittivity: M. Kirschning and R. H. Jansen, "Accurate
//   model for effective dielectric constant of microstrip with validity up
//   to millimetre-wave frequencies", Electronics Letters 18 (6), 1982,
//   pp. 272-273; the product f h in GHz cm;
// - the impedance: R. H. Jansen and M. Kirschning, "Arguments and an
//   accurate model for the power-current formulation of microstrip
//   characteristic impedance", Archiv fur Elektronik und Ubertragungstechnik
//   (AEU) 37, 1983, pp. 108-112; the normalised frequency fn = f h in GHz mm.

#include "board/board.h"

namespace msmatch::board {

// The dispersion of one strip: the terms of both forms that depend on the
// width ratio u = W / h and on er alone are worked out once, so that a sweep
// over frequency evaluates only the rest.
class StripDispersion {
 public:
  StripDispersion(double widthRatio, double dielectricConstant, const LineFigures& staticLine);

  // eeff(f) = er - (er - eeff(0)) / (1 + P(f)).
  double permittivity(double frequencyHeightGhzCm) const;
  // Z0(f) = Z0(0) (R13 / R14)^R17, with the effective permittivity at the
  // same frequency.
  double impedance(double dispersedPermittivity, double normalisedFrequencyGhzMm) const;

 private:
  double u_;
  double er_;
  LineFigures static_;
  // Kirschning and Jansen
  double p1WidthTerm_;
  double p2_;
  double p3WidthTerm_;
  double p4_;
  // Jansen and Kirschning
  double r7_;
  double r8Factor_;
  double r9Factor_;
  double r9Denominator_;
  double r9WidthTerm_;
  double r9DielectricTerm_;
  double r9Denominator6_;
  double r15Factor_;
  double r16Factor_;
  double r16WidthTerm_;
  double r17Factor_;
};

double kirschningJansenPermittivity(double widthRatio, double dielectricConstant,
                                    double staticPermittivity, double frequencyHeightGhzCm);

double jansenKirschningImpedance(double widthRatio, double dielectricConstant,
                                 const LineFigures& staticLine, double dispersedPermittivity,
                                 double normalisedFrequencyGhzMm);

}  // namespace msmatch::board
