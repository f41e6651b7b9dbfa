#include "network/element.h"

namespace msmatch::network {

Element seriesLine(double impedanceOhms, double electricalLengthRad) {
  Element element;
  element.impedanceOhms = impedanceOhms;
  element.electricalLengthRad = electricalLengthRad;
  return element;
}

Element shuntStub(StubEnd end, double impedanceOhms, double electricalLengthRad) {
  Element element = seriesLine(impedanceOhms, electricalLengthRad);
  element.kind = ElementKind::shuntStub;
  element.end = end;
  return element;
}

namespace {

Element lumped(ElementKind kind, double henries, double farads) {
  Element element;
  element.kind = kind;
  element.henries = henries;
  element.farads = farads;
  return element;
}

}  // namespace

Element seriesInductor(double henries) { return lumped(ElementKind::seriesInductor, henries, 0); }
Element seriesCapacitor(double farads) { return lumped(ElementKind::seriesCapacitor, 0, farads); }
Element shuntInductor(double henries) { return lumped(ElementKind::shuntInductor, henries, 0); }
Element shuntCapacitor(double farads) { return lumped(ElementKind::shuntCapacitor, 0, farads); }

bool isStrip(ElementKind kind) {
  return kind == ElementKind::seriesLine || kind == ElementKind::shuntStub;
}

std::string_view elementWord(ElementKind kind) {
  switch (kind) {
    case ElementKind::seriesLine: return "series_line";
    case ElementKind::shuntStub: return "shunt_stub";
    case ElementKind::seriesInductor: return "series_inductor";
    case ElementKind::seriesCapacitor: return "series_capacitor";
    case ElementKind::shuntInductor: return "shunt_inductor";
    case ElementKind::shuntCapacitor: return "shunt_capacitor";
  }
  return "series_line";
}

}  // namespace msmatch::network
