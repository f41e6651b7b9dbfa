#include "stage/stage_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <complex>
#include <numbers>
#include <string_view>
#include <vector>

#include "assessment/stub_assessment.h"
#include "console/number_chars.h"
#include "network_files/network_files.h"
#include "numeric/physical_constants.h"
#include "serve/network_kinds.h"
#include "stage/stage_networks.h"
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

// "12.5 %"
std::string percent(double fraction) {
  return std::string(NumberChars(100 * fraction, std::chars_format::general, 3).view()) + " %";
}

std::string bandText(std::string_view what, const std::optional<amplifier::ResponseBand>& band) {
  if (!band) return "  " + std::string(what) + ": none, not even at f0\n";
  return "  " + std::string(what) + ": " + figure(band->lowGhz) +
         (band->lowAtDataEnd ? " (the files' end)" : "") + " to " + figure(band->highGhz) +
         (band->highAtDataEnd ? " (the files' end)" : "") + " GHz, " + percent(band->fraction) +
         "\n";
}

// A column of the table, right-aligned in its width.
std::string column(const std::string& text, std::size_t width) {
  return text.size() >= width ? " " + text : std::string(width - text.size(), ' ') + text;
}

// The table shows the files' frequencies and every tenth of the sweep (at
// steps of f0 / 20); --json has every one.
bool shownInTable(const AmplifierPoint& p, const std::vector<double>& tenths) {
  const bool inSweep = p.frequencyGhz >= tenths.front() && p.frequencyGhz <= tenths.back();
  return inSweep &&
         (p.ofFile || std::find(tenths.begin(), tenths.end(), p.frequencyGhz) != tenths.end());
}

std::string circuitText(const amplifier::BodeFanoBound& b) {
  switch (b.circuit) {
    case amplifier::PortCircuit::parallelRC:
      return figure(b.resistanceOhms) + " ohm parallel with " + figure(b.reactivePart * 1e12) +
             " pF";
    case amplifier::PortCircuit::seriesRC:
      return figure(b.resistanceOhms) + " ohm in series with " + figure(b.reactivePart * 1e12) +
             " pF";
    case amplifier::PortCircuit::parallelRL:
      return figure(b.resistanceOhms) + " ohm parallel with " + figure(b.reactivePart * 1e9) +
             " nH";
    case amplifier::PortCircuit::seriesRL:
      return figure(b.resistanceOhms) + " ohm in series with " + figure(b.reactivePart * 1e9) +
             " nH";
  }
  return "";
}

std::string limitText(const PortLimit& limit) {
  std::string text =
      "  transistor " + std::to_string(limit.transistor) + "'s " + std::string(limit.port);
  if (!limit.bound) return text + ": no bound, the port has no reactance to fit\n";
  const amplifier::BodeFanoBound& b = *limit.bound;
  text += ", fitted as " + circuitText(b) + "\n    (within " + percent(b.fitError) +
          " of the file's points near f0): at most " + figure(b.widestBandGhz) + " GHz, " +
          percent(b.widestFraction) + "\n";
  if (limit.boundFraction) {
    text += "    the amplifier's " + std::string(limit.port) + " band is " +
            percent(*limit.boundFraction) + " of it\n";
  }
  return text;
}

std::string amplifierText(const StageDesign& stage) {
  const AmplifierOrReason& made = stage.amplifier;
  if (!made.amplifier) return "No whole amplifier: " + made.message + "\n";
  const StageAmplifier& a = *made.amplifier;
  const std::size_t count = stage.transistors.size();
  std::string text = "The whole amplifier, its networks as laid out on the board:\n";
  std::string head =
      column("GHz", 9) + column("gain dB", 9) + column("RLin dB", 9) + column("RLout dB", 9);
  for (std::size_t t = 1; t <= count; ++t) {
    const std::string n = count == 1 ? "" : std::to_string(t);
    head += column("K" + n, 9) + column("mu" + n, 9);
  }
  text += head + "\n";
  std::vector<double> tenths;
  const std::vector<double> sweep =
      networkFileFrequencies(static_cast<float>(stage.request.frequencyGhz));
  for (std::size_t i = 0; i < sweep.size(); i += 10) tenths.push_back(sweep[i]);
  for (const AmplifierPoint& p : a.points) {
    if (!shownInTable(p, tenths)) continue;
    std::string row = column(figure(p.frequencyGhz), 9) +
                      column(figure(p.figures.transducerGainDb), 9) +
                      column(figure(p.figures.inputReturnLossDb), 9) +
                      column(figure(p.figures.outputReturnLossDb), 9);
    bool unstable = false;
    for (const amplifier::Stability& st : p.stability) {
      row += column(figure(st.rollettK), 9) + column(figure(st.mu), 9);
      unstable = unstable || !st.unconditionallyStable;
    }
    if (p.ofFile || unstable) row += p.ofFile ? " *" : "  ";
    if (unstable) row += " unstable";
    text += row + "\n";
  }
  text += "  * a transistor file's frequency; the others 0.05 f0 apart (--json: all " +
          std::to_string(a.points.size()) + ")\n";
  for (std::size_t t = 0; t < count; ++t) {
    text += "  transistor " + std::to_string(t + 1) + ": " +
            stabilityOverBand(a.points, t, figure) + "\n";
  }
  text += "  gain at f0 " + figure(a.gainAtCentreDb) + " dB\n";
  text += bandText("VSWR 1.5 at the input", a.inputBand);
  text += bandText("VSWR 1.5 at the output", a.outputBand);
  text += bandText("gain within 1 dB of f0's", a.gainBand);
  text += "Bode-Fano limit on the VSWR 1.5 band of each transistor port:\n";
  for (const PortLimit& limit : a.limits) text += limitText(limit);
  return text;
}

