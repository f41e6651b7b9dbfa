#include "stub/double_stub.h"

#include <cmath>
#include <initializer_list>
#include <numbers>

#include "numeric/invariant.h"
#include "stub/line_reach.h"
#include "stub/stub_network.h"
#include "stub/stub_positions.h"

namespace msmatch::stub {
namespace {

constexpr double pi = std::numbers::pi;

double turn(double wavelengths) { return 2 * pi * wavelengths; }

// The shortest series line of the design's impedance from Zb after which
// the conductance is the bound over the margin: the first point at which
// it gets there, as the line turns Zb's admittance. A line that never gets
// there is replaced by one of the impedance line_reach.h's rule gives for
// that conductance, which always does: the target is below Zb's
// conductance, and a line far enough above |Zb| sweeps conductances down to
// near zero.
void moveOutOfForbiddenRegion(DoubleStubDesign& design) {
  const double target = design.forbidden->largestConductanceSiemens / forbiddenMargin;
  const Impedance ofTarget{1 / target, 0};
  std::vector<double> points = stubPositionsWavelengths(ofTarget, design.zb, design.impedanceOhms);
  if (points.empty()) {
    const std::optional<ReachEdge> edge = reachEdge(ofTarget, design.zb);
    MSMATCH_ASSERT(edge.has_value() && edge->reachesAbove);
    design.lineImpedanceOhms = impedanceBeyondEdge(*edge);
    points = stubPositionsWavelengths(ofTarget, design.zb, design.lineImpedanceOhms);
  }
  MSMATCH_ASSERT(!points.empty());
  design.lineWavelengths = points.front();
}

// For one root: the first stub makes up the susceptance the root needs at
// its point, and the second stub what the spacing line's admittance lacks
// of conj(Za)'s, taken from the first stub's length as rounded, so that its
// rounding is made up by the second.
void addRoot(DoubleStubDesign& design, Admittance atFirstStub, double wantedSusceptance) {
  const double zs = design.impedanceOhms;
  const double first = wantedSusceptance - atFirstStub.imag();
  for (StubEnd firstEnd : {StubEnd::open, StubEnd::shorted}) {
    const double firstLength = stubLengthWavelengths(first, zs, firstEnd);
    const Admittance afterFirst = atFirstStub + stubAdmittance({zs, turn(firstLength)}, firstEnd);
    const Impedance atSecondStub =
        inputImpedance(1.0 / afterFirst, {design.impedanceOhms, turn(design.spacingWavelengths)});
    const double second = -(1.0 / design.za).imag() - (1.0 / atSecondStub).imag();
    for (StubEnd secondEnd : {StubEnd::open, StubEnd::shorted}) {
      design.solutions.push_back(
          {firstEnd, secondEnd, firstLength, stubLengthWavelengths(second, zs, secondEnd)});
    }
  }
}

// With y = g + j b_load at the first stub and b the susceptance after it
// (both normalised to Z0), the spacing line of t = beta d gives the
// conductance Ga Z0 at the second stub where
//   (cos t - b sin t)^2 = g (1 / (Ga Z0) - g sin^2 t),
// so b = (cos t -+ sqrt(...)) / sin t: two roots, one on the bound.
void addSolutions(DoubleStubDesign& design) {
  const double z0 = design.impedanceOhms;
  const Impedance atFirstStub =
      inputImpedance(design.zb, {design.lineImpedanceOhms, turn(design.lineWavelengths)});
  const Admittance y = 1.0 / atFirstStub;
  const double g = y.real() * z0;
  const double ga = (1.0 / design.za).real() * z0;
  const double c = std::cos(turn(design.spacingWavelengths));
  const double s = std::sin(turn(design.spacingWavelengths));
  const double root = std::sqrt(std::fmax(g * (1 / ga - g * s * s), 0.0));
  for (double sign : {1.0, -1.0}) {
    if (sign < 0 && root == 0) break;
    addRoot(design, y, (c + sign * root) / s / z0);
  }
}

std::size_t shortestStubs(const std::vector<DoubleStubSolution>& solutions) {
  std::size_t best = 0;
  const auto total = [&](std::size_t k) {
    return solutions[k].firstStubWavelengths + solutions[k].secondStubWavelengths;
  };
  for (std::size_t i = 1; i < solutions.size(); ++i) {
    if (total(i) < total(best)) best = i;
  }
  return best;
}

}  // namespace

DoubleStubDesign designDoubleStub(const DoubleStubRequest& request) {
  const double z0 = request.impedanceOhms.value_or(defaultImpedanceOhms);
  DoubleStubDesign design{
      StubVerdict::designed, request.za, request.zb, z0, request.spacingWavelengths, z0, 0,
      std::nullopt,          {},         0};
  if (const std::optional<StubVerdict> end = stubEndRefusal(request.za, request.zb)) {
    design.verdict = *end;
    return design;
  }
  if (!(z0 > 0 && std::isfinite(z0))) {
    design.verdict = StubVerdict::impedanceNotPositive;
    return design;
  }
  // The command line keeps the spacing where sin(beta d) is not zero.
  MSMATCH_ASSERT(request.spacingWavelengths > 0 && request.spacingWavelengths < 0.5);
  const double s = std::sin(turn(request.spacingWavelengths));
  const double bound = 1 / (z0 * z0 * (1.0 / request.za).real() * s * s);
  const double load = (1.0 / request.zb).real();
  if (load > bound * (1 + reachRoundingAllowance)) {
    design.forbidden = ForbiddenRegion{bound, load};
    moveOutOfForbiddenRegion(design);
  }
  addSolutions(design);
  design.recommended = shortestStubs(design.solutions);
  return design;
}

network::Network doubleStubCascade(const DoubleStubDesign& design,
                                   const DoubleStubSolution& solution, double frequencyGhz) {
  const double zs = design.impedanceOhms;
  return {"double_stub",
          design.za,
          design.zb,
          frequencyGhz,
          {network::seriesLine(design.lineImpedanceOhms, turn(design.lineWavelengths)),
           network::shuntStub(solution.firstEnd, zs, turn(solution.firstStubWavelengths)),
           network::seriesLine(design.impedanceOhms, turn(design.spacingWavelengths)),
           network::shuntStub(solution.secondEnd, zs, turn(solution.secondStubWavelengths))}};
}

}  // namespace msmatch::stub
