#include "network/evaluator.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

#include "board/open_end.h"
#include "numeric/invariant.h"

namespace msmatch::network {
namespace {

constexpr double pi = std::numbers::pi;
constexpr Complex j{0, 1};

double angularFrequency(double frequencyGhz) { return 2 * pi * frequencyGhz * 1e9; }

// The element's series impedance or shunt admittance at the frequency, for
// the lumped parts.
Complex lumpedImmittance(const Element& element, double frequencyGhz) {
  const double w = angularFrequency(frequencyGhz);
  switch (element.kind) {
    case ElementKind::seriesInductor: return j * (w * element.henries);
    case ElementKind::seriesCapacitor: return -j / (w * element.farads);
    case ElementKind::shuntInductor: return -j / (w * element.henries);
    case ElementKind::shuntCapacitor: return j * (w * element.farads);
    case ElementKind::seriesLine:
    case ElementKind::shuntStub: break;
  }
  return 0;
}

bool isShunt(ElementKind kind) {
  return kind == ElementKind::shuntStub || kind == ElementKind::shuntInductor ||
         kind == ElementKind::shuntCapacitor;
}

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

Chain lineChain(UniformSection line) {
  const double c = std::cos(line.electricalLengthRad);
  const double s = std::sin(line.electricalLengthRad);
  const double z = line.characteristicImpedance;
  return {c, j * z * s, j * s / z, c};
}

// A line with a loss over its length: its propagation constant times its
// length is g l = attenuation + j electrical length.
Complex propagation(UniformSection line, double attenuationNepers) {
  return {attenuationNepers, line.electricalLengthRad};
}

Chain lossyLineChain(UniformSection line, double attenuationNepers) {
  const Complex gl = propagation(line, attenuationNepers);
  const Complex c = std::cosh(gl);
  const Complex s = std::sinh(gl);
  const double z = line.characteristicImpedance;
  return {c, z * s, s / z, c};
}

// Z0 (Zl + Z0 tanh(g l)) / (Z0 + Zl tanh(g l)).
Impedance lossyLineInput(Impedance load, UniformSection line, double attenuationNepers) {
  const Complex t = std::tanh(propagation(line, attenuationNepers));
  const double z = line.characteristicImpedance;
  return z * (load + z * t) / (z + load * t);
}

Chain seriesChain(Complex impedance) { return {1.0, impedance, 0.0, 1.0}; }
Chain shuntChain(Complex admittance) { return {1.0, 0.0, admittance, 1.0}; }

}  // namespace

Complex stubAdmittance(UniformSection stub, StubEnd end) {
  const double c = std::cos(stub.electricalLengthRad);
  const double s = std::sin(stub.electricalLengthRad);
  const double z = stub.characteristicImpedance;
  return end == StubEnd::open ? Complex{0, s / (z * c)} : Complex{0, -c / (z * s)};
}

Complex stubAdmittance(UniformSection stub, StubEnd end, double attenuationNepers,
                       double endReactanceOhms) {
  const Complex t = std::tanh(propagation(stub, attenuationNepers));
  const double z = stub.characteristicImpedance;
  if (end == StubEnd::open) return t / z;
  const Complex load{0, endReactanceOhms};
  // A short of no length and no reactance: an infinite susceptance.
  const Complex input = z * (load + z * t) / (z + load * t);
  if (input == Complex{0, 0}) return {0, std::numeric_limits<double>::infinity()};
  return 1.0 / input;
}

Evaluator Evaluator::ideal(const Network& network) { return Evaluator(network); }

Evaluator Evaluator::etched(const Network& network, const board::Board& board,
                            const Etching& etching) {
  Evaluator evaluator = onBoard(network, board);
  const board::LineLoss& loss = etching.loss;
  MSMATCH_ASSERT(loss.conductivitySiemensPerMetre == 0 || board.conductorIn > 0);
  evaluator.etching_ = etching;
  evaluator.etchedStrips_.resize(network.elements.size());
  for (std::size_t i = 0; i < network.elements.size(); ++i) {
    const Element& element = network.elements[i];
    const std::optional<board::BoardStrip>& strip = evaluator.strips_[i];
    if (!strip) continue;
    EtchedStrip& etched = evaluator.etchedStrips_[i];
    const board::LineFigures& still = strip->quasiStatic();
    const bool stub = element.kind == ElementKind::shuntStub;
    if (stub && element.end == StubEnd::open && etching.openEnds) {
      etched.endExtensionIn =
          board.heightIn * board::kirschningJansenKosterOpenEnd(
                               element.strip->widthIn / board.heightIn, board.dielectricConstant,
                               still.effectivePermittivity);
    }
    if (stub && element.end == StubEnd::shorted && etching.vias) {
      etched.viaHenries = board::goldfarbPucelViaHenries(etching.viaDiameterIn, board.heightIn);
    }
    if (loss.conductivitySiemensPerMetre > 0) {
      etched.conductorLossPerOhm =
          board::pucelConductorLossPerOhm(element.strip->widthIn, board, still.impedanceOhms);
    }
  }
  return evaluator;
}

Evaluator Evaluator::onBoard(const Network& network, const board::Board& board) {
  const board::BoardModel model(board);
  std::vector<std::optional<board::BoardStrip>> strips;
  strips.reserve(network.elements.size());
  for (const Element& element : network.elements) {
    MSMATCH_ASSERT(!isStrip(element.kind) || element.strip.has_value());
    if (isStrip(element.kind)) {
      strips.emplace_back(std::in_place, element.strip->widthIn, model);
    } else {
      strips.emplace_back(std::nullopt);
    }
  }
  return onBoard(network, model, std::move(strips));
}

Evaluator Evaluator::onBoard(const Network& network, const board::BoardModel& model,
                             std::vector<std::optional<board::BoardStrip>> strips) {
  MSMATCH_ASSERT(strips.size() == network.elements.size());
  for (std::size_t i = 0; i < strips.size(); ++i) {
    const ElementKind kind = network.elements[i].kind;
    MSMATCH_ASSERT(strips[i].has_value() == isStrip(kind));
    MSMATCH_ASSERT(!isStrip(kind) || network.elements[i].strip.has_value());
  }
  Evaluator evaluator(network);
  evaluator.model_.emplace(model);
  evaluator.strips_ = std::move(strips);
  const std::vector<Element>& elements = network.elements;
  evaluator.sameWidthAs_.resize(elements.size());
  evaluator.stripFigures_.resize(elements.size());
  for (std::size_t i = 0; i < elements.size(); ++i) {
    std::size_t first = i;
    for (std::size_t k = 0; k < i && first == i; ++k) {
      if (isStrip(elements[k].kind) && isStrip(elements[i].kind) &&
          elements[k].strip->widthIn == elements[i].strip->widthIn) {
        first = k;
      }
    }
    evaluator.sameWidthAs_[i] = first;
  }
  return evaluator;
}

ElementsAt Evaluator::at(double frequencyGhz) const {
  ElementsAt figures;
  at(frequencyGhz, figures);
  return figures;
}

void Evaluator::at(double frequencyGhz, ElementsAt& figures) const {
  const std::vector<Element>& elements = network_.elements;
  figures.frequencyGhz = frequencyGhz;
  figures.lines.assign(elements.size(), {0, 0});
  // A reused buffer: only an etched evaluation fills these.
  figures.attenuationNepers.clear();
  figures.endReactanceOhms.clear();
  if (!model_) {
    // f / f0 is exactly 1 at the design frequency: the lengths as designed.
    const double ratio = frequencyGhz / network_.frequencyGhz;
    for (std::size_t i = 0; i < elements.size(); ++i) {
      if (!isStrip(elements[i].kind)) continue;
      figures.lines[i] = {elements[i].impedanceOhms, elements[i].electricalLengthRad * ratio};
    }
    return;
  }
  if (frequencyGhz == 0) {
    // No length at all: the impedance of a line of no length does not
    // matter, the static one stands in for it.
    for (std::size_t i = 0; i < elements.size(); ++i) {
      if (strips_[i]) figures.lines[i] = {strips_[i]->quasiStatic().impedanceOhms, 0};
    }
    return;
  }
  ++modelEvaluations_;
  const board::FrequencyDispersion terms = model_->atFrequency(frequencyGhz);
  if (etching_) {
    figures = etchedAt(terms, frequencyGhz);
    return;
  }
  for (std::size_t i = 0; i < elements.size(); ++i) {
    if (!strips_[i]) continue;
    const std::size_t first = sameWidthAs_[i];
    if (first == i) stripFigures_[i] = strips_[i]->at(terms);
    const board::LineFigures line = stripFigures_[first];
    // In turns first, as the single stub's check has always taken it: the
    // dialogue's --board prints its return loss, near a perfect match.
    const double turns = elements[i].strip->lengthIn * frequencyGhz *
                         std::sqrt(line.effectivePermittivity) / board::lightInchGhz;
    figures.lines[i] = {line.impedanceOhms, 2 * pi * turns};
  }
}

ElementsAt Evaluator::etchedAt(const board::FrequencyDispersion& terms, double frequencyGhz) const {
  const std::vector<Element>& elements = network_.elements;
  const board::LineLoss& loss = etching_->loss;
  const board::Board& board = model_->board();
  const bool lossy = !board::isLossless(loss);
  ElementsAt figures{frequencyGhz, std::vector<UniformSection>(elements.size(), {0, 0}),
                     std::vector<double>(lossy ? elements.size() : 0, 0.0),
                     std::vector<double>(elements.size(), 0.0)};
  for (std::size_t i = 0; i < elements.size(); ++i) {
    if (!strips_[i]) continue;
    const EtchedStrip& etched = etchedStrips_[i];
    const board::LineFigures line = strips_[i]->at(terms);
    const double lengthIn = elements[i].strip->lengthIn + etched.endExtensionIn;
    const double turns =
        lengthIn * frequencyGhz * std::sqrt(line.effectivePermittivity) / board::lightInchGhz;
    figures.lines[i] = {line.impedanceOhms, 2 * pi * turns};
    figures.endReactanceOhms[i] = angularFrequency(frequencyGhz) * etched.viaHenries;
    if (!lossy) continue;
    double perIn = board::dielectricAttenuationPerIn(
        board.dielectricConstant, line.effectivePermittivity, frequencyGhz, loss.lossTangent);
    if (loss.conductivitySiemensPerMetre > 0) {
      perIn += board::conductorAttenuationPerIn(etched.conductorLossPerOhm, frequencyGhz, loss);
    }
    figures.attenuationNepers[i] = perIn * lengthIn;
  }
  return figures;
}

Impedance Evaluator::inputImpedance(const ElementsAt& figures) const {
  if (!figures.endReactanceOhms.empty()) return etchedInputImpedance(figures);
  const std::vector<Element>& elements = network_.elements;
  Impedance z = network_.zb;
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const Element& element = elements[i];
    switch (element.kind) {
      case ElementKind::seriesLine: z = msmatch::inputImpedance(z, figures.lines[i]); break;
      case ElementKind::shuntStub: {
        const Complex y = stubAdmittance(figures.lines[i], element.end);
        // A stub whose admittance is infinite shorts the point it stands at.
        z = std::isfinite(y.imag()) ? 1.0 / (1.0 / z + y) : Impedance{0, 0};
        break;
      }
      case ElementKind::seriesInductor:
      case ElementKind::seriesCapacitor:
        z += lumpedImmittance(element, figures.frequencyGhz);
        break;
      case ElementKind::shuntInductor:
      case ElementKind::shuntCapacitor:
        z = 1.0 / (1.0 / z + lumpedImmittance(element, figures.frequencyGhz));
        break;
    }
  }
  return z;
}

