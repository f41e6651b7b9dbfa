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
};

}  // namespace msmatch
