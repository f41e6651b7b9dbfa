#pragma once
// The axes of a plot: a linear scale from values to picture units, and ticks
// at round values (1, 2 or 5 times a power of ten) that a reader can read.
#include <string>
#include <vector>

namespace msmatch {

struct LinearScale {
  double valueLow;
  double valueHigh;
  double pictureLow;   // where valueLow stands
  double pictureHigh;  // where valueHigh stands

  double operator()(double value) const {
    return pictureLow + (value - valueLow) / (valueHigh - valueLow) * (pictureHigh - pictureLow);
  }
};

struct Ticks {
  double step;
  std::vector<double> values;  // the multiples of step from low to high
};

// About count ticks over low to high (low below high), each a multiple of a
// round step.
Ticks roundTicks(double low, double high, int count);

// A tick's value with as many decimals as its step needs: "3", "3.5", "0.25".
std::string tickLabel(double value, double step);

}  // namespace msmatch
