#pragma once
// The transistors of a stage at the design frequency: each file read, its
// S-parameters taken at the frequency (interpolated between its points,
// never beyond them) and its figures against the resistances its ports
// face: the source at the first transistor's input and the load at the last
// one's output. Between two transistors there is no resistance to face: the
// file's own reference stays there.
#include <optional>
#include <string>
#include <vector>

#include "amplifier/noise_figure.h"
#include "amplifier/transistor_figures.h"
#include "numeric/refusal.h"
#include "stage/stage_request.h"
#include "touchstone/two_port_data.h"

namespace msmatch {

struct StageTransistor {
  std::string file;                           // as the command line names it
  amplifier::PortResistances fileReferences;  // the file's, per port
  amplifier::SParameters fileParameters;      // at the frequency, against them
  bool interpolated;                          // the frequency lies between two points
  amplifier::TransistorFigures figures;       // against the ports' terminations
  touchstone::TwoPortData data;               // the whole file, for the stage over frequency
  // The file's noise parameters at the frequency against figures.references'
  // input resistance; none with the reason ("FILE: no noise data") when
  // the file gives none there.
  std::optional<amplifier::NoiseParameters> noise;
  std::string noiseRefusal;
};

// The transistors in the order of the files, or the first file's trouble,
// "FILE:LINE: what" or "FILE: what", when one cannot be used.
OrRefusal<std::vector<StageTransistor>> readStageTransistors(const StageRequest& request);

// Whether a transistor's parameters were renormalised for its figures.
bool renormalised(const StageTransistor& transistor);

}  // namespace msmatch
