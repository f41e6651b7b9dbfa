#include "stage/stage_text.h"

#include <charconv>
#include <cmath>
#include <complex>
#include <numbers>
#include <string_view>
#include <vector>

#include "console/number_chars.h"
#include "stage/stage_words.h"

namespace msmatch {
namespace {

using amplifier::Complex;

// Six significant digits, as a person reads a figure; a negative zero (the
// angle of a reflection just below the real axis) reads as 0.
std::string figure(double value) {
  if (value == 0) value = 0;
  return std::string(NumberChars(value, std::chars_format::general, 6).view());
}

std::string polar(Complex value) {
  return figure(std::abs(value)) + " at " + figure(std::arg(value) * 180 / std::numbers::pi) +
         " deg";
}

std::string impedance(Complex z) {
  return figure(z.real()) + (z.imag() < 0 ? " - j" : " + j") + figure(std::abs(z.imag())) + " ohm";
}

std::string transistorText(const StageTransistor& t, int number) {
  const amplifier::TransistorFigures& f = t.figures;
  std::string text = "Transistor " + std::to_string(number) + ": " + t.file + "\n";
  text += "  reference " + figure(f.references.port1Ohms) + " and " +
          figure(f.references.port2Ohms) + " ohm";
  if (renormalised(t)) {
    text += " (renormalised from the file's " + figure(t.fileReferences.port1Ohms) + " and " +
            figure(t.fileReferences.port2Ohms) + " ohm)";
  }
  if (t.interpolated) text += ", interpolated between the file's frequencies";
  text += "\n";
  text += "  S11 " + polar(f.s.s11) + "   S21 " + polar(f.s.s21) + "\n";
  text += "  S12 " + polar(f.s.s12) + "   S22 " + polar(f.s.s22) + "\n";
  text += "  K " + figure(f.stability.rollettK) + "   |Delta| " +
          figure(f.stability.deltaMagnitude) + "   mu " + figure(f.stability.mu) + "   mu' " +
          figure(f.stability.muPrime) + ": " +
          (f.stability.unconditionallyStable ? "unconditionally stable" : "potentially unstable") +
          "\n";
  if (f.match) {
    text += "  Gamma_S " + polar(f.match->gammaSource) + "   Zs " +
            impedance(f.match->sourceImpedance) + "\n";
    text += "  Gamma_L " + polar(f.match->gammaLoad) + "   ZL " +
            impedance(f.match->loadImpedance) + "\n";
    text += "  maximum available gain " + figure(f.match->maximumAvailableGainDb) + " dB\n";
    text += "  input impedance " + impedance(f.impedances->input) + ", output impedance " +
            impedance(f.impedances->output) + "\n";
  } else {
    text += f.maximumStableGainDb
                ? "  maximum stable gain " + figure(*f.maximumStableGainDb) + " dB\n"
                : std::string("  no maximum stable gain: S21 and S12 are both zero\n");
    const amplifier::NoMatchWords words = amplifier::wordsOf(*f.noMatch);
    text += "  no conjugate design (" + std::string(words.reason) + "):\n  " +
            std::string(words.message) + "\n";
  }
  return text;
}

// The reflections chosen in place of the conjugate match, the gain and the
// noise they give, and any warning.
std::string reflectionsText(const StageDesign& stage) {
  if (!stage.reflections) return "";
  const StageReflections& r = *stage.reflections;
  std::string text = stage.request.inputMatch == InputMatch::noise
                         ? "Input matched for noise (Gamma_S = Gamma_opt), output conjugate to "
                           "the output reflection:\n"
                         : "Chosen reflections:\n";
  for (std::size_t i = 0; i < r.transistors.size(); ++i) {
    const TransistorReflections& t = r.transistors[i];
    const amplifier::PortResistances& ohms = stage.transistors[i].figures.references;
    text += "  transistor " + std::to_string(i + 1) + ": Gamma_S " + polar(t.gammaSource) +
            " (Zs " + impedance(amplifier::impedanceOf(t.gammaSource, ohms.port1Ohms)) +
            "), Gamma_L " + polar(t.gammaLoad) + " (ZL " +
            impedance(amplifier::impedanceOf(t.gammaLoad, ohms.port2Ohms)) + ")\n";
  }
  text += "  transducer gain " + figure(r.transducerGainDb) + " dB\n";
  if (r.noiseFigureDb) {
    text += "  noise figure " + figure(*r.noiseFigureDb) + " dB" +
            (r.secondWithoutNoise ? " (the first transistor's alone: the second's file has no "
                                    "noise data)"
                                  : "") +
            "\n";
  }
  for (const std::string& warning : r.warnings) text += warning + "\n";
  return text;
}

// "input network", "input and output networks", "input, output and
// interstage networks".
std::string listed(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
    text += names[i];
  }
  return text + (names.size() == 1 ? " network" : " networks");
}

}  // namespace

std::string stageText(const StageDesign& stage) {
  const StageRequest& r = stage.request;
  std::string text =
      "Stage at " + figure(r.frequencyGhz) + " GHz between a source of " + figure(r.sourceOhms) +
      " ohm and a load of " + figure(r.loadOhms) + " ohm,\non a board of dielectric constant " +
      figure(r.board.dielectricConstant) + ", substrate " + figure(r.board.substrateThicknessIn) +
      " in, conductor " + figure(r.board.conductorThicknessIn) + " in\n";
  int number = 0;
  for (const StageTransistor& t : stage.transistors) text += transistorText(t, ++number);
  text += reflectionsText(stage);
  std::string lines;
  std::vector<std::string> names;
  for (const StageNetwork& network : stage.networks) {
    const std::string word(stageNetworkWord(network.network));
    if (!network.requestLine) {
      text += "No " + word + " network: " + missingNetworkMessage(network) + "\n";
      continue;
    }
    names.push_back(word);
    lines += *network.requestLine + "\n";
  }
  if (!lines.empty()) text += "Request lines of the " + listed(names) + ", for msmatch:\n" + lines;
  return text;
}

}  // namespace msmatch
