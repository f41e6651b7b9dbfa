#pragma once
// The static microstrip model of E. Hammerstad and O. Jensen ("Accurate
// Models for Microstrip Computer-Aided Design", IEEE MTT-S Symposium Digest,
// 1980), with their correction for the conductor thickness, as the board
// layer evaluates it, with a width found by plain bisection: the yardstick of
// the manual's comparison table for the program's classic width formula.

namespace reference {

// Lengths in any one unit (the model only uses ratios).
struct Substrate {
  double dielectricConstant;
  double height;
  double conductorThickness;  // above zero
};

struct LineProperties {
  double impedance;              // ohms
  double effectivePermittivity;  // of the line with its thickness
};

// The line of a given strip width on the substrate.
LineProperties analyseMicrostrip(double width, const Substrate& substrate);

// The strip width whose impedance is the target, found by bisection (the
// model has no closed-form inverse; the impedance falls as the width grows).
double synthesiseWidth(double targetImpedance, const Substrate& substrate);

}  // namespace reference
