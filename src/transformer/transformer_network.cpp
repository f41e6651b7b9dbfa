#include "transformer/transformer_network.h"

#include <cmath>
#include <numbers>

#include "network/element.h"
#include "network/end_limits.h"

namespace msmatch::transformer {
namespace {

bool finite(Impedance z) { return std::isfinite(z.real()) && std::isfinite(z.imag()); }

std::optional<TransformerNetworkVerdict> endRefusal(Impedance za, Impedance zb) {
  const auto active = [](Impedance z) { return z.real() < 0 || !finite(z); };
  // |X| / R above the largest, written so that a vanishing R cannot overflow.
  const auto qTooHigh = [](Impedance z) {
    return std::abs(z.imag()) > network::maximumEndQ * z.real();
  };
  if (active(za) || active(zb)) return TransformerNetworkVerdict::endNotPassive;
  if (za.real() == 0 || zb.real() == 0) return TransformerNetworkVerdict::endWithoutResistance;
  if (qTooHigh(za) || qTooHigh(zb)) return TransformerNetworkVerdict::endQTooHigh;
  return std::nullopt;
}

// An end as the transformer sees it: real as it is, or through its line.
struct TurnedEnd {
  std::optional<RealPoint> point;
  double lineRad = 0;
  double resistanceOhms;
};

std::vector<TurnedEnd> turnedEnds(Impedance end, double z0) {
  if (end.imag() == 0) return {{std::nullopt, 0, end.real()}};
  std::vector<TurnedEnd> turned;
  for (const RealPoint point : {RealPoint::maximum, RealPoint::minimum}) {
    const EndLine line = endLine(end, z0, point);
    turned.push_back({point, line.electricalLengthRad, line.resistanceOhms});
  }
  return turned;
}

network::Network cascadeOf(const TransformerNetworkRequest& request, double z0,
                           const TurnedEnd& atZb, const TurnedEnd& atZa,
                           const std::vector<double>& sectionsFromZa) {
  constexpr double quarterWave = std::numbers::pi / 2;
  network::Network cascade{
      responseWord(request.kind.response), request.za, request.zb, request.frequencyGhz, {}};
  if (atZb.point) cascade.elements.push_back(network::seriesLine(z0, atZb.lineRad));
  for (std::size_t k = sectionsFromZa.size(); k-- > 0;) {
    cascade.elements.push_back(network::seriesLine(sectionsFromZa[k], quarterWave));
  }
  if (atZa.point) cascade.elements.push_back(network::seriesLine(z0, atZa.lineRad));
  return cascade;
}

}  // namespace

std::string_view responseWord(TransformerResponse response) {
  return response == TransformerResponse::binomial ? "binomial" : "chebyshev";
}

TransformerNetworks designTransformerNetworks(const TransformerNetworkRequest& request) {
  if (const std::optional<TransformerNetworkVerdict> refusal = endRefusal(request.za, request.zb)) {
    return {*refusal, {}};
  }
  const double z0 = request.za.imag() == 0
                        ? request.za.real()
                        : request.systemImpedanceOhms.value_or(defaultSystemImpedanceOhms);
  if (!(z0 > 0 && std::isfinite(z0))) return {TransformerNetworkVerdict::impedanceNotPositive, {}};

  TransformerNetworks networks{TransformerNetworkVerdict::rippleNotBelowEnds, {}};
  bool allConverged = true;
  for (const TurnedEnd& atZb : turnedEnds(request.zb, z0)) {
    for (const TurnedEnd& atZa : turnedEnds(request.za, z0)) {
      const TransformerDesign design =
          designTransformer({atZa.resistanceOhms, atZb.resistanceOhms, request.kind.sections,
                             request.kind.response, request.kind.ripple});
      if (design.verdict == TransformerVerdict::notConverged) allConverged = false;
      if (design.verdict != TransformerVerdict::designed) continue;
      networks.solutions.push_back({cascadeOf(request, z0, atZb, atZa, design.impedancesOhms),
                                    atZb.point, atZa.point, atZb.lineRad + atZa.lineRad,
                                    design.band});
    }
  }
  if (networks.solutions.empty()) {
    if (!allConverged) networks.verdict = TransformerNetworkVerdict::notConverged;
    return networks;
  }
  networks.verdict = TransformerNetworkVerdict::designed;
  for (std::size_t i = 1; i < networks.solutions.size(); ++i) {
    if (networks.solutions[i].endLinesRad < networks.solutions[networks.recommended].endLinesRad) {
      networks.recommended = i;
    }
  }
  return networks;
}

}  // namespace msmatch::transformer
