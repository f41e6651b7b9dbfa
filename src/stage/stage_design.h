#pragma once
// A whole stage: its transistors at the design frequency and its networks
// served, or the one message that says why there is none. The forms that
// render it are apart (stage_text.h, stage_json.h, stage_html.h), with the
// words they share (stage_words.h).
#include <optional>
#include <string>
#include <vector>

#include "numeric/refusal.h"
#include "stage/stage_amplifier.h"
#include "stage/stage_networks.h"
#include "stage/stage_reflections.h"
#include "stage/stage_request.h"
#include "stage/stage_transistors.h"

namespace msmatch {

struct StageDesign {
  StageRequest request;
  std::vector<StageTransistor> transistors;
  std::vector<StageNetwork> networks;
  AmplifierOrReason amplifier;  // the whole amplifier over its band
  // When a reflection is chosen (or the noise match asked): what the
  // transistors see and the stage's gain and noise then.
  std::optional<StageReflections> reflections;
};

// The design, or a file's trouble ("FILE:LINE: what") when there is none.
OrRefusal<StageDesign> designStage(const StageRequest& request);

}  // namespace msmatch
