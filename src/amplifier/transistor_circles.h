#pragma once
// The circles a designer draws for one transistor at one frequency: its
// two stability circles, its available-gain circles (source plane) and
// operating-gain circles (load plane) 1, 2 and 3 dB below the maximum
// available gain, or below the maximum stable gain when there is none, and
// with noise parameters its noise circles at NFmin + 0.25, 0.5 and 1 dB.
#include <optional>
#include <vector>

#include "amplifier/circles.h"
#include "amplifier/noise_figure.h"
#include "amplifier/transistor_figures.h"

namespace msmatch::amplifier {

struct LevelCircle {
  double levelDb;  // the gain, or the noise figure, it names
  Circle circle;
};

struct TransistorCircles {
  std::optional<StabilityCircle> inputStability;   // source plane
  std::optional<StabilityCircle> outputStability;  // load plane
  std::vector<LevelCircle> availableGain;          // source plane
  std::vector<LevelCircle> operatingGain;          // load plane
  std::vector<LevelCircle> noise;                  // source plane
};

TransistorCircles transistorCircles(const TransistorFigures& figures,
                                    const std::optional<NoiseParameters>& noise);

}  // namespace msmatch::amplifier
