#pragma once
// Where the board model can be trusted: the ranges over which each
// published form states its accuracy, and the frequencies above which a
// strip no longer carries a single quasi-TEM wave.

#include <limits>

#include "board/board.h"

namespace msmatch::board {

struct ValidityRange {
  double minWidthRatio;  // W / h
  double maxWidthRatio;
  double minDielectricConstant;
  double maxDielectricConstant;
  double maxHeightOverWavelength;  // h / lambda0
};

// Hammerstad and Jensen (1980): the effective permittivity within 0.2 % for
// 0.01 <= W/h <= 100 and er < 128, the air line's impedance within 0.01 %
// for W/h <= 1 and 0.03 % up to 1000; a static model, no frequency bound.
inline constexpr ValidityRange hammerstadJensenRange{0.01, 100, 1, 128,
                                                     std::numeric_limits<double>::infinity()};

// Kirschning and Jansen (1982), the effective permittivity's dispersion:
// within 0.6 % for 0.1 <= W/h <= 100, 1 <= er <= 20 and h / lambda0 <= 0.13.
inline constexpr ValidityRange kirschningJansenRange{0.1, 100, 1, 20, 0.13};

// Jansen and Kirschning (1983), the impedance's dispersion: within 2.5 % for
// 0.1 <= W/h <= 10, 1 <= er <= 18 and fn = f h <= 20 GHz mm (h / lambda0
// = fn / c, c = 299.792458 GHz mm).
inline constexpr ValidityRange jansenKirschningRange{0.1, 10, 1, 18,
                                                     20 / (speedOfLightMetresPerSecond / 1e6)};

// The substrate's height over the free-space wavelength at the frequency.
double heightOverWavelength(double heightIn, double frequencyGhz);

// The first transverse resonance of the strip, f = c / (sqrt(er) (2 W + 0.8 h)),
// as K. C. Gupta, R. Garg, I. Bahl and P. Bhartia give it ("Microstrip Lines
// and Slotlines", 2nd ed., Artech House, 1996, on the frequency range of
// microstrip): above it the strip carries a transverse mode as well.
double transverseResonanceGhz(double widthIn, const Board& board);

// The frequency from which the lowest TM surface wave of the substrate
// couples strongly to the strip's wave,
// f = c atan(er) / (sqrt(2) pi h sqrt(er - 1)), from G. D. Vendelin,
// "Limitations on stripline Q", Microwave Journal 13, May 1970, pp. 63-69.
// Infinite for er = 1, where there is no surface wave to couple to.
double surfaceWaveCouplingGhz(const Board& board);

}  // namespace msmatch::board
