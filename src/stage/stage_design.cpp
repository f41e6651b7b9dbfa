#include "stage/stage_design.h"

namespace msmatch {

OrRefusal<StageDesign> designStage(const StageRequest& request) {
  OrRefusal<std::vector<StageTransistor>> read = readStageTransistors(request);
  if (read.refused()) return Refusal{read.refusal()};
  StageDesign design{.request = request,
                     .transistors = std::move(read.value()),
                     .networks = {},
                     .amplifier = {},
                     .reflections = std::nullopt};
  if (!choosesReflections(request)) {
    design.networks = designStageNetworks(request, design.transistors);
  } else {
    OrRefusal<StageReflections> chosen = stageReflections(request, design.transistors);
    if (chosen.refused()) return Refusal{chosen.refusal()};
    std::vector<std::optional<amplifier::TransistorImpedances>> impedances;
    for (const TransistorReflections& r : chosen.value().transistors)
      impedances.push_back(r.impedances);
    design.networks = designStageNetworks(request, design.transistors, impedances);
    design.reflections = std::move(chosen.value());
  }
  design.amplifier = stageAmplifier(request, design.transistors, design.networks);
  return design;
}

}  // namespace msmatch
