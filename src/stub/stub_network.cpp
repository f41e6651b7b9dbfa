#include "stub/stub_network.h"

#include <cmath>
#include <numbers>

namespace msmatch::stub {
namespace {

constexpr double pi = std::numbers::pi;

// An angle of [0, pi) as a length in wavelengths of [0, 0.5): a rounding
// that lands on half a wavelength is the same stub as one of no length.
double halfTurnToWavelengths(double angleRad) {
  const double wavelengths = angleRad / (2 * pi);
  return wavelengths < 0.5 ? wavelengths : 0;
}

}  // namespace

std::vector<network::Element> stubElements(const StubNetworkSections& sections) {
  return {
      network::seriesLine(sections.line.characteristicImpedance, sections.line.electricalLengthRad),
      network::shuntStub(sections.end, sections.stub.characteristicImpedance,
                         sections.stub.electricalLengthRad)};
}

Impedance networkInputImpedance(Impedance zb, const StubNetworkSections& sections) {
  // At its design frequency (any one) the ideal network is as designed.
  const network::Network ideal{"single_stub", {}, zb, 1, stubElements(sections)};
  return network::Evaluator::ideal(ideal).inputImpedance(1);
}

double stubLengthWavelengths(double susceptanceSiemens, double stubImpedanceOhms, StubEnd end) {
  const double normalised = susceptanceSiemens * stubImpedanceOhms;
  if (end == StubEnd::open) {
    // tan t = b: t of [0, pi/2) for b >= 0, of (pi/2, pi) for b < 0.
    const double t = std::atan(normalised);
    return halfTurnToWavelengths(t >= 0 ? t : t + pi);
  }
  // -cot t = b, that is cot t = -b: t of (0, pi).
  return halfTurnToWavelengths(std::atan2(1.0, -normalised));
}

}  // namespace msmatch::stub
