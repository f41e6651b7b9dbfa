#pragma once
// The stage as one JSON object on one line: the stage's values, each
// transistor's figures, and each network's request line with its answer,
// written by the same code as --json's answer to a request line.
#include "json/json_writer.h"
#include "stage/stage_design.h"

namespace msmatch {

void writeStageJson(JsonWriter& out, const StageDesign& stage);

}  // namespace msmatch
