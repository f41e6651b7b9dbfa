#pragma once
// The options beside the choice of a front end: the amplifier stage
// (--stage with its values), the Touchstone files of the designed networks
// (--touchstone DIR, --force) and the page's full sections (--html-sections
// K), read from the command line before anything runs.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/front_ends.h"
#include "network_files/network_files.h"
#include "stage/stage_run.h"

namespace msmatch {

struct RunOptions {
  StageRun stage;  // with stage.request.files empty, no stage
  bool frequencyGiven = false;
  bool boardGiven = false;
  bool sourceOrLoadGiven = false;
  std::optional<std::string> touchstoneDirectory;
  bool force = false;
  // --html-sections K: how many lines of the page have their full section.
  std::optional<long long> htmlSections;
};

// Takes argv[index] when it is one of these options, with its value after
// it (index moves past the value). False when it is none of them; then a
// refusal is empty. A refusal (one line) when the option is ours but its
// value is missing or wrong.
bool takeRunOption(RunOptions& options, int argc, const char* const* argv, int& index,
                   std::string& refusal);

// Once every argument is read: the stage or the files to run with, or the
// refusal of a combination that cannot run (empty when none).
std::string settleRunOptions(RunOptions& options, const FrontEnd& chosen, bool inputFilesGiven);

// The help's lines for these options, after the front ends'.
std::string_view runOptionsHelp();

}  // namespace msmatch
