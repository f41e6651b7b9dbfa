#pragma once
// The one evaluator of a network at any frequency: the impedance at the Za
// end with Zb at the other, the reflection against conj(Za), and the
// two-port's S-parameters from the chain (ABCD) matrices of the elements.
//
// Ideal: every line non-dispersive, its electrical length in proportion to
// the frequency. On the board: every strip under the board model with its
// dispersion at that frequency; the model of each strip is built once here,
// and the terms of a frequency once for all the strips at it.
//
// The impedance at the Za end is carried from Zb through each element in
// turn (a line turns it, a shunt part adds its admittance, a series part
// its impedance), which is the chain matrix applied to the load element by
// element, in the arithmetic of the closed forms it replaces.
#include <complex>
#include <optional>
#include <vector>

#include "amplifier/s_parameters.h"
#include "board/board.h"
#include "board/board_model.h"
#include "line_theory/transmission_line.h"
#include "network/etching.h"
#include "network/network.h"

namespace msmatch::network {

using Complex = std::complex<double>;

// One type of two-port parameters for networks and transistors alike.
using SParameters = amplifier::SParameters;

// What a strip element is at one frequency: the section it makes there.
struct ElementsAt {
  double frequencyGhz;
  std::vector<UniformSection> lines;  // one per element; zero for the lumped ones
  // As etched: each strip's loss over its length (nepers, the real part of
  // its propagation constant times its length) and the reactance at a
  // stub's far end (a via's, ohms). Both empty otherwise, and the lines are
  // taken lossless with ideal ends.
  std::vector<double> attenuationNepers = {};
  std::vector<double> endReactanceOhms = {};
};

class Evaluator {
 public:
  static Evaluator ideal(const Network& network);
  // Every line and stub of the network drawn (its strip set); a board the
  // model takes.
  static Evaluator onBoard(const Network& network, const board::Board& board);
  // The same on the board of model, with each strip as the model has built
  // it already (one per element, none for a lumped one): the board design's
  // strips go on into their checks without being worked out again.
  static Evaluator onBoard(const Network& network, const board::BoardModel& model,
                           std::vector<std::optional<board::BoardStrip>> strips);

  // On the board as etched: every strip as onBoard takes it, with the open
  // ends, the vias and the losses that the etching states.
  static Evaluator etched(const Network& network, const board::Board& board,
                          const Etching& etching);

  const Network& network() const { return network_; }
  bool isOnBoard() const { return model_.has_value(); }

  // Each element at the frequency (GHz, zero or more): a strip's impedance
  // and electrical length there. At zero frequency no length, and the
  // board model is not evaluated.
  ElementsAt at(double frequencyGhz) const;
  // The same into figures, whose storage a search over frequency reuses.
  void at(double frequencyGhz, ElementsAt& figures) const;

  Impedance inputImpedance(const ElementsAt& elements) const;
  Impedance inputImpedance(double frequencyGhz) const { return inputImpedance(at(frequencyGhz)); }
  // |Zin - conj(Za)| / |Zin + Za|.
  double reflection(double frequencyGhz) const;
  // Against one reference resistance at both ports.
  SParameters sParameters(double frequencyGhz, double referenceOhms) const;
  // The transducer loss in dB from a source of Za at the Za end into Zb:
  // -10 log10 (4 Ra Rb |I2|^2 / |Vs|^2), the mismatch included. Ra and Rb
  // above zero.
  double insertionLossDb(double frequencyGhz) const;

  // The frequencies above zero at which the board model was evaluated.
  int modelEvaluations() const { return modelEvaluations_; }

 private:
  explicit Evaluator(const Network& network) : network_(network) {}
  ElementsAt etchedAt(const board::FrequencyDispersion& terms, double frequencyGhz) const;
  Impedance etchedInputImpedance(const ElementsAt& figures) const;

  Network network_;
  std::optional<board::BoardModel> model_;
  std::vector<std::optional<board::BoardStrip>> strips_;  // one per element, on the board
  // As etched: what each strip's ends and losses add, worked out once.
  struct EtchedStrip {
    double endExtensionIn = 0;       // an open stub's
    double viaHenries = 0;           // a shorted stub's
    double conductorLossPerOhm = 0;  // Pucel's, nepers per inch per ohm of Rs
  };
  std::optional<Etching> etching_;
  std::vector<EtchedStrip> etchedStrips_;
  // For each strip, the first element of the same width: its figures are
  // the same, worked out once a frequency (a stub as wide as its line).
  std::vector<std::size_t> sameWidthAs_;
  mutable std::vector<board::LineFigures> stripFigures_;  // at the last frequency evaluated
  mutable int modelEvaluations_ = 0;
};

// The admittance of a stub: j tan(t) / Zs open, -j cot(t) / Zs short. A
// short stub of no length is a short circuit: its susceptance is infinite.
Complex stubAdmittance(UniformSection stub, StubEnd end);
// The same for a stub with a loss over its length (nepers) and a reactance
// at its shorted end: tanh(g l) / Zs open, 1 / Zin of the stub on j X short.
Complex stubAdmittance(UniformSection stub, StubEnd end, double attenuationNepers,
                       double endReactanceOhms);

}  // namespace msmatch::network
