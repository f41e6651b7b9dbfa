#include "board/dispersion_model.h"

#include <cmath>

namespace msmatch::board {
namespace {

// The whole powers of the frequency terms by products: a fraction of a
// pow() call each, within a few units in the last place of it.
double sixth(double x) {
  const double cube = x * x * x;
  return cube * cube;
}
double twelfth(double x) {
  const double six = sixth(x);
  return six * six;
}
double twentieth(double x) {
  const double square = x * x;
  const double fifth = square * square * x;
  const double tenth = fifth * fifth;
  return tenth * tenth;
}

}  // namespace

// Kirschning and Jansen (1982), with fh the product of the frequency in GHz
// and the height in cm (their normalised frequency fn = f h, GHz mm, is
// 10 fh; the constants below are the paper's for fh):
//   P1 = 0.27488 + (0.6315 + 0.525 / (1 + 0.157 fh)^20) u - 0.065683 exp(-8.7513 u)
//   P2 = 0.33622 (1 - exp(-0.03442 er))
//   P3 = 0.0363 exp(-4.6 u) (1 - exp(-(fh / 3.87)^4.97))
//   P4 = 1 + 2.751 (1 - exp(-(er / 15.916)^8))
//   P  = P1 P2 ((0.1844 + P3 P4) 10 fh)^1.5763
//
// Jansen and Kirschning (1983), fn in GHz mm:
//   R1  = 0.03891 er^1.4                 R2  = 0.267 u^7
//   R3  = 4.766 exp(-3.228 u^0.641)      R4  = 0.016 + (0.0514 er)^4.524
//   R5  = (fn / 28.843)^12               R6  = 22.2 u^1.92
//   R7  = 1.206 - 0.3144 exp(-R1) (1 - exp(-R2))
//   R8  = 1 + 1.275 (1 - exp(-0.004625 R3 er^1.674 (fn / 18.365)^2.745))
//   R9  = 5.086 R4 R5 / (0.3838 + 0.386 R4) exp(-R6) / (1 + 1.2992 R5)
//         (er - 1)^6 / (1 + 10 (er - 1)^6)
//   R10 = 0.00044 er^2.136 + 0.0184
//   R11 = (fn / 19.47)^6 / (1 + 0.0962 (fn / 19.47)^6)
//   R12 = 1 / (1 + 0.00245 u^2)
//   R13 = 0.9408 eeff(f)^R8 - 0.9603     R14 = (0.9408 - R9) eeff(0)^R8 - 0.9603
//   R15 = 0.707 R10 (fn / 12.3)^1.097
//   R16 = 1 + 0.0503 er^2 R11 (1 - exp(-(u / 15)^6))
//   R17 = R7 (1 - 1.1241 R12 / R16 exp(-0.026 fn^1.15656 - R15))
//
// The leading factors of each product are kept in the written order, so that
// hoisting them leaves every rounding as in the formula; the whole powers of
// the frequency are products. The terms fall into those of er alone, those
// of the frequency (and er) and those of the strip.
DielectricDispersion::DielectricDispersion(double dielectricConstant) : er(dielectricConstant) {
  p2 = 0.33622 * (1 - std::exp(-0.03442 * er));
  p4 = 1 + 2.751 * (1 - std::exp(-std::pow(er / 15.916, 8)));
  const double r1 = 0.03891 * std::pow(er, 1.4);
  r1Term = 0.3144 * std::exp(-r1);
  const double r4 = 0.016 + std::pow(0.0514 * er, 4.524);
  r8DielectricTerm = std::pow(er, 1.674);
  r9Factor = 5.086 * r4;
  r9Denominator = 0.3838 + 0.386 * r4;
  r9DielectricTerm = std::pow(er - 1, 6);
  r9Denominator6 = 1 + 10 * r9DielectricTerm;
  const double r10 = 0.00044 * std::pow(er, 2.136) + 0.0184;
  r15Factor = 0.707 * r10;
  r16Factor = 0.0503 * er * er;
}

FrequencyDispersion::FrequencyDispersion(const DielectricDispersion& dielectric,
                                         double frequencyHeightGhzCm,
                                         double normalisedFrequencyGhzMm)
    : fh(frequencyHeightGhzCm) {
  const double fn = normalisedFrequencyGhzMm;
  p1Factor = 0.6315 + 0.525 / twentieth(1 + 0.157 * fh);
  p3Term = 1 - std::exp(-std::pow(fh / 3.87, 4.97));
  r5 = twelfth(fn / 28.843);
  r5Denominator = 1 + 1.2992 * r5;
  // The whole exponent of R8, the strip's factor included, lies inside the
  // exp(): only its frequency term is the board's.
  r8Term = std::pow(fn / 18.365, 2.745);
  r9Leading = dielectric.r9Factor * r5 / dielectric.r9Denominator;
  const double fn19 = sixth(fn / 19.47);
  const double r11 = fn19 / (1 + 0.0962 * fn19);
  r16Leading = dielectric.r16Factor * r11;
  const double r15 = dielectric.r15Factor * std::pow(fn / 12.3, 1.097);
  r17Term = std::exp(-0.026 * std::pow(fn, 1.15656) - r15);
}

StripDispersion::StripDispersion(double widthRatio, const DielectricDispersion& dielectric,
                                 const LineFigures& staticLine)
    : u_(widthRatio), static_(staticLine), dielectric_(dielectric) {
  const double u = u_;
  p1WidthTerm_ = 0.065683 * std::exp(-8.7513 * u);
  p3WidthTerm_ = 0.0363 * std::exp(-4.6 * u);

  const double r2 = 0.267 * std::pow(u, 7);
  const double r3 = 4.766 * std::exp(-3.228 * std::pow(u, 0.641));
  const double r6 = 22.2 * std::pow(u, 1.92);
  r7_ = 1.206 - dielectric.r1Term * (1 - std::exp(-r2));
  r8Factor_ = 0.004625 * r3 * dielectric.r8DielectricTerm;
  r9WidthTerm_ = std::exp(-r6);
  const double r12 = 1 / (1 + 0.00245 * u * u);
  r16WidthTerm_ = 1 - std::exp(-std::pow(u / 15, 6));
  r17Factor_ = 1.1241 * r12;
}

StripDispersion::StripDispersion(double widthRatio, double dielectricConstant,
                                 const LineFigures& staticLine)
    : StripDispersion(widthRatio, DielectricDispersion(dielectricConstant), staticLine) {}

LineFigures StripDispersion::at(const FrequencyDispersion& frequency) const {
  const double permittivity = this->permittivity(frequency);
  return {impedance(permittivity, frequency), permittivity};
}

double StripDispersion::permittivity(const FrequencyDispersion& frequency) const {
  const double u = u_;
  const double er = dielectric_.er;
  const double fh = frequency.fh;
  const double p1 = 0.27488 + frequency.p1Factor * u - p1WidthTerm_;
  const double p3 = p3WidthTerm_ * frequency.p3Term;
  const double p = p1 * dielectric_.p2 * std::pow((0.1844 + p3 * dielectric_.p4) * 10 * fh, 1.5763);
  return er - (er - static_.effectivePermittivity) / (1 + p);
}

double StripDispersion::impedance(double dispersedPermittivity,
                                  const FrequencyDispersion& frequency) const {
  const double r8 = 1 + 1.275 * (1 - std::exp(-r8Factor_ * frequency.r8Term));
  const double r9 = frequency.r9Leading * r9WidthTerm_ / frequency.r5Denominator *
                    dielectric_.r9DielectricTerm / dielectric_.r9Denominator6;
  const double r13 = 0.9408 * std::pow(dispersedPermittivity, r8) - 0.9603;
  const double r14 = (0.9408 - r9) * std::pow(static_.effectivePermittivity, r8) - 0.9603;
  const double r16 = 1 + frequency.r16Leading * r16WidthTerm_;
  const double r17 = r7_ * (1 - r17Factor_ / r16 * frequency.r17Term);
  return static_.impedanceOhms * std::pow(r13 / r14, r17);
}

double kirschningJansenPermittivity(double widthRatio, double dielectricConstant,
                                    double staticPermittivity, double frequencyHeightGhzCm) {
  const DielectricDispersion dielectric(dielectricConstant);
  // The impedance's normalised frequency plays no part in the permittivity.
  return StripDispersion(widthRatio, dielectric, {0, staticPermittivity})
      .permittivity(FrequencyDispersion(dielectric, frequencyHeightGhzCm, 0));
}

double jansenKirschningImpedance(double widthRatio, double dielectricConstant,
                                 const LineFigures& staticLine, double dispersedPermittivity,
                                 double normalisedFrequencyGhzMm) {
  const DielectricDispersion dielectric(dielectricConstant);
  // Nor does fh in the impedance.
  return StripDispersion(widthRatio, dielectric, staticLine)
      .impedance(
          dispersedPermittivity,
          FrequencyDispersion(dielectric, normalisedFrequencyGhzMm / 10, normalisedFrequencyGhzMm));
}

}  // namespace msmatch::board
