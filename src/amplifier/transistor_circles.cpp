#include "amplifier/transistor_circles.h"

#include <cmath>

namespace msmatch::amplifier {

TransistorCircles transistorCircles(const TransistorFigures& figures,
                                    const std::optional<NoiseParameters>& noise) {
  TransistorCircles circles;
  circles.inputStability = inputStabilityCircle(figures.s);
  circles.outputStability = outputStabilityCircle(figures.s);
  const std::optional<double> top =
      figures.match ? std::optional<double>(figures.match->maximumAvailableGainDb)
                    : figures.maximumStableGainDb;
  if (top && std::isfinite(*top)) {
    for (const double levelDb : gainCircleLevelsDb(*top)) {
      const double gain = std::pow(10.0, levelDb / 10);
      if (const std::optional<Circle> c = availableGainCircle(figures.s, figures.stability, gain))
        circles.availableGain.push_back({levelDb, *c});
      if (const std::optional<Circle> c = operatingGainCircle(figures.s, figures.stability, gain))
        circles.operatingGain.push_back({levelDb, *c});
    }
  }
  if (noise) {
    for (const double step : noiseCircleStepsDb) {
      const double levelDb = noise->minimumNoiseFigureDb + step;
      if (const std::optional<Circle> c = noiseCircle(*noise, levelDb))
        circles.noise.push_back({levelDb, *c});
    }
  }
  return circles;
}

}  // namespace msmatch::amplifier
