#pragma once
// msmatch --stage: the stage designed and written in one of its three
// forms, with its networks' Touchstone files when asked. Both files are
// read, the frequency found in their ranges and the directory of the files
// checked before anything is written: a refusal leaves no output behind.
#include <optional>
#include <string>
#include <string_view>

#include "console/output_buffer.h"
#include "network_files/network_files.h"
#include "numeric/length_unit.h"
#include "numeric/refusal.h"
#include "stage/stage_request.h"

namespace msmatch {

enum class StageForm { text, json, html };

struct StageRun {
  StageRequest request;
  StageForm form = StageForm::text;
  std::optional<NetworkFilesOptions> networkFiles;
  // --units: with mil, the JSON gives each length in mils beside its inches.
  LengthUnit units = LengthUnit::inch;
};

// Done when the stage was written; otherwise the one line of the refusal
// (a file's "FILE:LINE: what", or the directory's), and nothing was written.
// An OutputFailure or NetworkFileFailure comes out of it once writing has
// begun.
OrRefusal<Done> runStage(const StageRun& run, ByteSink& out, std::string_view version);

}  // namespace msmatch
