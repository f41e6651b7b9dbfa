#pragma once
// The parts a matching network is made of, each a two-port of the cascade.
// Lines and stubs carry their impedance and electrical length at the
// design frequency, and the strip they are drawn as on a board when they
// have one; lumped parts carry their inductance or capacitance. A new part
// (an open end's extension, a junction, a via, a loss) is one more kind
// here and one more case in the evaluator: the front ends see only the
// element's word and figures.
#include <optional>
#include <string_view>

namespace msmatch::network {

enum class ElementKind {
  seriesLine,
  shuntStub,
  seriesInductor,
  seriesCapacitor,
  shuntInductor,
  shuntCapacitor,
};

// The far end of a stub. (A short is "shorted": short is a keyword.)
enum class StubEnd { open, shorted };

// A strip as drawn on the board.
struct DrawnStrip {
  double widthIn;
  double lengthIn;
};

struct Element {
  ElementKind kind = ElementKind::seriesLine;
  double impedanceOhms = 0;         // lines and stubs
  double electricalLengthRad = 0;   // lines and stubs, at the design frequency
  StubEnd end = StubEnd::open;      // stubs
  double henries = 0;               // inductors
  double farads = 0;                // capacitors
  std::optional<DrawnStrip> strip;  // lines and stubs laid out on a board
};

Element seriesLine(double impedanceOhms, double electricalLengthRad);
Element shuntStub(StubEnd end, double impedanceOhms, double electricalLengthRad);
Element seriesInductor(double henries);
Element seriesCapacitor(double farads);
Element shuntInductor(double henries);
Element shuntCapacitor(double farads);

// Lines and stubs: the elements that are strips on a board.
bool isStrip(ElementKind kind);

// The word of the element in every front end: series_line, shunt_stub,
// series_inductor, ...
std::string_view elementWord(ElementKind kind);

}  // namespace msmatch::network
