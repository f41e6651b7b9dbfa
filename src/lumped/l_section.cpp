#include "lumped/l_section.h"

#include <cmath>
#include <complex>
#include <initializer_list>
#include <numbers>

namespace msmatch::lumped {
namespace {

constexpr double pi = std::numbers::pi;

using Admittance = std::complex<double>;

double angularFrequency(double frequencyGhz) { return 2 * pi * frequencyGhz * 1e9; }

// A reactance or susceptance within this of the node's magnitude is a
// rounding of zero: no part (a capacitor of 1e-28 F is none).
constexpr double roundingAllowance = 1e-12;

// A series reactance (ohms) as its part; none for zero. node: the
// impedance it is added to.
void addSeries(std::vector<network::Element>& elements, double reactance, double w,
               Impedance node) {
  if (std::abs(reactance) <= roundingAllowance * std::abs(node)) return;
  if (reactance > 0) elements.push_back(network::seriesInductor(reactance / w));
  if (reactance < 0) elements.push_back(network::seriesCapacitor(-1 / (w * reactance)));
}

// A shunt susceptance (siemens) as its part; none for zero. node: the
// admittance it is added to.
void addShunt(std::vector<network::Element>& elements, double susceptance, double w,
              Admittance node) {
  if (std::abs(susceptance) <= roundingAllowance * std::abs(node)) return;
  if (susceptance > 0) elements.push_back(network::shuntCapacitor(susceptance / w));
  if (susceptance < 0) elements.push_back(network::shuntInductor(-1 / (w * susceptance)));
}

double qOf(Impedance node) { return std::abs(node.imag()) / node.real(); }

// -+ the root of square, once where it is zero: also where square is a
// rounding of zero against scale, the larger of the terms it is the
// difference of.
std::vector<double> signedRoots(double square, double scale) {
  if (square <= roundingAllowance * scale) return {0.0};
  const double root = std::sqrt(square);
  return {-root, root};
}

// Shunt part next to Zb: Zb's admittance Gb + j Bb turned to Gb + j B with
// 1 / (Gb + j B) of resistance Ra, B^2 = Gb / Ra - Gb^2; then the series
// part makes the reactance -Xa.
void shuntAtZb(Impedance za, Impedance zb, double frequencyGhz, std::vector<LSection>& out) {
  const double w = angularFrequency(frequencyGhz);
  const Admittance yb = 1.0 / zb;
  if (za.real() > 1 / yb.real()) return;
  const double gb = yb.real();
  for (double b : signedRoots(gb / za.real() - gb * gb, gb / za.real())) {
    // The node's susceptance -b gives it a reactance of b's sign.
    const Impedance node = 1.0 / Admittance{yb.real(), -b};
    LSection section{{"lumped", za, zb, frequencyGhz, {}}, qOf(node)};
    addShunt(section.network.elements, -b - yb.imag(), w, yb);
    addSeries(section.network.elements, -za.imag() - node.imag(), w, node);
    out.push_back(section);
  }
}

// Series part next to Zb: Zb turned to Rb + j X with the conductance of
// conj(Za), X^2 = Rb / Ga - Rb^2; then the shunt part makes the
// susceptance -Ba.
void seriesAtZb(Impedance za, Impedance zb, double frequencyGhz, std::vector<LSection>& out) {
  const double w = angularFrequency(frequencyGhz);
  const Admittance ya = 1.0 / za;
  if (zb.real() > 1 / ya.real()) return;
  const double rb = zb.real();
  for (double x : signedRoots(rb / ya.real() - rb * rb, rb / ya.real())) {
    const Impedance node{zb.real(), x};
    LSection section{{"lumped", za, zb, frequencyGhz, {}}, qOf(node)};
    addSeries(section.network.elements, x - zb.imag(), w, zb);
    addShunt(section.network.elements, -ya.imag() - (1.0 / node).imag(), w, 1.0 / node);
    out.push_back(section);
  }
}

// The same parts within a rounding: where a side's single part is the
// other's (a match that needs one part only), it is one network.
bool sameNetwork(const LSection& a, const LSection& b) {
  const std::vector<network::Element>& x = a.network.elements;
  const std::vector<network::Element>& y = b.network.elements;
  if (x.size() != y.size()) return false;
  const auto close = [](double u, double v) {
    return std::abs(u - v) <= 1e-9 * std::fmax(std::abs(u), std::abs(v));
  };
  for (std::size_t i = 0; i < x.size(); ++i) {
    if (x[i].kind != y[i].kind || !close(x[i].henries, y[i].henries) ||
        !close(x[i].farads, y[i].farads)) {
      return false;
    }
  }
  return true;
}

}  // namespace

LSectionDesign designLSection(Impedance za, Impedance zb, double frequencyGhz) {
  LSectionDesign design{network::endRefusal(za, zb), {}};
  if (design.refusal) return design;
  std::vector<LSection> found;
  shuntAtZb(za, zb, frequencyGhz, found);
  seriesAtZb(za, zb, frequencyGhz, found);
  for (const LSection& section : found) {
    bool seen = false;
    for (const LSection& kept : design.solutions) seen = seen || sameNetwork(kept, section);
    if (!seen) design.solutions.push_back(section);
  }
  return design;
}

}  // namespace msmatch::lumped
