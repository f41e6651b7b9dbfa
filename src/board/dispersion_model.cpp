#include "board/dispersion_model.h"

#include <cmath>

namespace msmatch::board {
namespace {

// The whole powers by products: a fraction of a pow() call each, within a
// few units in the last place of it.
double sixth(double x) {
  const double cube = x * x * x;
  return cube * cube;
}
double twelfth(double x) {
  const double six = sixth(x);
  return six * six;
}
double seventh(double x) { return sixth(x) * x; }
double twentieth(double x) {
  const double square = x * x;
  const double fifth = square * square * x;
  const double tenth = fifth * fifth;
  return tenth * tenth;
}

// The powers of fn with fractional exponents, all from one logarithm of it:
// (fn / c)^k = exp(k (ln fn - ln c)), within a few units in the last place
// of pow() for the fn of any board.
class PowersOfFrequency {
 public:
  explicit PowersOfFrequency(double fn) : logFn_(std::log(fn)) {}
  double of(double divisorLog, double exponent) const {
    return std::exp(exponent * (logFn_ - divisorLog));
  }

 private:
  double logFn_;
};

// The logarithms of the divisors of fn in the powers, with fh / 3.87 as
// fn / 38.7.
const double logOfKirschningJansenDivisor = std::log(3.87 * 10);
const double logOfR8Divisor = std::log(18.365);
const double logOfR15Divisor = std::log(12.3);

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
// the width ratio and the frequency are products, the fractional powers of
// the frequency exponentials of one logarithm. The terms fall into those of er alone, those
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
  const PowersOfFrequency power(fn);
  p1Factor = 0.6315 + 0.525 / twentieth(1 + 0.157 * fh);
  p3Term = 1 - std::exp(-power.of(logOfKirschningJansenDivisor, 4.97));
  r5 = twelfth(fn / 28.843);
  r5Denominator = 1 + 1.2992 * r5;
  // The whole exponent of R8, the strip's factor included, lies inside the
  // exp(): only its frequency term is the board's.
  r8Term = power.of(logOfR8Divisor, 2.745);
  r9Leading = dielectric.r9Factor * r5 / dielectric.r9Denominator;
  const double fn19 = sixth(fn / 19.47);
  const double r11 = fn19 / (1 + 0.0962 * fn19);
  r16Leading = dielectric.r16Factor * r11;
  const double r15 = dielectric.r15Factor * power.of(logOfR15Divisor, 1.097);
  r17Term = std::exp(-0.026 * power.of(0, 1.15656) - r15);
}

StripDispersion::StripDispersion(double widthRatio, const DielectricDispersion& dielectric,
                                 const LineFigures& staticLine)
    : u_(widthRatio), static_(staticLine), dielectric_(dielectric) {
  const double u = u_;
  p1WidthTerm_ = 0.065683 * std::exp(-8.7513 * u);
  p3WidthTerm_ = 0.0363 * std::exp(-4.6 * u);

  const double r2 = 0.267 * seventh(u);
  // u^0.641 and u^1.92 as exponentials of one logarithm of u.
  const double logU = std::log(u);
  const double r3 = 4.766 * std::exp(-3.228 * std::exp(0.641 * logU));
  const double r6 = 22.2 * std::exp(1.92 * logU);
  r7_ = 1.206 - dielectric.r1Term * (1 - std::exp(-r2));
  r8Factor_ = 0.004625 * r3 * dielectric.r8DielectricTerm;
  r9WidthTerm_ = std::exp(-r6);
  const double r12 = 1 / (1 + 0.00245 * u * u);
  r16WidthTerm_ = 1 - std::exp(-sixth(u / 15));
  r17Factor_ = 1.1241 * r12;
  logStaticPermittivity_ = std::log(static_.effectivePermittivity);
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
  // eeff(0)^R8 = exp(R8 ln eeff(0)), the logarithm the strip's.
  const double r14 = (0.9408 - r9) * std::exp(r8 * logStaticPermittivity_) - 0.9603;
  const double r16 = 1 + frequency.r16Leading * r16WidthTerm_;
  const double r17 = r7_ * (1 - r17Factor_ / r16 * frequency.r17Term);
  return static_.impedanceOhms * std::pow(r13 / r14, r17);
}

double kirschningJansenPermittivity(double widthRatio, double dielectricConstant,
                                    double staticPermittivity, double frequencyHeightGhzCm) {
  const DielectricDispersion dielectric(dielectricConstant);
  return StripDispersion(widthRatio, dielectric, {0, staticPermittivity})
      .permittivity(
          FrequencyDispersion(dielectric, frequencyHeightGhzCm, 10 * frequencyHeightGhzCm));
}

double jansenKirschningImpedance(double widthRatio, double dielectricConstant,
                                 const LineFigures& staticLine, double dispersedPermittivity,
                                 double normalisedFrequencyGhzMm) {
  const DielectricDispersion dielectric(dielectricConstant);
  return StripDispersion(widthRatio, dielectric, staticLine)
      .impedance(
          dispersedPermittivity,
          FrequencyDispersion(dielectric, normalisedFrequencyGhzMm / 10, normalisedFrequencyGhzMm));
}

}  // namespace msmatch::board
