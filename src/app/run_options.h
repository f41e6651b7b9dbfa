#pragma once
// The options beside the choice of a front end: the values of a stage
// (--frequency, --substrate, --source, --load), the Touchstone files of
// the designed networks (--touchstone DIR, --force), the page's full
// sections (--html-sections K), the network kinds (--networks LIST) and
// their stubs (--stub, --stub-spacing), the stage's reflections
// (--gamma-source, --gamma-load, --input-match, --force-unstable), read
// from the command line before anything runs, and settled against the row
// chosen.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/front_ends.h"
#include "numeric/length_unit.h"
#include "numeric/refusal.h"
#include "serve/network_kinds.h"
#include "stage/stage_request.h"

namespace msmatch {

// What the options have given so far.
struct RunOptions {
  StageRequest stage;  // its files from the row that reads them
  bool frequencyGiven = false;
  bool boardGiven = false;
  bool sourceGiven = false;
  bool loadGiven = false;
  std::optional<std::string> touchstoneDirectory;
  bool force = false;
  // --html-sections K: how many lines of the page have their full section.
  std::optional<long long> htmlSections;
  // --substrate as given: its lengths are read in the unit of --units, which
  // may come after it.
  std::optional<std::string> substrateText;
  // --units: the unit of the lengths read and shown.
  std::optional<LengthUnit> units;
  // The board as etched: the via's diameter (mm), the conductor's
  // conductivity (S/m), its RMS roughness (um) and the loss tangent.
  std::optional<double> viaDiameterMm;
  std::optional<double> conductivity;
  std::optional<double> roughnessUm;
  std::optional<double> lossTangent;
  // --networks LIST: the network kinds each line is given.
  std::optional<NetworkList> networks;
  // --stub open|short|any: the stubs every stub network keeps.
  std::optional<stub::StubChoice> stubs;
  // --stub-spacing WAVELENGTHS: the double stub's.
  std::optional<double> stubSpacingWavelengths;
  bool inputMatchGiven = false;
};

// What became of an argument that is not refused: one of these options
// (taken with its value after it; index moves past the value), or not one
// of them.
enum class ArgumentUse { taken, notThese };

OrRefusal<ArgumentUse> takeRunOption(RunOptions& options, int argc, const char* const* argv,
                                     int& index);

// A transistor's file after the option of the row that reads stage files;
// at most two.
OrRefusal<Done> takeStageFile(RunOptions& options, const FrontEnd& row, std::string_view file);

// Once every argument is read: what the chosen row runs with (its stage in
// the form given), or the refusal of a combination that cannot run. The
// rows name the options that a refusal points to; a stage takes no input
// files.
OrRefusal<FrontEndSettings> settleRunOptions(const RunOptions& options,
                                             std::span<const FrontEnd> rows, const FrontEnd& chosen,
                                             StageForm form,
                                             const std::vector<std::string>& inputFiles);

}  // namespace msmatch