std::string lengthText(double inches) {
  return figure(inches) + " in (" + figure(inches * millimetresPerInch) + " mm)";
}

// The board return loss of the network the stage etches, when it has one.
std::optional<double> boardReturnLoss(const ServedRequest& served) {
  if (const Designed* designed = served.designed()) {
    if (!designed->board || !designed->board->design) return std::nullopt;
    return designed->board->design->check.check.returnLossDb;
  }
  const NoMatch* noMatch = served.noMatch();
  if (noMatch == nullptr) return std::nullopt;
  const StubAssessment& stub = noMatch->stub;
  if (stub.design.verdict != stub::StubVerdict::designed) return std::nullopt;
  const stub::StubOnBoard& laid = stub.solutionsOnBoard.at(stub.design.recommended);
  if (!laid.check) return std::nullopt;
  return laid.check->returnLossDb;
}

std::string dcPathNote(const network::Network& network) {
  for (const network::Element& e : network.elements) {
    if (e.kind == network::ElementKind::shuntStub && e.end == network::StubEnd::shorted) {
      return "  DC path: the short stub grounds the line at DC; to bias through it, end it in\n"
             "    a bypass capacitor to ground instead of a via\n";
    }
  }
  return "  DC path: the strips pass DC from end to end; a blocking capacitor in series\n"
         "    keeps the bias off the other end\n";
}

// What the stage etches of a line: its kind's title and its board return
// loss at f0; none without a layout.
struct EtchedKind {
  std::string title;
  double returnLossDb;
};

std::optional<EtchedKind> etchedKindOf(const ServedRequest& served, FiledNetwork etched) {
  if (etched == FiledNetwork::outcomesOwn) {
    const std::optional<double> returnLoss = boardReturnLoss(served);
    if (!returnLoss) return std::nullopt;
    return EtchedKind{served.noMatch() != nullptr ? "single stub" : "single section", *returnLoss};
  }
  const ServedNetworks* networks = served.networks();
  if (networks == nullptr || !networks->recommended) return std::nullopt;
  const ServedNetwork& n = networks->networks.at(*networks->recommended);
  if (!n.boardCheck) return std::nullopt;
  const NetworkKindRow* row = networkKindOf(n.network.kind);
  return EtchedKind{std::string(row ? row->words.title : n.network.kind),
                    n.boardCheck->returnLossDb};
}

// What to etch: the kind, each strip from the Zb end, and its DC path.
std::string layoutText(const StageNetwork& network, FiledNetwork etched) {
  std::string word(stageNetworkWord(network.network));
  word[0] = static_cast<char>(word[0] - 'a' + 'A');
  std::string text =
      word + " network (request line " + std::to_string(network.served.lineNumber) + "), ";
  const std::optional<LaidOutNetwork> laid = laidOutNetwork(network.served, etched);
  const std::optional<EtchedKind> kind = etchedKindOf(network.served, etched);
  if (!laid || !kind) return text + "no layout on the board\n";
  text += std::string(belowMatchReturnLoss(kind->returnLossDb) ? "no match on the board: "
                                                               : "designed: ") +
          kind->title + ",\n  " +
          std::string(NumberChars(kind->returnLossDb, std::chars_format::general, 4).view()) +
          " dB return loss on the board at f0; to etch, from the Zb end (port 2):\n";
  for (const network::Element& e : laid->network.elements) {
    text += "  " + partName(e) + ": ";
    if (network::isStrip(e.kind)) {
      text += "width " + lengthText(e.strip->widthIn) + ", length " +
              lengthText(e.strip->lengthIn) + "\n    " + figure(e.impedanceOhms) + " ohm";
      if (e.kind == network::ElementKind::shuntStub) {
        text += e.end == network::StubEnd::open ? ", open end" : ", shorted end (a via to ground)";
      }
    }
    text += "\n";
  }
  return text + dcPathNote(laid->network);
}

// With a --networks list: every network of the line, one line each, by
// its kind's title with its board return loss and VSWR 1.5 band at f0.
std::string everyNetworkText(const StageNetwork& network) {
  const ServedNetworks* networks = network.served.networks();
  if (networks == nullptr) return {};
  std::string text = "  every network asked for (--networks):\n";
  for (std::size_t i = 0; i < networks->networks.size(); ++i) {
    const ServedNetwork& n = networks->networks[i];
    const NetworkKindRow* row = networkKindOf(n.network.kind);
    text += "    " + std::to_string(i + 1) + ". " +
            std::string(row ? row->words.title : n.network.kind) +
            (networks->recommended == i ? " (recommended)" : "") + ": ";
    if (n.reason) {
      text += "none, " + std::string(*n.reason) + "\n";
      continue;
    }
    if (!n.boardCheck) {
      text += "not on the board" + (n.boardReason ? ", " + std::string(*n.boardReason) : "") + "\n";
      continue;
    }
    text +=
        std::string(NumberChars(n.boardCheck->returnLossDb, std::chars_format::general, 4).view()) +
        " dB on the board";
    if (const std::optional<MatchBandGhz>& band = n.boardCheck->band) {
      text += ", VSWR 1.5 from " + figure(band->lowGhz) + " to " +
              (std::isfinite(band->highGhz) ? figure(band->highGhz) + " GHz" : "beyond");
    }
    text += "\n";
  }
  return text;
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
  text += amplifierText(stage);
  const FiledNetwork etched = etchedNetworkOf(r);
  for (const StageNetwork& network : stage.networks) {
    if (!network.requestLine) continue;
    text += layoutText(network, etched);
    if (etched == FiledNetwork::listsRecommended) text += everyNetworkText(network);
  }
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
