#pragma once
// The reflections a stage's transistors see when the conjugate match is not
// what is asked: a chosen source reflection for the first transistor
// (--gamma-source) or its optimum for noise (--input-match noise), a chosen
// load reflection for the last (--gamma-load). What is not chosen is the
// conjugate of what the transistor then presents: the load of Gamma_S is
// conj(Gamma_out), the source of Gamma_L conj(Gamma_in); between two
// transistors, the first's output is matched for its available gain and the
// second keeps its conjugate match (or the source conj(Gamma_in) of a chosen
// load). A reflection for which the transistor is unstable (|Gamma_out| or
// |Gamma_in| at least 1) is refused, or with --force-unstable warned.
#include <optional>
#include <string>
#include <vector>

#include "amplifier/transistor_impedances.h"
#include "numeric/refusal.h"
#include "stage/stage_request.h"
#include "stage/stage_transistors.h"

namespace msmatch {

struct TransistorReflections {
  amplifier::Complex gammaSource;  // against the transistor's references
  amplifier::Complex gammaLoad;
  amplifier::TransistorImpedances impedances;  // as the request lines name them
  bool stable;                                 // both |Gamma_out| and |Gamma_in| below 1
};

struct StageReflections {
  std::vector<TransistorReflections> transistors;
  double transducerGain;  // of the whole stage between its source and load
  double transducerGainDb;
  // Of the whole stage: Friis over both with the first's available gain;
  // none without the first's noise data. With two transistors and none for
  // the second, the first's alone and secondWithoutNoise.
  std::optional<double> noiseFigureDb;
  bool secondWithoutNoise = false;
  std::vector<std::string> warnings;  // one line each, with --force-unstable
};

// Whether the request asks for anything but the conjugate match.
bool choosesReflections(const StageRequest& request);

// The reflections, or why they cannot be had: "FILE: what (reason_word)".
OrRefusal<StageReflections> stageReflections(const StageRequest& request,
                                             const std::vector<StageTransistor>& transistors);

}  // namespace msmatch
