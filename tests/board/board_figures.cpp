// The board model's figures for the strips on standard input, for the
// comparison with scikit-rf: each input line holds the width, the substrate
// height and the conductor thickness in inches, the dielectric constant and
// the frequency in GHz; each output line the static impedance and effective
// permittivity, then the effective permittivity and impedance at the
// frequency, with every digit a double holds.

#include <cstdio>
#include <iostream>

#include "board/board_model.h"

int main() {
  using namespace msmatch::board;
  double widthIn = 0;
  double heightIn = 0;
  double conductorIn = 0;
  double dielectricConstant = 0;
  double frequencyGhz = 0;
  while (std::cin >> widthIn >> heightIn >> conductorIn >> dielectricConstant >> frequencyGhz) {
    const BoardLine line =
        boardLine(widthIn, Board{dielectricConstant, heightIn, conductorIn}, frequencyGhz);
    std::printf("%.17g %.17g %.17g %.17g\n", line.quasiStatic.impedanceOhms,
                line.quasiStatic.effectivePermittivity, line.atFrequency.effectivePermittivity,
                line.atFrequency.impedanceOhms);
  }
  return std::cin.eof() ? 0 : 1;
}
