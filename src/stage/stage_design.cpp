#include "stage/stage_design.h"

namespace msmatch {

OrRefusal<StageDesign> designStage(const StageRequest& request) {
  OrRefusal<std::vector<StageTransistor>> read = readStageTransistors(request);
  if (read.refused()) return Refusal{read.refusal()};
  StageDesign design{
      .request = request, .transistors = std::move(read.value()), .networks = {}, .amplifier = {}};
  design.networks = designStageNetworks(request, design.transistors);
  design.amplifier = stageAmplifier(request, design.transistors, design.networks);
  return design;
}

}  // namespace msmatch
