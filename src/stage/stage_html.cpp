#include "stage/stage_html.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <string>

#include "html/page_numbers.h"
#include "html/report_page.h"
#include "html/response_plot_svg.h"
#include "line_theory/transmission_line.h"
#include "network_files/network_files.h"
#include "stage/stage_words.h"

namespace msmatch {
namespace {

using amplifier::Complex;

constexpr std::string_view ohms = " \u03a9";

std::string polar(Complex value) {
  return significantText(std::abs(value), 4) + " \u2220 " +
         significantText(std::arg(value) * 180 / std::numbers::pi, 4) + "\u00b0";
}

std::string impedance(Complex z) { return impedanceText(z) + std::string(ohms); }

void writeStageTable(MarkupWriter& out, const StageRequest& r) {
  out.open("table", {{"class", "request"}});
  out.element("caption", "Stage");
  out.open("tbody");
  out.figureRow("Frequency", significantText(r.frequencyGhz) + " GHz");
  out.figureRow("Source", significantText(r.sourceOhms) + std::string(ohms));
  out.figureRow("Load", significantText(r.loadOhms) + std::string(ohms));
  out.figureRow("Dielectric constant", significantText(r.board.dielectricConstant));
  out.figureRow("Substrate thickness", significantText(r.board.substrateThicknessIn) + " in");
  out.figureRow("Conductor thickness", significantText(r.board.conductorThicknessIn) + " in");
  out.close();
  out.close();
}

void writeTransistorTable(MarkupWriter& out, const StageTransistor& t, int number) {
  const amplifier::TransistorFigures& f = t.figures;
  out.open("table", {{"class", "transistor"}});
  out.element("caption", "Transistor " + std::to_string(number) + ": " + t.file);
  out.open("tbody");
  out.figureRow(
      "Reference",
      significantText(f.references.port1Ohms) + " and " + significantText(f.references.port2Ohms) +
          std::string(ohms) +
          (renormalised(t)
               ? " (renormalised from the file's " + significantText(t.fileReferences.port1Ohms) +
                     " and " + significantText(t.fileReferences.port2Ohms) + std::string(ohms) + ")"
               : ""));
  out.figureRow("S11", polar(f.s.s11));
  out.figureRow("S21", polar(f.s.s21));
  out.figureRow("S12", polar(f.s.s12));
  out.figureRow("S22", polar(f.s.s22));
  out.figureRow("K", significantText(f.stability.rollettK, 4));
  out.figureRow("|\u0394|", significantText(f.stability.deltaMagnitude, 4));
  out.figureRow("\u03bc, \u03bc\u2032", significantText(f.stability.mu, 4) + ", " +
                                            significantText(f.stability.muPrime, 4));
  out.figureRow("Stability", f.stability.unconditionallyStable ? "unconditionally stable"
                                                               : "potentially unstable");
  if (f.match) {
    out.figureRow("\u0393S", polar(f.match->gammaSource));
    out.figureRow("\u0393L", polar(f.match->gammaLoad));
    out.figureRow("Zs", impedance(f.match->sourceImpedance));
    out.figureRow("ZL", impedance(f.match->loadImpedance));
    out.figureRow("Maximum available gain",
                  significantText(f.match->maximumAvailableGainDb, 4) + " dB");
    out.figureRow("Input impedance", impedance(f.impedances->input));
    out.figureRow("Output impedance", impedance(f.impedances->output));
  } else {
    out.figureRow("Maximum stable gain", f.maximumStableGainDb
                                             ? significantText(*f.maximumStableGainDb, 4) + " dB"
                                             : std::string("none: S21 and S12 are both zero"));
  }
  out.close();
  out.close();
  if (f.noMatch) {
    const amplifier::NoMatchWords words = amplifier::wordsOf(*f.noMatch);
    out.open("p", {{"class", "outcome"}});
    out.element("strong", "No conjugate design");
    out.text(": ");
    out.text(words.message);
    out.text(" ");
    out.element("span", {{"class", "word"}}, words.reason);
    out.close();
  }
}

std::string bandText(const std::optional<amplifier::ResponseBand>& band) {
  if (!band) return "none";
  return significantText(band->lowGhz, 5) + " to " + significantText(band->highGhz, 5) + " GHz (" +
         significantText(100 * band->fraction, 3) + " %)";
}

// The points of the plots: those within the network files' sweep.
std::vector<ResponsePoint> pointsOf(const StageAmplifier& a, double low, double high,
                                    double (*of)(const AmplifierPoint&)) {
  std::vector<ResponsePoint> points;
  for (const AmplifierPoint& p : a.points) {
    if (p.frequencyGhz < low || p.frequencyGhz > high) continue;
    points.push_back({p.frequencyGhz, of(p), p.ofFile});
  }
  return points;
}

void addBand(std::vector<ShadedBand>& bands, const std::optional<amplifier::ResponseBand>& band) {
  if (band) bands.push_back({band->lowGhz, band->highGhz});
}

// Gain and return loss against frequency, the bands shaded and the files'
// points marked.
void writeAmplifierFigures(MarkupWriter& out, const StageDesign& stage) {
  const StageAmplifier& a = *stage.amplifier.amplifier;
  const std::vector<double> sweep =
      networkFileFrequencies(static_cast<float>(stage.request.frequencyGhz));
  const double low = std::max(sweep.front(), a.points.front().frequencyGhz);
  const double high = std::min(sweep.back(), a.points.back().frequencyGhz);
  if (!(low < high)) return;
  out.element("h3", "The whole amplifier, its networks as laid out on the board");
  ResponsePlot gain{"Transducer gain of the whole amplifier",
                    "Gain (dB)",
                    low,
                    high,
                    0,
                    0,
                    stage.request.frequencyGhz,
                    {},
                    std::nullopt,
                    {}};
  gain.curves.push_back({"curve", pointsOf(a, low, high, [](const AmplifierPoint& p) {
                           return p.figures.transducerGainDb;
                         })});
  double least = HUGE_VAL;
  double most = -HUGE_VAL;
  for (const ResponsePoint& p : gain.curves.front().points) {
    if (!std::isfinite(p.valueDb)) continue;
    least = std::min(least, p.valueDb);
    most = std::max(most, p.valueDb);
  }
  if (!(least <= most)) least = most = 0;
  gain.bottomDb = std::floor(least / 5) * 5;
  gain.topDb = std::max(std::ceil(most / 5) * 5, gain.bottomDb + 5);
  addBand(gain.bands, a.gainBand);
  ResponsePlot loss{"Input and output return loss of the whole amplifier",
                    "Return loss (dB)",
                    low,
                    high,
                    0,
                    0,
                    stage.request.frequencyGhz,
                    {},
                    ResponseLimit{returnLossDb(amplifierBandReflection), "VSWR 1.5"},
                    {}};
  loss.curves.push_back({"curve", pointsOf(a, low, high, [](const AmplifierPoint& p) {
                           return p.figures.inputReturnLossDb;
                         })});
  loss.curves.push_back({"board-curve", pointsOf(a, low, high, [](const AmplifierPoint& p) {
                           return p.figures.outputReturnLossDb;
                         })});
  double deepest = 0;
  for (const ResponseCurve& c : loss.curves) {
    for (const ResponsePoint& p : c.points) {
      if (std::isfinite(p.valueDb)) deepest = std::max(deepest, p.valueDb);
    }
  }
  loss.topDb = std::clamp(std::ceil(deepest / 10) * 10, 20.0, 50.0);
  addBand(loss.bands, a.inputBand);
  addBand(loss.bands, a.outputBand);
  out.open("figure", {{"class", "figures amplifier"}});
  writeResponsePlot(out, gain);
  out.open("figcaption");
  out.text("Transducer gain against the source and load; " + significantText(a.gainAtCentreDb, 4) +
           " dB at f0; shaded: within 1 dB of it, " + bandText(a.gainBand) +
           ". Dots: the transistor files' own frequencies.");
  out.close();
  writeResponsePlot(out, loss);
  out.open("figcaption");
  out.text("Input (solid) and output (dashed) return loss; shaded: VSWR 1.5 at the input, " +
           bandText(a.inputBand) + ", and at the output, " + bandText(a.outputBand) + ".");
  out.close();
  out.close();
  out.open("ul", {{"class", "stability"}});
  for (std::size_t t = 0; t < stage.transistors.size(); ++t) {
    out.element("li",
                "Transistor " + std::to_string(t + 1) + ": " +
                    stabilityOverBand(a.points, t, [](double f) { return significantText(f); }));
  }
  out.close();
}

void writeStageSection(MarkupWriter& out, const StageDesign& stage) {
  out.open("section", {{"id", "stage"}, {"class", "stage"}});
  out.element("h2", "Amplifier stage");
  writeStageTable(out, stage.request);
  int number = 0;
  for (const StageTransistor& t : stage.transistors) writeTransistorTable(out, t, ++number);
  if (stage.amplifier.amplifier) {
    writeAmplifierFigures(out, stage);
  } else {
    out.open("p", {{"class", "outcome"}});
    out.text("No whole amplifier: " + stage.amplifier.message + " ");
    out.element("span", {{"class", "word"}}, stage.amplifier.reason);
    out.close();
  }
  out.open("p");
  out.text("The networks below are the request lines of the stage:");
  out.close();
  out.open("ul");
  for (const StageNetwork& network : stage.networks) {
    out.open("li");
    const std::string word(stageNetworkWord(network.network));
    if (network.requestLine) {
      out.text(word + " network, line " + std::to_string(network.served.lineNumber) + ": ");
      // A request line has no blank to break at: it may break anywhere
      // rather than run past a narrow page.
      out.element("code", {{"style", "overflow-wrap:anywhere"}}, *network.requestLine);
    } else {
      out.text("no " + word + " network: " + missingNetworkMessage(network));
    }
    out.close();
  }
  out.close();
  out.close();
  out.lineEnd();
}

}  // namespace

void writeStagePage(MarkupWriter& out, const StageDesign& stage, std::string_view version) {
  ReportPage page(out, version, defaultFullSections, networksShownFor(stage.request.networks));
  page.begin();
  writeStageSection(out, stage);
  for (const StageNetwork& network : stage.networks) {
    if (network.requestLine) page.add(network.served);
  }
  page.end();
}

}  // namespace msmatch
