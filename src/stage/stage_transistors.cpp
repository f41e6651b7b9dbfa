#include "stage/stage_transistors.h"

#include "touchstone/interpolation.h"
#include "touchstone/touchstone_reader.h"

namespace msmatch {
namespace {

// The resistances the ports of transistor `index` of `count` face.
amplifier::PortResistances terminationsOf(const StageRequest& request, std::size_t index,
                                          std::size_t count,
                                          amplifier::PortResistances fileReferences) {
  const bool first = index == 0;
  const bool last = index + 1 == count;
  return {first ? request.sourceOhms : fileReferences.port1Ohms,
          last ? request.loadOhms : fileReferences.port2Ohms};
}

// A refusal about a transistor's file says whose it is, as every refusal of
// the command line does.
Refusal fileRefusal(const std::string& what) { return Refusal{"msmatch: " + what}; }

}  // namespace

OrRefusal<std::vector<StageTransistor>> readStageTransistors(const StageRequest& request) {
  std::vector<StageTransistor> transistors;
  for (std::size_t i = 0; i < request.files.size(); ++i) {
    const std::string& file = request.files[i];
    const OrRefusal<touchstone::TwoPortData> read = touchstone::readTouchstoneFile(file);
    if (read.refused()) return fileRefusal(read.refusal());
    const touchstone::TwoPortData& data = read.value();
    const OrRefusal<touchstone::TwoPortPoint> at =
        touchstone::parametersAt(data, request.frequencyGhz);
    if (at.refused()) return fileRefusal(file + ": " + at.refusal());
    const touchstone::TwoPortPoint& atFrequency = at.value();
    StageTransistor transistor;
    transistor.file = file;
    transistor.fileReferences = {data.referenceOhms[0], data.referenceOhms[1]};
    transistor.fileParameters = {atFrequency.s11, atFrequency.s21, atFrequency.s12,
                                 atFrequency.s22};
    transistor.interpolated = true;
    for (const touchstone::TwoPortPoint& point : data.points) {
      if (point.frequencyGhz == request.frequencyGhz) transistor.interpolated = false;
    }
    transistor.figures = amplifier::transistorFigures(
        transistor.fileParameters, transistor.fileReferences,
        terminationsOf(request, i, request.files.size(), transistor.fileReferences));
    const OrRefusal<touchstone::NoisePoint> noise = touchstone::noiseAt(data, request.frequencyGhz);
    if (noise.refused()) {
      transistor.noiseRefusal =
          noise.refusal().starts_with(file + ":") ? noise.refusal() : file + ": " + noise.refusal();
    } else {
      const touchstone::NoisePoint& n = noise.value();
      transistor.noise = amplifier::renormalisedNoise(
          {n.minimumNoiseFigureDb, n.optimumReflection, n.normalisedNoiseResistance},
          transistor.fileReferences.port1Ohms, transistor.figures.references.port1Ohms);
    }
    // Figures that are no numbers would print as such and decide nothing.
    if (transistor.figures.noMatch == amplifier::NoConjugateMatch::notFinite) {
      const amplifier::NoMatchWords words = amplifier::wordsOf(*transistor.figures.noMatch);
      return fileRefusal(file + ": " + std::string(words.message) + " (" +
                         std::string(words.reason) + ")");
    }
    transistor.data = data;
    transistors.push_back(std::move(transistor));
  }
  return transistors;
}

bool renormalised(const StageTransistor& transistor) {
  const amplifier::PortResistances& from = transistor.fileReferences;
  const amplifier::PortResistances& to = transistor.figures.references;
  return from.port1Ohms != to.port1Ohms || from.port2Ohms != to.port2Ohms;
}

}  // namespace msmatch
