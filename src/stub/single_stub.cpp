#include "stub/single_stub.h"

#include <cmath>
#include <initializer_list>
#include <numbers>

#include "stub/line_reach.h"
#include "stub/stub_positions.h"

namespace msmatch::stub {
namespace {

constexpr double pi = std::numbers::pi;

bool positiveImpedance(double ohms) { return ohms > 0 && std::isfinite(ohms); }

SingleStubDesign refused(const StubRequest& request, StubVerdict verdict, double line, double stub,
                         bool chosen = false) {
  return {verdict, request.za, request.zb, line, stub, chosen, {}, 0};
}

// The stub of the given end at the position: its susceptance is what the
// line's admittance there lacks of conj(Za)'s, -Ba - B, taken from the
// admittance at the position as rounded, so that the rounding of the
// position is made up by the stub.
StubSolution solutionAt(const SingleStubDesign& design, double position, StubEnd end) {
  const Impedance line = inputImpedance(design.zb, {design.lineImpedanceOhms, 2 * pi * position});
  const double wanted = -(1.0 / design.za).imag() - (1.0 / line).imag();
  return {end, position, stubLengthWavelengths(wanted, design.stubImpedanceOhms, end), line,
          wanted};
}

std::size_t shortestTotal(const std::vector<StubSolution>& solutions) {
  std::size_t best = 0;
  for (std::size_t i = 1; i < solutions.size(); ++i) {
    const auto total = [&](std::size_t k) {
      return solutions[k].positionWavelengths + solutions[k].stubWavelengths;
    };
    if (total(i) < total(best)) best = i;
  }
  return best;
}

}  // namespace

std::optional<StubVerdict> stubEndRefusal(Impedance za, Impedance zb) {
  const std::optional<network::EndRefusal> refusal = network::endRefusal(za, zb);
  if (!refusal) return std::nullopt;
  switch (*refusal) {
    case network::EndRefusal::notPassive: return StubVerdict::endNotPassive;
    case network::EndRefusal::withoutResistance: return StubVerdict::endWithoutResistance;
    case network::EndRefusal::qTooHigh: return StubVerdict::endQTooHigh;
  }
  return StubVerdict::endNotPassive;
}

SingleStubDesign designSingleStub(const StubRequest& request) {
  double line = request.lineImpedanceOhms.value_or(defaultImpedanceOhms);
  const double stub = request.stubImpedanceOhms.value_or(defaultImpedanceOhms);
  if (const std::optional<StubVerdict> end = stubEndRefusal(request.za, request.zb)) {
    return refused(request, *end, line, stub);
  }
  if (!positiveImpedance(line) || !positiveImpedance(stub)) {
    return refused(request, StubVerdict::impedanceNotPositive, line, stub);
  }
  std::vector<double> positions = stubPositionsWavelengths(request.za, request.zb, line);
  bool chosen = false;
  if (positions.empty() && !request.lineImpedanceOhms) {
    if (const std::optional<ReachEdge> edge = reachEdge(request.za, request.zb)) {
      line = impedanceBeyondEdge(*edge);
      chosen = true;
      positions = stubPositionsWavelengths(request.za, request.zb, line);
    }
  }
  if (positions.empty()) return refused(request, StubVerdict::outOfReach, line, stub, chosen);

  SingleStubDesign design{StubVerdict::designed, request.za, request.zb, line, stub, chosen, {}, 0};
  for (double position : positions) {
    for (StubEnd end : {StubEnd::open, StubEnd::shorted}) {
      design.solutions.push_back(solutionAt(design, position, end));
    }
  }
  design.recommended = shortestTotal(design.solutions);
  return design;
}

StubNetworkSections sectionsOf(const SingleStubDesign& design, const StubSolution& solution) {
  return {{design.lineImpedanceOhms, 2 * pi * solution.positionWavelengths},
          {design.stubImpedanceOhms, 2 * pi * solution.stubWavelengths},
          solution.end};
}

}  // namespace msmatch::stub