Impedance Evaluator::etchedInputImpedance(const ElementsAt& figures) const {
  const std::vector<Element>& elements = network_.elements;
  const bool lossy = !figures.attenuationNepers.empty();
  Impedance z = network_.zb;
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const Element& element = elements[i];
    const double nepers = lossy ? figures.attenuationNepers[i] : 0;
    switch (element.kind) {
      case ElementKind::seriesLine: z = lossyLineInput(z, figures.lines[i], nepers); break;
      case ElementKind::shuntStub: {
        const Complex y =
            stubAdmittance(figures.lines[i], element.end, nepers, figures.endReactanceOhms[i]);
        z = std::isfinite(y.imag()) ? 1.0 / (1.0 / z + y) : Impedance{0, 0};
        break;
      }
      case ElementKind::seriesInductor:
      case ElementKind::seriesCapacitor:
        z += lumpedImmittance(element, figures.frequencyGhz);
        break;
      case ElementKind::shuntInductor:
      case ElementKind::shuntCapacitor:
        z = 1.0 / (1.0 / z + lumpedImmittance(element, figures.frequencyGhz));
        break;
    }
  }
  return z;
}

double Evaluator::reflection(double frequencyGhz) const {
  return reflectionMagnitude(inputImpedance(frequencyGhz), network_.za);
}

