#include "html/network_pictures.h"

#include <algorithm>
#include <string>
#include <vector>

#include "html/network_drawing_svg.h"
#include "html/page_numbers.h"
#include "html/return_loss_svg.h"
#include "html/sampled_curves.h"
#include "html/smith_chart_svg.h"
#include "network/evaluator.h"
#include "serve/network_kinds.h"

namespace msmatch {
namespace {

std::string nameOf(std::size_t index, const ServedNetwork& n) {
  const NetworkKindRow* row = networkKindOf(n.network.kind);
  std::string name = "network ";
  name.append(std::to_string(index + 1)).append(", ");
  name.append(row ? row->words.title : n.network.kind);
  return name;
}

std::string rippleBandText(const RippleBand& band) {
  std::string text = "Ripple ";
  text.append(significantText(band.ripple, 4)).append(" from ");
  text.append(significantText(band.lowGhz, 6)).append(" to ");
  text.append(significantText(band.highGhz, 6)).append(" GHz; largest reflection there ");
  text.append(significantText(band.largestReflection, 4)).append(" ideal");
  if (band.largestReflectionOnBoard) {
    text.append(", ").append(significantText(*band.largestReflectionOnBoard, 4));
    text.append(" on the board");
  }
  text.append(".");
  return text;
}

// The band the plot shades: the recommended network's, on the board where
// it was checked there.
std::optional<MatchBandGhz> shadedBandOf(const ServedNetworks& served) {
  if (!served.recommended) return std::nullopt;
  const ServedNetwork& n = served.networks.at(*served.recommended);
  if (n.boardCheck) return n.boardCheck->band;
  if (n.check) return n.check->band;
  return std::nullopt;
}

bool laidOut(const ServedNetwork& n) {
  if (!n.boardCheck) return false;
  return std::ranges::all_of(n.network.elements, [](const network::Element& e) {
    return !network::isStrip(e.kind) || e.strip.has_value();
  });
}

// Evenly over the span, the design frequency among the samples.
std::vector<ReturnLossSample> curveOf(const ServedNetwork& n, const board::Board& board,
                                      FrequencySpan span) {
  const network::Evaluator evaluator = laidOut(n) ? network::Evaluator::onBoard(n.network, board)
                                                  : network::Evaluator::ideal(n.network);
  std::vector<double> frequencies{n.network.frequencyGhz};
  for (int k = 0; k < returnLossCurveSamples; ++k) {
    frequencies.push_back(span.lowGhz +
                          (span.highGhz - span.lowGhz) * k / (returnLossCurveSamples - 1));
  }
  std::sort(frequencies.begin(), frequencies.end());
  std::vector<ReturnLossSample> samples;
  samples.reserve(frequencies.size());
  for (const double f : frequencies) samples.push_back({f, returnLossDb(evaluator.reflection(f))});
  return samples;
}

}  // namespace

void writeNetworksPictures(MarkupWriter& out, const DesignRequest& request,
                           const ServedNetworks& served) {
  const board::Board board{request.dielectricConstant, request.substrateThickness,
                           request.conductorThickness};
  std::vector<std::size_t> shown;
  for (std::size_t i = 0; i < served.networks.size(); ++i) {
    if (!served.networks[i].reason && !served.networks[i].network.elements.empty())
      shown.push_back(i);
  }
  if (shown.empty()) return;
  // Laid out here rather than in the page's style sheet, which the
  // default list's page keeps to the byte.
  out.open("div", {{"class", "networks-pictures"},
                   {"style", "display:flex;flex-wrap:wrap;gap:8px 16px;align-items:flex-start"}});
  for (const std::size_t i : shown) {
    const ServedNetwork& n = served.networks[i];
    const std::string name = nameOf(i, n);
    out.open("figure", {{"class", "network"}});
    writeNetworkDrawing(out, n.network, std::string("The elements of ").append(name));
    writeNetworkSmithChart(out, n.network, std::string("Smith chart of ").append(name));
    std::string caption = name;
    caption.append(served.recommended == i ? " (recommended)." : ".");
    if (n.rippleBand) caption.append(" ").append(rippleBandText(*n.rippleBand));
    out.element("figcaption", caption);
    out.close();
  }
  const std::optional<MatchBandGhz> band = shadedBandOf(served);
  const double f0 = served.networks.at(shown.front()).network.frequencyGhz;
  const FrequencySpan span = returnLossSpan(f0, band);
  std::vector<ReturnLossCurve> curves;
  for (const std::size_t i : shown) {
    if (served.recommended != i)
      curves.push_back({"other-curve", curveOf(served.networks[i], board, span)});
  }
  // The recommended one last, on top of the others.
  if (served.recommended && std::ranges::find(shown, *served.recommended) != shown.end()) {
    curves.push_back({"curve", curveOf(served.networks[*served.recommended], board, span)});
  }
  out.open("figure", {{"class", "figures"}});
  writeReturnLossCurves(out, f0, band, curves, span,
                        "Return loss of every network, on the board where it is laid out");
  out.element("figcaption",
              "Return loss of every network, on the board where it is laid out, else ideal: "
              "the recommended one solid, the others grey; its VSWR 1.5 band shaded.");
  out.close();
  out.close();
}

}  // namespace msmatch
