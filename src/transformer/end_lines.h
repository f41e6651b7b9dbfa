#pragma once
// The line that turns a complex end into a real one for the transformer:
// along a line of impedance Z0 the impedance of a load repeats every half
// wave and is real twice in each, at the standing wave's maximum, Z0 S, and
// at its minimum, Z0 / S (S the standing wave ratio of the load on Z0).
//
// A line of length l with Zb at its far end shows that real R at its near
// end. At the Za end the same length works the other way: with R at its far
// end the line shows conj(Za), as a line of length -l turns conj(Za) into
// conj of what l makes of Za, which is R.
#include "line_theory/transmission_line.h"

namespace msmatch::transformer {

enum class RealPoint { maximum, minimum };

struct EndLine {
  double electricalLengthRad;  // from 0 up to (not including) pi
  double resistanceOhms;       // the real impedance it turns the end into
};

// The line of impedance z0 (above zero) from the end (of a positive real
// part) to the real point.
EndLine endLine(Impedance end, double z0, RealPoint point);

}  // namespace msmatch::transformer
