#include "amplifier/bode_fano.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace msmatch::amplifier {
namespace {

constexpr double pi = std::numbers::pi;
constexpr Complex j{0, 1};

double angular(double frequencyGhz) { return 2 * pi * frequencyGhz * 1e9; }

struct Fitted {
  PortCircuit circuit;
  double resistanceOhms;
  double reactivePart;
};

// The circuit of the kind through the impedance at w0 exactly.
Fitted fitted(PortCircuit circuit, Complex z, double w0) {
  const Complex y = 1.0 / z;
  switch (circuit) {
    case PortCircuit::parallelRC: return {circuit, 1 / y.real(), y.imag() / w0};
    case PortCircuit::seriesRC: return {circuit, z.real(), -1 / (w0 * z.imag())};
    case PortCircuit::parallelRL: return {circuit, 1 / y.real(), -1 / (w0 * y.imag())};
    case PortCircuit::seriesRL: return {circuit, z.real(), z.imag() / w0};
  }
  return {circuit, 0, 0};
}

double fitError(const Fitted& f, const std::vector<PortImpedanceAt>& near) {
  double worst = 0;
  for (const PortImpedanceAt& point : near) {
    const Complex model =
        circuitImpedance(f.circuit, f.resistanceOhms, f.reactivePart, point.frequencyGhz);
    worst = std::max(worst, std::abs(model - point.impedanceOhms) / std::abs(point.impedanceOhms));
  }
  return worst;
}

// The widest band in radians a second.
double widestAngularBand(const Fitted& f, double w0, double reflection) {
  const double decrement = std::log(1 / reflection);
  const double r = f.resistanceOhms;
  const double x = f.reactivePart;
  switch (f.circuit) {
    case PortCircuit::parallelRC: return pi / (r * x * decrement);
    case PortCircuit::seriesRL: return pi * r / (x * decrement);
    case PortCircuit::seriesRC: return w0 * w0 * pi * r * x / decrement;
    case PortCircuit::parallelRL: return w0 * w0 * pi * x / (r * decrement);
  }
  return 0;
}

}  // namespace

Complex circuitImpedance(PortCircuit circuit, double r, double x, double frequencyGhz) {
  const double w = angular(frequencyGhz);
  switch (circuit) {
    case PortCircuit::parallelRC: return 1.0 / (1 / r + j * (w * x));
    case PortCircuit::seriesRC: return r - j / (w * x);
    case PortCircuit::parallelRL: return 1.0 / (1 / r - j / (w * x));
    case PortCircuit::seriesRL: return r + j * (w * x);
  }
  return 0;
}

std::optional<BodeFanoBound> bodeFanoBound(double f0Ghz, Complex z,
                                           const std::vector<PortImpedanceAt>& near,
                                           double reflection) {
  if (!(z.real() > 0) || z.imag() == 0 || !std::isfinite(z.real()) || !std::isfinite(z.imag())) {
    return std::nullopt;
  }
  const double w0 = angular(f0Ghz);
  const bool capacitive = z.imag() < 0;
  const Fitted parallel =
      fitted(capacitive ? PortCircuit::parallelRC : PortCircuit::parallelRL, z, w0);
  const Fitted series = fitted(capacitive ? PortCircuit::seriesRC : PortCircuit::seriesRL, z, w0);
  const double parallelError = fitError(parallel, near);
  const double seriesError = fitError(series, near);
  // The parallel circuit where the points cannot tell them apart.
  const bool seriesCloser = seriesError < parallelError;
  const Fitted& chosen = seriesCloser ? series : parallel;
  const double band = widestAngularBand(chosen, w0, reflection) / (2 * pi) / 1e9;
  return BodeFanoBound{chosen.circuit,
                       chosen.resistanceOhms,
                       chosen.reactivePart,
                       seriesCloser ? seriesError : parallelError,
                       band,
                       band / f0Ghz};
}

std::string_view circuitWord(PortCircuit circuit) {
  switch (circuit) {
    case PortCircuit::parallelRC: return "parallel_rc";
    case PortCircuit::seriesRC: return "series_rc";
    case PortCircuit::parallelRL: return "parallel_rl";
    case PortCircuit::seriesRL: return "series_rl";
  }
  return "";
}

}  // namespace msmatch::amplifier
