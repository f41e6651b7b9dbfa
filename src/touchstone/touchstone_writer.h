#pragma once
// The Touchstone writer: a version 1 two-port file in RI form, for the
// networks the program designs, so that a circuit simulator can read them.
//
//   ! <each comment line>
//   # GHz S RI R <ohms>
//   <GHz> <re S11> <im S11> <re S21> <im S21> <re S12> <im S12> <re S22> <im S22>
//
// Every number is the shortest text that reads back to the same double, so
// that the reader gives back exactly the values written.
#include <array>
#include <string>
#include <vector>

#include "numeric/refusal.h"
#include "touchstone/two_port_data.h"

namespace msmatch::touchstone {

// The file's text. Refused, with what is wrong with the data, when there are no points, the
// frequencies are not strictly increasing from zero or more, a value is not finite, or the
// resistance is not above zero: the file would not read back. A comment of several lines becomes
// several comment lines.
OrRefusal<std::string> writeTouchstone(const std::vector<std::string>& comments,
                                       double referenceOhms,
                                       const std::vector<TwoPortPoint>& points);

// The same with a reference resistance for each port: a version 1 file as
// above when they are equal, otherwise a version 2.0 file whose
// [Reference] (on the line after the keyword) gives them, the records in
// the order of version 1 (21_12):
//
//   [Version] 2.0
//   # GHz S RI R <port 1's ohms>
//   [Number of Ports] 2
//   [Two-Port Data Order] 21_12
//   [Number of Frequencies] <points>
//   [Reference]
//   <port 1's ohms> <port 2's ohms>
//   [Network Data]
//   <records>
//   [End]
OrRefusal<std::string> writeTouchstone(const std::vector<std::string>& comments,
                                       std::array<double, 2> referenceOhms,
                                       const std::vector<TwoPortPoint>& points);

// count frequencies evenly spaced from low to high, both included exactly
// (low below high): 201 from 0.5 to 1.5 times a design frequency, say. None
// for a count below 2.
std::vector<double> evenFrequencies(double lowGhz, double highGhz, int count);

}  // namespace msmatch::touchstone
