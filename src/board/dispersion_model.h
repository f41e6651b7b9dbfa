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

// The terms of both forms that depend on er alone: the same for every strip
// of a board.
struct DielectricDispersion {
  explicit DielectricDispersion(double dielectricConstant);
  double er;
  // Kirschning and Jansen
  double p2;
  double p4;
  // Jansen and Kirschning
  double r1Term;  // 0.3144 exp(-R1)
  double r8DielectricTerm;
  double r9Factor;
  double r9Denominator;
  double r9DielectricTerm;
  double r9Denominator6;
  double r15Factor;
  double r16Factor;
};

// The terms of both forms that depend on the frequency and er alone: the
// same for every strip of a board at that frequency, so that a search over
// widths at one frequency works them out once.
struct FrequencyDispersion {
  FrequencyDispersion(const DielectricDispersion& dielectric, double frequencyHeightGhzCm,
                      double normalisedFrequencyGhzMm);
  double fh;
  // Kirschning and Jansen
  double p1Factor;  // 0.6315 + 0.525 / (1 + 0.157 fh)^20
  double p3Term;    // 1 - exp(-(fh / 3.87)^4.97)
  // Jansen and Kirschning
  double r5;
  double r5Denominator;  // 1 + 1.2992 R5
  double r8Term;         // (fn / 18.365)^2.745
  double r9Leading;      // 5.086 R4 R5 / (0.3838 + 0.386 R4)
  double r16Leading;     // 0.0503 er^2 R11
  double r17Term;        // exp(-0.026 fn^1.15656 - R15)
};

// The dispersion of one strip: the terms of both forms that depend on the
// width ratio u = W / h and on er alone are worked out once, so that a sweep
// over frequency evaluates only the rest.
class StripDispersion {
 public:
  StripDispersion(double widthRatio, const DielectricDispersion& dielectric,
                  const LineFigures& staticLine);
  StripDispersion(double widthRatio, double dielectricConstant, const LineFigures& staticLine);

  // The strip's figures at a frequency whose terms are the board's.
  LineFigures at(const FrequencyDispersion& frequency) const;
  // eeff(f) = er - (er - eeff(0)) / (1 + P(f)).
  double permittivity(const FrequencyDispersion& frequency) const;
  // Z0(f) = Z0(0) (R13 / R14)^R17, with the effective permittivity at the
  // same frequency.
  double impedance(double dispersedPermittivity, const FrequencyDispersion& frequency) const;
  const DielectricDispersion& dielectric() const { return dielectric_; }

 private:
  double u_;
  LineFigures static_;
  DielectricDispersion dielectric_;
  // Kirschning and Jansen
  double p1WidthTerm_;
  double p3WidthTerm_;
  // Jansen and Kirschning
  double r7_;
  double r8Factor_;
  double r9WidthTerm_;
  double r16WidthTerm_;
  double r17Factor_;
  double logStaticPermittivity_;
};

double kirschningJansenPermittivity(double widthRatio, double dielectricConstant,
                                    double staticPermittivity, double frequencyHeightGhzCm);

double jansenKirschningImpedance(double widthRatio, double dielectricConstant,
                                 const LineFigures& staticLine, double dispersedPermittivity,
                                 double normalisedFrequencyGhzMm);

}  // namespace msmatch::board
