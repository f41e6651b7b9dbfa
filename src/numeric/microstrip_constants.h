#pragma once
// The decimal constants of the program's two microstrip formulas, written
// once as the double literals they are. The design code widens each exactly
// into Extended (Ext(microstrip::impedanceScale), never a long double
// literal); the double-precision check of a design uses the same doubles, so
// the two evaluate one model.

namespace msmatch::microstrip {

// The impedance of a strip of effective width We on a substrate of height H
// and relative dielectric constant ER, in ohms:
//   impedanceScale H / (We sqrt(ER) (1 + fringeFactor ER^-dielectricExponent
//                                         (We/H)^-widthExponent))
inline constexpr double impedanceScale = 376.819437;
inline constexpr double fringeFactor = 1.735;
inline constexpr double dielectricExponent = 0.07240001;  // this decimal, not 0.0724
inline constexpr double widthExponent = 0.836;

// The exponent of x + e2 x^0.164 = K, the same equation multiplied through by
// x = We/H: 1 - widthExponent, written as a decimal of its own. Its double
// lies one unit in the last place from 1 - widthExponent in double; it only
// leads estimates of a width, never a measured impedance.
inline constexpr double crossingExponent = 0.164;
static_assert(crossingExponent - (1 - widthExponent) < 1e-16 &&
                  (1 - widthExponent) - crossingExponent < 1e-16,
              "crossingExponent is 1 - widthExponent");

// The effective dielectric constant of the guide wavelength:
//   1 + a (ER - 1) (We/H)^b,
// a and b those of the narrow regime for a width ratio W/H below
// narrowStripLimit, else those of the wide one. The limit and the narrow
// regime's factor are the same decimal, but not the same quantity.
inline constexpr double narrowStripLimit = 0.6;
inline constexpr double narrowStripFactor = 0.6;
inline constexpr double narrowStripExponent = 0.0297;
inline constexpr double wideStripFactor = 0.63;
inline constexpr double wideStripExponent = 0.1255;

}  // namespace msmatch::microstrip
