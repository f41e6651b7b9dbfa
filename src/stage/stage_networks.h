#pragma once
// The networks of a stage, each designed as a request line: the line is
// written from the transistors' impedances, the source and load
// resistances and the board, and served by the same request service as
// every line a user types, so that the stage's designs are exactly those
// of its lines piped into msmatch.
//
//   input network       1, source, 0, impedance 1 (the first transistor's input), ...
//   output network      2, load, 0, impedance 2 (the last transistor's output), ...
//   interstage network  3, impedance 4 (the second's input), impedance 3 (the first's output), ...
#include <optional>
#include <string>
#include <vector>

#include "amplifier/transistor_impedances.h"
#include "network_files/network_files.h"
#include "serve/served_request.h"
#include "stage/stage_request.h"
#include "stage/stage_transistors.h"
#include "synthesis/network_kind.h"

namespace msmatch {

struct StageNetwork {
  NetworkKind network;
  // The request line, none when a transistor it joins has no conjugate
  // match to take its impedance from.
  std::optional<std::string> requestLine;
  int transistorWithoutMatch = 0;  // that transistor, from 1, when there is no line
  ServedRequest served;            // the line's answer, when there is a line
};

// Input, output, then with two transistors the interstage network: the
// order of the network types. The served lines are numbered from 1 in that
// order, as msmatch numbers the lines it reads.
std::vector<StageNetwork> designStageNetworks(const StageRequest& request,
                                              const std::vector<StageTransistor>& transistors);

// The network of each line that the stage etches, files and cascades: the
// outcome's own with the default list, else the one the list recommends.
FiledNetwork etchedNetworkOf(const StageRequest& request);
// The same with each transistor's impedances given (a chosen reflection's),
// in the order of the transistors.
std::vector<StageNetwork> designStageNetworks(
    const StageRequest& request, const std::vector<StageTransistor>& transistors,
    const std::vector<std::optional<amplifier::TransistorImpedances>>& impedances);

}  // namespace msmatch
