#include "network_files/network_two_port.h"

#include <cmath>
#include <complex>
#include <numbers>

#include "board/board_model.h"

namespace msmatch {
namespace {

using Complex = std::complex<double>;

struct Chain {
  Complex a;
  Complex b;
  Complex c;
  Complex d;
};

Chain operator*(const Chain& x, const Chain& y) {
  return {x.a * y.a + x.b * y.c, x.a * y.b + x.b * y.d, x.c * y.a + x.d * y.c,
          x.c * y.b + x.d * y.d};
}

// The strip at the frequency: its impedance and electrical length under
// the board model, as the board checks take them.
Chain lineChain(const board::BoardStrip& strip, double lengthIn, double frequencyGhz) {
  const board::LineFigures line = strip.at(frequencyGhz);
  const double turn = 2 * std::numbers::pi * lengthIn * frequencyGhz *
                      std::sqrt(line.effectivePermittivity) / board::lightInchGhz;
  const double z = line.impedanceOhms;
  const Complex j{0, 1};
  return {std::cos(turn), j * z * std::sin(turn), j * std::sin(turn) / z, std::cos(turn)};
}

Chain shuntChain(Complex admittance) { return {1.0, 0.0, admittance, 1.0}; }

// j tan(t) / Zc open, -j cot(t) / Zc short.
Complex stubAdmittance(const board::BoardStrip& strip, const DrawnStub& stub, double frequencyGhz) {
  const Chain chain = lineChain(strip, stub.strip.lengthIn, frequencyGhz);
  // The chain's A is cos t and its C is j sin t / Zc: the open stub's
  // admittance is C / A, the short one's D / B.
  return stub.end == DrawnStubEnd::open ? chain.c / chain.a : chain.d / chain.b;
}

touchstone::TwoPortPoint pointOf(const Chain& m, double frequencyGhz, double r) {
  const Complex e = m.a + m.b / r + m.c * r + m.d;
  return {frequencyGhz, (m.a + m.b / r - m.c * r - m.d) / e, 2.0 / e,
          2.0 * (m.a * m.d - m.b * m.c) / e, (-m.a + m.b / r - m.c * r + m.d) / e};
}

}  // namespace

std::vector<touchstone::TwoPortPoint> sectionTwoPort(const DrawnStrip& section,
                                                     const board::Board& board,
                                                     const std::vector<double>& frequenciesGhz,
                                                     double referenceOhms) {
  const board::BoardStrip strip(section.widthIn, board);
  std::vector<touchstone::TwoPortPoint> points;
  for (const double f : frequenciesGhz) {
    points.push_back(pointOf(lineChain(strip, section.lengthIn, f), f, referenceOhms));
  }
  return points;
}

std::vector<touchstone::TwoPortPoint> stubTwoPort(const DrawnStrip& line, const DrawnStub& stub,
                                                  const board::Board& board,
                                                  const std::vector<double>& frequenciesGhz,
                                                  double referenceOhms) {
  const board::BoardStrip lineStrip(line.widthIn, board);
  const board::BoardStrip stubStrip(stub.strip.widthIn, board);
  std::vector<touchstone::TwoPortPoint> points;
  for (const double f : frequenciesGhz) {
    const Chain chain =
        shuntChain(stubAdmittance(stubStrip, stub, f)) * lineChain(lineStrip, line.lengthIn, f);
    points.push_back(pointOf(chain, f, referenceOhms));
  }
  return points;
}

}  // namespace msmatch
