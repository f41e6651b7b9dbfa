#pragma once
// How the design of a request ends: a section is found, or the one cause that
// ruled it out. Every cause ends in the same no-match report in the dialogue;
// other front ends name it. A request turned away before its design has a
// rejection instead, which the dialogue answers with its rejection line.

namespace msmatch {

enum class DesignOutcome {
  matched,
  // The line-impedance stage.
  equalResistances,     // Za and Zb have the same real part
  noRealLineImpedance,  // the square of the line impedance is not above zero
  // The input tests of the width search, in the order they are made.
  zeroFrequency,
  dielectricNotPositive,
  substrateNotPositive,
  conductorNotPositive,
  // The search itself.
  noStripNarrowEnough,  // no positive effective width: the line is above the
                        // narrowest strip, or the conductor too thick
  noStripWideEnough,    // the steps no longer move the width: the line is below
                        // the widest strip the search reaches
  negativeWidth,        // the search ended below zero width
};

enum class Rejection {
  networkTypeOutOfRange,  // below 1 or above 3
  reactiveSource,         // an input network whose source is not purely resistive
};

}  // namespace msmatch
