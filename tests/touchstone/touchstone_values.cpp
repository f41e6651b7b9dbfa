// Our reader's, renormalisation's and writer's values, for the comparison
// with scikit-rf. Each command prints the reference resistances of the two
// ports on one line, then a line per point: the frequency in GHz and the
// real and imaginary parts of S11, S21, S12 and S22, with every digit a
// double holds.
//
//   touchstone_values read FILE
//   touchstone_values renormalise FILE R1 R2
//   touchstone_values sweep FILE LOW_GHZ HIGH_GHZ COUNT OUT
//
// sweep interpolates the file at COUNT even frequencies from LOW to HIGH,
// writes them to OUT with the writer and prints what it wrote. A refused
// file or argument ends with its message and status 2.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "amplifier/renormalisation.h"
#include "touchstone/interpolation.h"
#include "touchstone/touchstone_reader.h"
#include "touchstone/touchstone_writer.h"

namespace {

using namespace msmatch;

int refused(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  return 2;
}

void print(double reference1, double reference2,
           const std::vector<touchstone::TwoPortPoint>& points) {
  std::printf("%.17g %.17g\n", reference1, reference2);
  for (const touchstone::TwoPortPoint& p : points) {
    std::printf("%.17g", p.frequencyGhz);
    for (const touchstone::Complex& s : {p.s11, p.s21, p.s12, p.s22}) {
      std::printf(" %.17g %.17g", s.real(), s.imag());
    }
    std::printf("\n");
  }
}

int renormalise(const touchstone::TwoPortData& data, double port1Ohms, double port2Ohms) {
  std::vector<touchstone::TwoPortPoint> points;
  for (const touchstone::TwoPortPoint& p : data.points) {
    const amplifier::SParameters s = amplifier::renormalised(
        {p.s11, p.s21, p.s12, p.s22}, {data.referenceOhms[0], data.referenceOhms[1]},
        {port1Ohms, port2Ohms});
    points.push_back({p.frequencyGhz, s.s11, s.s21, s.s12, s.s22});
  }
  print(port1Ohms, port2Ohms, points);
  return 0;
}

int sweep(const touchstone::TwoPortData& data, double lowGhz, double highGhz, int count,
          const std::string& out) {
  if (data.referenceOhms[0] != data.referenceOhms[1]) return refused("two references");
  std::vector<touchstone::TwoPortPoint> points;
  for (const double frequency : touchstone::evenFrequencies(lowGhz, highGhz, count)) {
    const OrRefusal<touchstone::TwoPortPoint> at = touchstone::parametersAt(data, frequency);
    if (at.refused()) return refused(at.refusal());
    points.push_back(at.value());
  }
  const OrRefusal<std::string> file = touchstone::writeTouchstone(
      {"msmatch tests: the transistor interpolated", "at " + std::to_string(count) + " points"},
      data.referenceOhms[0], points);
  if (file.refused()) return refused(file.refusal());
  std::ofstream(out, std::ios::binary) << file.value();
  print(data.referenceOhms[0], data.referenceOhms[1], points);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() < 2) return refused("usage: touchstone_values read|renormalise|sweep FILE ...");
  const OrRefusal<touchstone::TwoPortData> read = touchstone::readTouchstoneFile(args[1]);
  if (read.refused()) return refused(read.refusal());
  if (args[0] == "read" && args.size() == 2) {
    print(read.value().referenceOhms[0], read.value().referenceOhms[1], read.value().points);
    return 0;
  }
  if (args[0] == "renormalise" && args.size() == 4) {
    return renormalise(read.value(), std::strtod(args[2].c_str(), nullptr),
                       std::strtod(args[3].c_str(), nullptr));
  }
  if (args[0] == "sweep" && args.size() == 6) {
    return sweep(read.value(), std::strtod(args[2].c_str(), nullptr),
                 std::strtod(args[3].c_str(), nullptr), std::atoi(args[4].c_str()), args[5]);
  }
  return refused("usage: touchstone_values read|renormalise|sweep FILE ...");
}
