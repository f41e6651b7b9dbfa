#pragma once
// The whole amplifier over its band: each network as laid out on its board
// (under the board model at each frequency) cascaded with each transistor's
// S-parameters (interpolated between its file's points as at the design
// frequency, never beyond them), against the source and the load.
//
//   source | input network | transistor 1 | [interstage | transistor 2] | output network | load
//
// A network's port 1 is its Za end: the input network's faces the source,
// the output network's the load and the interstage network's the second
// transistor, so the last two are turned round in the cascade. Everything
// is joined against the network files' 50 ohm and the whole renormalised to
// the source and load resistances.
//
// The frequencies: every frequency of the transistors' files within the
// range they share, and those of the network files' sweep (201 from 0.5 to
// 1.5 f0) within it. The bands: VSWR 1.5 at the input and at the output,
// and the gain within 1 dB of its value at f0, each found about f0 to
// within 1e-10 of f0. And for each transistor port the Bode-Fano bound on
// the band of its impedance near f0.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "amplifier/bode_fano.h"
#include "amplifier/response_band.h"
#include "amplifier/stability.h"
#include "amplifier/two_port_cascade.h"
#include "stage/stage_networks.h"
#include "stage/stage_request.h"
#include "stage/stage_transistors.h"

namespace msmatch {

struct AmplifierPoint {
  double frequencyGhz;
  bool ofFile;               // a frequency of a transistor's file
  amplifier::SParameters s;  // the whole amplifier, against the source and load
  amplifier::AmplifierFigures figures;
  std::vector<amplifier::Stability> stability;  // each transistor's, against its terminations
};

// A transistor port and its limit.
struct PortLimit {
  int transistor;                    // from 1
  std::string_view port;             // "input" or "output"
  amplifier::Complex impedanceOhms;  // at f0, the impedance the network matches
  std::optional<amplifier::BodeFanoBound> bound;
  // The amplifier's VSWR 1.5 band at this port, where it faces the source
  // or the load, and its fraction of the bound.
  std::optional<double> designedBandGhz;
  std::optional<double> boundFraction;
};

struct StageAmplifier {
  double centreGhz;
  std::vector<AmplifierPoint> points;  // increasing in frequency
  double gainAtCentreDb;
  std::optional<amplifier::ResponseBand> inputBand;
  std::optional<amplifier::ResponseBand> outputBand;
  std::optional<amplifier::ResponseBand> gainBand;
  std::vector<PortLimit> limits;
};

struct AmplifierOrReason {
  std::optional<StageAmplifier> amplifier;
  std::string_view reason;  // a word, when there is no amplifier
  std::string message;
};

// The reflection of VSWR 1.5, and the gain band's width in dB either side.
inline constexpr double amplifierBandReflection = 0.2;
inline constexpr double amplifierGainBandDb = 1;

AmplifierOrReason stageAmplifier(const StageRequest& request,
                                 const std::vector<StageTransistor>& transistors,
                                 const std::vector<StageNetwork>& networks);

// The whole amplifier at one frequency within the transistors' files, as
// the points above take it: for the tests' own root finding.
class AmplifierCascade {
 public:
  // None when a network is missing or has no layout.
  static std::optional<AmplifierCascade> of(const StageRequest& request,
                                            const std::vector<StageTransistor>& transistors,
                                            const std::vector<StageNetwork>& networks);
  amplifier::SParameters at(double frequencyGhz) const;
  // The lowest and highest frequency all the files cover.
  double lowGhz() const;
  double highGhz() const;

 private:
  struct Parts;
  explicit AmplifierCascade(std::shared_ptr<const Parts> parts) : parts_(std::move(parts)) {}
  std::shared_ptr<const Parts> parts_;
};

}  // namespace msmatch
