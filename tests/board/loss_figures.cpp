// The loss models' figures for the strips on standard input, for the
// comparison with scikit-rf: each input line holds the width, the substrate
// height and the conductor thickness in inches, the dielectric constant, the
// frequency in GHz, the conductivity in S/m, the RMS roughness in metres and
// the loss tangent; each output line the skin depth in metres, the
// roughness factor and the dielectric's attenuation in nepers per metre
// (with the static effective permittivity of the strip), with every digit a
// double holds.

#include <cstdio>
#include <iostream>

#include "board/board_model.h"
#include "board/line_loss.h"

int main() {
  using namespace msmatch::board;
  double widthIn = 0;
  double heightIn = 0;
  double conductorIn = 0;
  double er = 0;
  double frequencyGhz = 0;
  double conductivity = 0;
  double roughness = 0;
  double lossTangent = 0;
  while (std::cin >> widthIn >> heightIn >> conductorIn >> er >> frequencyGhz >> conductivity >>
         roughness >> lossTangent) {
    const Board board{er, heightIn, conductorIn};
    const LineFigures still = hammerstadJensenLine(widthIn, board);
    const double skin = skinDepthMetres(frequencyGhz, conductivity);
    const double perMetre = 1 / msmatch::metresPerInch;
    const double dielectric =
        dielectricAttenuationPerIn(er, still.effectivePermittivity, frequencyGhz, lossTangent) *
        perMetre;
    std::printf("%.17g %.17g %.17g\n", skin, hammerstadBekkadalRoughness(roughness, skin),
                dielectric);
  }
  return std::cin.eof() ? 0 : 1;
}
