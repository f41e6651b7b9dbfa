#include "stage/stage_words.h"

#include "serve/outcome_words.h"

namespace msmatch {

std::string_view stageNetworkWord(NetworkKind network) { return networkWord(network); }

std::string missingNetworkMessage(const StageNetwork& network) {
  return "transistor " + std::to_string(network.transistorWithoutMatch) +
         " has no simultaneous conjugate match to take its impedances from";
}

std::string stabilityOverBand(const std::vector<AmplifierPoint>& points, std::size_t transistor,
                              std::string (*figure)(double)) {
  const auto unstable = [&](std::size_t i) {
    return !points[i].stability[transistor].unconditionallyStable;
  };
  std::vector<std::string> runs;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (!unstable(i)) continue;
    std::size_t last = i;
    while (last + 1 < points.size() && unstable(last + 1)) ++last;
    runs.push_back(last == i ? "at " + figure(points[i].frequencyGhz)
                             : "from " + figure(points[i].frequencyGhz) + " to " +
                                   figure(points[last].frequencyGhz));
    i = last;
  }
  if (runs.empty()) return "unconditionally stable at every frequency";
  std::string text = "potentially unstable ";
  for (std::size_t i = 0; i < runs.size(); ++i) {
    if (i > 0) text += i + 1 == runs.size() ? " and " : ", ";
    text += runs[i];
  }
  return text + " GHz";
}

}  // namespace msmatch
