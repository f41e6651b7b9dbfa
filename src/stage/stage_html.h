#pragma once
// The stage as a report page: the page of msmatch --html, with a section
// for the stage (its values and each transistor's figures) before the
// networks, each rendered as the page renders a request line.
#include <string_view>

#include "html/markup_writer.h"
#include "stage/stage_design.h"

namespace msmatch {

void writeStagePage(MarkupWriter& out, const StageDesign& stage, std::string_view version);

}  // namespace msmatch
