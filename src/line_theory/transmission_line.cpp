#include "line_theory/transmission_line.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace msmatch {
namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr double pi = std::numbers::pi;
constexpr Impedance j{0, 1};

// The reflection at electrical length t is N(t) / D(t) with
//   N = alpha sin t + beta cos t,  D = gamma sin t + delta cos t,
// so |G| <= g wherever |N|^2 - g^2 |D|^2 <= 0. That difference is a quadratic
// form in (sin t, cos t), that is P + R cos(2t - phi): the band edges are
// where the cosine reaches -P / R, twice in every half turn.
struct ReflectionForm {
  double p;
  double r;
  double phi;
};

ReflectionForm reflectionForm(Impedance za, Impedance zb, double z0, double limit) {
  const Impedance alpha = j * (z0 * z0 - std::conj(za) * zb);
  const Impedance beta = z0 * (zb - std::conj(za));
  const Impedance gamma = j * (z0 * z0 + za * zb);
  const Impedance delta = z0 * (zb + za);
  const double g2 = limit * limit;
  const double sinSquared = std::norm(alpha) - g2 * std::norm(gamma);
  const double cosSquared = std::norm(beta) - g2 * std::norm(delta);
  const double sinCos = (alpha * std::conj(beta)).real() - g2 * (gamma * std::conj(delta)).real();
  const double m = (cosSquared - sinSquared) / 2;
  return {(sinSquared + cosSquared) / 2, std::hypot(m, sinCos), std::atan2(sinCos, m)};
}

// The band in electrical length around t0, which is inside it.
struct LengthInterval {
  double low;
  double high;  // infinite together with low: every length
};

LengthInterval lengthInterval(const ReflectionForm& form, double t0) {
  const double threshold = -form.p / form.r;
  // A form without a cosine term (or one the cosine cannot take past the
  // threshold) is inside at every length, as it is at t0.
  if (!(form.r > 0) || !std::isfinite(threshold) || threshold >= 1) return {-infinity, infinity};
  const double psi = std::acos(threshold < -1 ? -1 : threshold);
  const double firstLow = (form.phi + psi) / 2;
  const double width = pi - psi;
  const double turns = std::floor((t0 - firstLow) / pi);
  double low = firstLow + turns * pi;
  double high = low + width;
  if (t0 > high) {
    // t0 is inside (its reflection says so) but a rounding put it past an
    // edge: it stands on the nearer one.
    const double nextLow = low + pi;
    if (nextLow - t0 < t0 - high) {
      low = t0;
      high = nextLow + width;
    } else {
      high = t0;
    }
  }
  return {low, high};
}

}  // namespace

Impedance inputImpedance(Impedance zb, UniformSection section) {
  const double z0 = section.characteristicImpedance;
  const double c = std::cos(section.electricalLengthRad);
  const double s = std::sin(section.electricalLengthRad);
  return z0 * (zb * c + j * z0 * s) / (z0 * c + j * zb * s);
}

double reflectionMagnitude(Impedance zin, Impedance za) {
  return std::abs(zin - std::conj(za)) / std::abs(zin + za);
}

double returnLossDb(double reflection) { return -20 * std::log10(reflection); }

double standingWaveRatio(double reflection) {
  if (!(reflection < 1)) return std::numeric_limits<double>::quiet_NaN();
  return (1 + reflection) / (1 - reflection);
}

double reflectionOfStandingWaveRatio(double ratio) { return (ratio - 1) / (ratio + 1); }

std::optional<FrequencyBand> matchBand(Impedance za, Impedance zb, UniformSection section,
                                       double reflectionLimit) {
  const double t0 = section.electricalLengthRad;
  const double atDesign = reflectionMagnitude(inputImpedance(zb, section), za);
  if (!(atDesign <= reflectionLimit)) return std::nullopt;
  // A section of no length looks the same at every frequency.
  if (t0 == 0) return FrequencyBand{0, infinity};

  const ReflectionForm form =
      reflectionForm(za, zb, section.characteristicImpedance, reflectionLimit);
  const LengthInterval lengths = lengthInterval(form, t0);
  // The length is t0 times the frequency ratio; ratios below 0 are no
  // frequencies.
  double low = lengths.low / t0;
  double high = lengths.high / t0;
  if (t0 < 0) std::swap(low, high);
  if (!(low > 0)) low = 0;
  return FrequencyBand{low, high};
}

}  // namespace msmatch
