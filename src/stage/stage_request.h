#pragma once
// An amplifier stage as the command line asks for it: one or two
// transistors' Touchstone files, the design frequency, the board, and the
// source and load resistances the stage sits between.
#include <optional>
#include <string>
#include <vector>

#include "serve/network_kinds.h"

namespace msmatch {

struct StageBoard {
  double dielectricConstant;
  double substrateThicknessIn;
  double conductorThicknessIn;
};

// A reflection as --gamma-source and --gamma-load give it, against the
// source's (the load's) resistance.
struct ChosenReflection {
  double magnitude;  // 0 to below 1
  double degrees;
};

// What the input network matches the first transistor for: the
// simultaneous conjugate match (or a chosen reflection), or its optimum
// source reflection for the least noise.
enum class InputMatch { conjugate, noise };

struct StageRequest {
  // One file: a single transistor; two: the first drives the second through
  // the interstage network.
  std::vector<std::string> files;
  double frequencyGhz = 0;
  StageBoard board{};
  double sourceOhms = 50;
  double loadOhms = 50;
  // The single-stub network's line and stub impedance (--stub-impedance);
  // none: 50 ohm, or the default rule's.
  std::optional<double> stubImpedanceOhms;
  // --networks: the kinds each of its networks' lines is given.
  NetworkList networks = defaultNetworkList();
  // --gamma-source, --gamma-load: the reflections the first transistor's
  // input and the last one's output are to see; none: the conjugate match.
  std::optional<ChosenReflection> gammaSource;
  std::optional<ChosenReflection> gammaLoad;
  InputMatch inputMatch = InputMatch::conjugate;
  // --force-unstable: a reflection in an unstable region designed, warned.
  bool forceUnstable = false;
};

}  // namespace msmatch
