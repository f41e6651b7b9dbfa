#pragma once
// The open end of a strip: its fringing field stores charge beyond the
// strip's end, so that the end looks like an ideal open a little further
// out. Both forms give that length extension over the substrate height.
//
// - M. Kirschning, R. H. Jansen and N. H. L. Koster, "Accurate model for
//   open end effect of microstrip lines", Electronics Letters 17 (3), 1981,
//   pp. 123-125: within 2.5 % for 0.01 <= W/h <= 100 and er <= 50, the
//   form the layout is judged with.
// - E. Hammerstad and O. Jensen, "Accurate Models for Microstrip
//   Computer-Aided Design", IEEE MTT-S Digest, 1980: the simpler form,
//   kept as a cross-check.

#include "board/model_validity.h"

namespace msmatch::board {

inline constexpr ValidityRange openEndRange{0.01, 100, 1, 50,
                                            std::numeric_limits<double>::infinity()};

// dl / h of a strip of W / h = widthRatio, er and its static effective
// permittivity.
double kirschningJansenKosterOpenEnd(double widthRatio, double dielectricConstant,
                                     double effectivePermittivity);
double hammerstadJensenOpenEnd(double widthRatio, double effectivePermittivity);

// Whether the Kirschning-Jansen-Koster form states its accuracy there.
bool openEndWithinRange(double widthRatio, double dielectricConstant);

}  // namespace msmatch::board
