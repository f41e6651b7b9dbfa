#pragma once
// The check of a designed section: the strip and length that the design
// reports, put back on the substrate with the microstrip model and judged
// with transmission-line theory, between the request's Za and Zb; and the
// shape of the check of every network.
#include <optional>

#include "line_theory/microstrip_model.h"
#include "line_theory/transmission_line.h"

namespace msmatch {

// The band limit: a standing wave ratio of 1.5, a reflection of 0.2.
inline constexpr double bandStandingWaveRatio = 1.5;

struct DesignedSection {
  Impedance za;  // ohms, at the end the section is seen from
  Impedance zb;  // ohms, at its other end
  double frequencyGhz;
  Substrate substrate;
  double widthIn;
  double lengthIn;
};

struct MatchBandGhz {
  double lowGhz;
  double highGhz;     // infinite when the band has no upper edge
  double fractional;  // (high - low) / design frequency
};

struct MatchCheck {
  // The section as the check sees it: the strip impedance of the reported
  // width and the electrical length of the reported length, at the design
  // frequency. A picture of the match draws with this one.
  UniformSection section{};
  double stripImpedanceOhms = 0;   // of the reported width
  double electricalLengthDeg = 0;  // of the reported length at the design frequency
  Impedance inputImpedance;        // at the Za end, Zb at the other
  double reflection = 0;           // against conj(Za)
  double returnLossDb = 0;
  double standingWaveRatio = 0;
  std::optional<MatchBandGhz> band;  // none when the design frequency is outside it
  // The transducer loss from a source of Za into Zb, on a board whose lines
  // are lossy; none for lossless lines.
  std::optional<double> insertionLossDb;
  // The worst return loss at the design frequency of the four corners where
  // every strip's impedance and effective permittivity move together by
  // +-1 %: how much of the match survives the model's own error. None where
  // it was not asked for.
  std::optional<double> modelSpreadReturnLossDb;
};

MatchCheck checkDesignedSection(const DesignedSection& design);

namespace network {
struct Network;
}
// The section as a network of one series line: the strip impedance of the
// reported width and the electrical length of the reported length at the
// design frequency, as the check takes them.
network::Network reportedSectionNetwork(const DesignedSection& design);

}  // namespace msmatch
