#pragma once
// The text a program writes into a numeric field of a line for the field
// reader to read, as the stage writes its request lines: the reader keeps
// at most 18 mantissa digits (leading zeros among them) and stores a Real,
// so a double's own shortest text may be read as 0 and flagged, or land
// beside the Real nearest it.
#include <string>

namespace msmatch {

// The shortest text that the field reader reads, with nothing flagged, to
// exactly the Real nearest the value: the shortest text of that Real, in
// exponent form where the fixed form would take more digits than the
// reader keeps. A value beyond the range of a Real (or not a number) is
// written as the double it is, and the reader tells what it makes of it.
std::string fieldTextOf(double value);

}  // namespace msmatch
