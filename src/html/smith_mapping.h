#pragma once
// The Smith chart's mapping: an impedance, normalised to the chart's Z0, to
// its point on the chart, the reflection coefficient (z - 1) / (z + 1) as a
// point of the plane: the centre is z = 1, the rim |G| = 1 holds the pure
// reactances, z = 0 is the left end of the real axis and an open circuit its
// right end; inductive reactance (x > 0) lies above the axis.
#include <complex>

namespace msmatch {

using NormalisedImpedance = std::complex<double>;

// A point of the chart in its own units: the rim is the unit circle, y up.
struct ChartPoint {
  double x;
  double y;
};

// An infinite impedance (an open circuit) is the right end of the axis;
// z = -1, which no passive load has, maps to no finite point.
ChartPoint smithPoint(NormalisedImpedance z);

// Where the chart stands in an SVG picture: its centre and the radius of its
// rim, in the picture's units, whose y runs down.
struct ChartFrame {
  double centreX;
  double centreY;
  double radius;
};

struct PicturePoint {
  double x;
  double y;
};

PicturePoint onPicture(const ChartFrame& frame, ChartPoint point);

}  // namespace msmatch