namespace {

// The chain matrix of the whole network at the figures. Port 1 is the Za
// end: the chain runs from the last element to the first.
Chain networkChain(const std::vector<Element>& elements, const ElementsAt& figures) {
  const bool etched = !figures.endReactanceOhms.empty();
  const bool lossy = !figures.attenuationNepers.empty();
  Chain m{1.0, 0.0, 0.0, 1.0};
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const Element& element = elements[i];
    const double nepers = lossy ? figures.attenuationNepers[i] : 0;
    Chain step{};
    if (element.kind == ElementKind::seriesLine) {
      step = lossy ? lossyLineChain(figures.lines[i], nepers) : lineChain(figures.lines[i]);
    } else if (element.kind == ElementKind::shuntStub) {
      step = shuntChain(etched ? stubAdmittance(figures.lines[i], element.end, nepers,
                                                figures.endReactanceOhms[i])
                               : stubAdmittance(figures.lines[i], element.end));
    } else if (isShunt(element.kind)) {
      step = shuntChain(lumpedImmittance(element, figures.frequencyGhz));
    } else {
      step = seriesChain(lumpedImmittance(element, figures.frequencyGhz));
    }
    m = step * m;
  }
  return m;
}

}  // namespace

double Evaluator::insertionLossDb(double frequencyGhz) const {
  const Chain m = networkChain(network_.elements, at(frequencyGhz));
  const Impedance za = network_.za;
  const Impedance zb = network_.zb;
  MSMATCH_ASSERT(za.real() > 0 && zb.real() > 0);
  // Vs / I2 with Za at port 1 and Zb at port 2.
  const Complex perCurrent = m.a * zb + m.b + za * (m.c * zb + m.d);
  const double delivered = 4 * za.real() * zb.real() / std::norm(perCurrent);
  return -10 * std::log10(delivered);
}

SParameters Evaluator::sParameters(double frequencyGhz, double referenceOhms) const {
  const Chain m = networkChain(network_.elements, at(frequencyGhz));
  const double r = referenceOhms;
  const Complex e = m.a + m.b / r + m.c * r + m.d;
  return {(m.a + m.b / r - m.c * r - m.d) / e, 2.0 / e, 2.0 * (m.a * m.d - m.b * m.c) / e,
          (-m.a + m.b / r - m.c * r + m.d) / e};
}

}  // namespace msmatch::network
