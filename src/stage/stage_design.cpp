#include "stage/stage_design.h"

namespace msmatch {

OrRefusal<StageDesign> designStage(const StageRequest& request) {
  OrRefusal<std::vector<StageTransistor>> read = readStageTransistors(request);
  if (read.refused()) return Refusal{read.refusal()};
  StageDesign design{.request = request, .transistors = std::move(read.value()), .networks = {}};
  design.networks = designStageNetworks(request, design.transistors);
  return design;
}

}  // namespace msmatch
