#include "previous_networks.h"

#include <cmath>
#include <numbers>

#include "board/board_model.h"

namespace msmatch::previous {
namespace {

constexpr double pi = std::numbers::pi;
constexpr Complex j{0, 1};

struct Chain {
  Complex a, b, c, d;
};

Chain operator*(const Chain& x, const Chain& y) {
  return {x.a * y.a + x.b * y.c, x.a * y.b + x.b * y.d, x.c * y.a + x.d * y.c,
          x.c * y.b + x.d * y.d};
}

// The board check's and the Touchstone files' electrical length.
double sectionTurn(const board::LineFigures& line, double lengthIn, double f) {
  return 2 * pi * lengthIn * f * std::sqrt(line.effectivePermittivity) / board::lightInchGhz;
}

// The single stub's check's: in turns first.
double stubTurn(const board::LineFigures& line, double lengthIn, double f) {
  const double turns = lengthIn * f * std::sqrt(line.effectivePermittivity) / board::lightInchGhz;
  return 2 * pi * turns;
}

Complex lineInput(Complex zb, double z0, double t) {
  const double c = std::cos(t);
  const double s = std::sin(t);
  return z0 * (zb * c + j * z0 * s) / (z0 * c + j * zb * s);
}

Chain lineChain(const board::LineFigures& line, double lengthIn, double f) {
  const double turn = sectionTurn(line, lengthIn, f);
  const double z = line.impedanceOhms;
  return {std::cos(turn), j * z * std::sin(turn), j * std::sin(turn) / z, std::cos(turn)};
}

TwoPort pointOf(const Chain& m, double r) {
  const Complex e = m.a + m.b / r + m.c * r + m.d;
  return {(m.a + m.b / r - m.c * r - m.d) / e, 2.0 / e, 2.0 * (m.a * m.d - m.b * m.c) / e,
          (-m.a + m.b / r - m.c * r + m.d) / e};
}

board::LineFigures figuresOf(const Strip& strip, const board::Board& board, double f) {
  return board::boardLine(strip.widthIn, board, f).atFrequency;
}

}  // namespace

Complex sectionInputImpedance(const Strip& section, const board::Board& board, Complex zb,
                              double f) {
  const board::LineFigures line = figuresOf(section, board, f);
  return lineInput(zb, line.impedanceOhms, sectionTurn(line, section.lengthIn, f));
}

Complex stubInputImpedance(const Strip& line, const Strip& stub, bool open,
                           const board::Board& board, Complex zb, double f) {
  const board::LineFigures lineFigures = figuresOf(line, board, f);
  const board::LineFigures stubFigures = figuresOf(stub, board, f);
  const double t = stubTurn(stubFigures, stub.lengthIn, f);
  const double c = std::cos(t);
  const double s = std::sin(t);
  const double z = stubFigures.impedanceOhms;
  const Complex y = open ? Complex{0, s / (z * c)} : Complex{0, -c / (z * s)};
  if (!std::isfinite(y.imag())) return 0;
  return 1.0 /
         (1.0 / lineInput(zb, lineFigures.impedanceOhms, stubTurn(lineFigures, line.lengthIn, f)) +
          y);
}

TwoPort sectionTwoPort(const Strip& section, const board::Board& board, double f, double r) {
  return pointOf(lineChain(figuresOf(section, board, f), section.lengthIn, f), r);
}

TwoPort stubTwoPort(const Strip& line, const Strip& stub, bool open, const board::Board& board,
                    double f, double r) {
  const Chain stubChain = lineChain(figuresOf(stub, board, f), stub.lengthIn, f);
  const Complex y = open ? stubChain.c / stubChain.a : stubChain.d / stubChain.b;
  const Chain chain =
      Chain{1.0, 0.0, y, 1.0} * lineChain(figuresOf(line, board, f), line.lengthIn, f);
  return pointOf(chain, r);
}

}  // namespace msmatch::previous
