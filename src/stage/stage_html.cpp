#include "stage/stage_html.h"

#include <complex>
#include <numbers>
#include <string>

#include "html/page_numbers.h"
#include "html/report_page.h"

namespace msmatch {
namespace {

using amplifier::Complex;

constexpr std::string_view ohms = " \u03a9";

std::string polar(Complex value) {
  return significantText(std::abs(value), 4) + " \u2220 " +
         significantText(std::arg(value) * 180 / std::numbers::pi, 4) + "\u00b0";
}

std::string impedance(Complex z) { return impedanceText(z) + std::string(ohms); }

void row(MarkupWriter& out, std::string_view label, std::string_view value) {
  out.open("tr");
  out.element("th", {{"scope", "row"}}, label);
  out.element("td", value);
  out.close();
}

void writeStageTable(MarkupWriter& out, const StageRequest& r) {
  out.open("table", {{"class", "request"}});
  out.element("caption", "Stage");
  out.open("tbody");
  row(out, "Frequency", significantText(r.frequencyGhz) + " GHz");
  row(out, "Source", significantText(r.sourceOhms) + std::string(ohms));
  row(out, "Load", significantText(r.loadOhms) + std::string(ohms));
  row(out, "Dielectric constant", significantText(r.board.dielectricConstant));
  row(out, "Substrate thickness", significantText(r.board.substrateThicknessIn) + " in");
  row(out, "Conductor thickness", significantText(r.board.conductorThicknessIn) + " in");
  out.close();
  out.close();
}

void writeTransistorTable(MarkupWriter& out, const StageTransistor& t, int number) {
  const amplifier::TransistorFigures& f = t.figures;
  out.open("table", {{"class", "transistor"}});
  out.element("caption", "Transistor " + std::to_string(number) + ": " + t.file);
  out.open("tbody");
  row(out, "Reference",
      significantText(f.references.port1Ohms) + " and " + significantText(f.references.port2Ohms) +
          std::string(ohms) +
          (renormalised(t)
               ? " (renormalised from the file's " + significantText(t.fileReferences.port1Ohms) +
                     " and " + significantText(t.fileReferences.port2Ohms) + std::string(ohms) + ")"
               : ""));
  row(out, "S11", polar(f.s.s11));
  row(out, "S21", polar(f.s.s21));
  row(out, "S12", polar(f.s.s12));
  row(out, "S22", polar(f.s.s22));
  row(out, "K", significantText(f.stability.rollettK, 4));
  row(out, "|\u0394|", significantText(f.stability.deltaMagnitude, 4));
  row(out, "\u03bc, \u03bc\u2032",
      significantText(f.stability.mu, 4) + ", " + significantText(f.stability.muPrime, 4));
  row(out, "Stability",
      f.stability.unconditionallyStable ? "unconditionally stable" : "potentially unstable");
  if (f.match) {
    row(out, "\u0393S", polar(f.match->gammaSource));
    row(out, "\u0393L", polar(f.match->gammaLoad));
    row(out, "Zs", impedance(f.match->sourceImpedance));
    row(out, "ZL", impedance(f.match->loadImpedance));
    row(out, "Maximum available gain", significantText(f.match->maximumAvailableGainDb, 4) + " dB");
    row(out, "Input impedance", impedance(f.impedances->input));
    row(out, "Output impedance", impedance(f.impedances->output));
  } else {
    row(out, "Maximum stable gain",
        f.maximumStableGainDb ? significantText(*f.maximumStableGainDb, 4) + " dB"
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

void writeStageSection(MarkupWriter& out, const StageDesign& stage) {
  out.open("section", {{"id", "stage"}, {"class", "stage"}});
  out.element("h2", "Amplifier stage");
  writeStageTable(out, stage.request);
  int number = 0;
  for (const StageTransistor& t : stage.transistors) writeTransistorTable(out, t, ++number);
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
  ReportPage page(out, version);
  page.begin();
  writeStageSection(out, stage);
  for (const StageNetwork& network : stage.networks) {
    if (network.requestLine) page.add(network.served);
  }
  page.end();
}

}  // namespace msmatch
