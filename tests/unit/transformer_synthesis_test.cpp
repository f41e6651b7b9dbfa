// The quarter-wave transformers between two resistances, checked on their
// exact response, evaluated here from the impedances with the textbook's
// line formula: the binomial's worked case and its N-th power growth off
// the design frequency, the Chebyshev's ripple and its N + 1 extrema, both
// on sweeps of N and of the ratio, and the ripples no band can have.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstddef>
#include <numbers>
#include <vector>

#include "transformer/chain_polynomials.h"
#include "transformer/quarter_wave_transformer.h"

namespace msmatch::transformer {
namespace {

using Complex = std::complex<double>;
constexpr double pi = std::numbers::pi;

// |Gamma| at port 1 (R1) with R2 at port 2, every line a quarter wave at
// the frequency ratio 1.
double reflectionAt(const TransformerRequest& request, const std::vector<double>& z,
                    double frequencyRatio) {
  const double t = std::tan(frequencyRatio * pi / 2);
  Complex load = request.portTwoOhms;
  for (std::size_t k = z.size(); k-- > 0;) {
    // Z0 (ZL + j Z0 t) / (Z0 + j ZL t), written for t without bound.
    load = z[k] * (load + Complex(0, z[k] * t)) / (z[k] + Complex(0, 1) * load * t);
  }
  return std::abs((load - request.portOneOhms) / (load + request.portOneOhms));
}

TransformerDesign designed(const TransformerRequest& request) {
  const TransformerDesign design = designTransformer(request);
  EXPECT_EQ(design.verdict, TransformerVerdict::designed)
      << request.portOneOhms << " to " << request.portTwoOhms << ", N " << request.sections;
  EXPECT_EQ(design.impedancesOhms.size(), static_cast<std::size_t>(request.sections));
  return design;
}

TEST(BinomialTransformer, ThreeSectionsFromFiftyToHundredOhm) {
  const TransformerRequest request{50, 100, 3, TransformerResponse::binomial};
  const TransformerDesign design = designed(request);
  ASSERT_EQ(design.impedancesOhms.size(), 3u);
  const std::vector<double>& z = design.impedancesOhms;
  EXPECT_NEAR(z[1], 70.71, 0.005);
  EXPECT_NEAR(z[0] * z[2], 5000, 5000 * 1e-12);
  EXPECT_TRUE(50 < z[0] && z[0] < z[1] && z[1] < z[2] && z[2] < 100);
  EXPECT_GE(-20 * std::log10(reflectionAt(request, z, 1)), 100);
  EXPECT_FALSE(design.band.has_value());
  // Over 0.1 % to 1 % off f0 the reflection grows as the cube; with the
  // small-reflection formula's steps, ln(Z_(k+1) / Z_k) = 2^-N C(N, k) ln 2
  // (54.53, 70.71, 91.70 ohm), only as the first power.
  const auto slope = [&](const std::vector<double>& impedances) {
    return std::log10(reflectionAt(request, impedances, 1.01) /
                      reflectionAt(request, impedances, 1.001));
  };
  EXPECT_NEAR(slope(z), 3, 0.06);
  const std::vector<double> smallReflection{50 * std::pow(2, 1.0 / 8), 50 * std::sqrt(2.0),
                                            50 * std::pow(2, 7.0 / 8)};
  EXPECT_NEAR(slope(smallReflection), 1, 0.06);
}

// |Gamma| grows as the N-th power of the offset from f0: the log-log slope
// over a decade of offsets within 2 % of N. The decade is 0.1 % to 1 % where
// the response there stands well above what impedances held in doubles can
// resolve (about 1e-16); for the many sections and small ratios whose
// response at 0.1 % is below 1e-12, it is 1 % to 10 %.
TEST(BinomialTransformer, ReflectionGrowsAsTheNthPowerOfTheOffset) {
  for (int n = 1; n <= maximumSections; ++n) {
    for (double ratio : {1.1, 1.5, 2.0, 4.0, 10.0, 30.0, 100.0}) {
      for (bool up : {true, false}) {
        const TransformerRequest request{up ? 50 : 50 * ratio, up ? 50 * ratio : 50, n,
                                         TransformerResponse::binomial};
        const TransformerDesign design = designed(request);
        if (design.verdict != TransformerVerdict::designed) continue;
        double offset = 1e-3;
        if (reflectionAt(request, design.impedancesOhms, 1 + offset) < 1e-12) offset = 1e-2;
        for (double side : {1.0, -1.0}) {
          const double near = reflectionAt(request, design.impedancesOhms, 1 + side * offset);
          const double far = reflectionAt(request, design.impedancesOhms, 1 + side * 10 * offset);
          const double slope = std::log10(far / near);
          EXPECT_NEAR(slope, n, 0.02 * n)
              << "N " << n << " ratio " << ratio << " up " << up << " offset " << side * offset;
        }
        EXPECT_LT(reflectionAt(request, design.impedancesOhms, 1), 1e-12);
      }
    }
  }
}

// The largest |Gamma| of the band and the count of the band's maxima at it:
// the band sampled finely, each sampled peak refined by golden sections.
struct Ripple {
  double largest = 0;
  int extremaAtRipple = 0;
};

Ripple rippleOver(const TransformerRequest& request, const std::vector<double>& z, double low,
                  double high, double ripple) {
  const auto g = [&](double x) { return reflectionAt(request, z, x); };
  Ripple found;
  const int samples = 4000;
  const double step = (high - low) / samples;
  std::vector<double> value(samples + 1);
  for (int i = 0; i <= samples; ++i) value[static_cast<std::size_t>(i)] = g(low + i * step);
  const auto count = [&](double peak) {
    found.largest = std::fmax(found.largest, peak);
    if (std::abs(peak - ripple) < 1e-6 * ripple) ++found.extremaAtRipple;
  };
  count(value.front());
  count(value.back());
  for (int i = 1; i < samples; ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    if (!(value[k] >= value[k - 1] && value[k] > value[k + 1])) continue;
    double a = low + (i - 1) * step;
    double b = low + (i + 1) * step;
    const double golden = (std::sqrt(5.0) - 1) / 2;
    for (int iteration = 0; iteration < 80; ++iteration) {
      const double c = b - golden * (b - a);
      const double d = a + golden * (b - a);
      (g(c) > g(d) ? b : a) = g(c) > g(d) ? d : c;
    }
    count(g((a + b) / 2));
  }
  return found;
}

TEST(ChebyshevTransformer, ThreeSectionsFromFiftyToHundredOhmRippleFiveHundredths) {
  const TransformerRequest request{50, 100, 3, TransformerResponse::chebyshev, 0.05};
  const TransformerDesign design = designed(request);
  ASSERT_TRUE(design.band.has_value());
  const Ripple ripple = rippleOver(request, design.impedancesOhms, design.band->lowRatio,
                                   design.band->highRatio, 0.05);
  EXPECT_NEAR(ripple.largest, 0.05, 0.02 * 0.05);
  EXPECT_EQ(ripple.extremaAtRipple, 4);
  // Odd N: a zero at f0.
  EXPECT_LT(reflectionAt(request, design.impedancesOhms, 1), 1e-12);
  EXPECT_NEAR(design.impedancesOhms[0] * design.impedancesOhms[2], 5000, 5000 * 1e-12);
}

// Every N and ratio, a few ripples each: the band's largest reflection is
// the ripple, reached at its N + 1 extrema, the band's edges included; just
// outside the band the reflection is above the ripple; for even N the
// reflection at f0 is the ripple. The impedances are antimetric.
TEST(ChebyshevTransformer, EqualRippleOverTheStatedBandForEveryNAndRatio) {
  for (int n = 1; n <= maximumSections; ++n) {
    for (double ratio : {1.1, 2.0, 10.0, 100.0}) {
      for (double share : {0.05, 0.3, 0.9}) {
        for (bool up : {true, false}) {
          const double ripple = share * (ratio - 1) / (ratio + 1);
          const TransformerRequest request{up ? 50 : 50 * ratio, up ? 50 * ratio : 50, n,
                                           TransformerResponse::chebyshev, ripple};
          const TransformerDesign design = designed(request);
          if (design.verdict != TransformerVerdict::designed) continue;
          const std::vector<double>& z = design.impedancesOhms;
          const EqualRippleBand band = design.band.value();
          const Ripple found = rippleOver(request, z, band.lowRatio, band.highRatio, ripple);
          const std::string what = "N " + std::to_string(n) + " ratio " + std::to_string(ratio) +
                                   " ripple " + std::to_string(ripple);
          EXPECT_NEAR(found.largest, ripple, 1e-6 * ripple) << what;
          EXPECT_EQ(found.extremaAtRipple, n + 1) << what;
          EXPECT_NEAR(band.lowRatio + band.highRatio, 2, 1e-12) << what;
          const double outside = 1e-3 * (1 - band.lowRatio);
          EXPECT_GT(reflectionAt(request, z, band.lowRatio - outside), ripple) << what;
          EXPECT_GT(reflectionAt(request, z, band.highRatio + outside), ripple) << what;
          if (n % 2 == 0) {
            EXPECT_NEAR(reflectionAt(request, z, 1), ripple, 1e-9 * ripple) << what;
          } else {
            EXPECT_LT(reflectionAt(request, z, 1), 1e-12) << what;
          }
          for (std::size_t k = 0; k < z.size(); ++k) {
            EXPECT_NEAR(z[k] * z[z.size() - 1 - k], 2500 * ratio, 2500 * ratio * 1e-12) << what;
          }
        }
      }
    }
  }
}

// A ripple at or above the ends' own mismatch (1/3 from 50 to 100 ohm), or
// not above zero, has no band; one just below it has.
TEST(ChebyshevTransformer, RefusesARippleNotBelowTheEndsMismatch) {
  EXPECT_DOUBLE_EQ(endsReflection(50, 100), 1.0 / 3);
  EXPECT_DOUBLE_EQ(endsReflection(100, 50), 1.0 / 3);
  for (double ripple : {1.0 / 3, 0.34, 0.9, 0.0, -0.05}) {
    const TransformerDesign design =
        designTransformer({50, 100, 3, TransformerResponse::chebyshev, ripple});
    EXPECT_EQ(design.verdict, TransformerVerdict::rippleNotBelowEnds) << ripple;
    EXPECT_TRUE(design.impedancesOhms.empty());
    EXPECT_FALSE(design.band.has_value());
  }
  EXPECT_EQ(designTransformer({50, 50, 2, TransformerResponse::chebyshev, 0.01}).verdict,
            TransformerVerdict::rippleNotBelowEnds);
  EXPECT_EQ(designTransformer({50, 100, 3, TransformerResponse::chebyshev, 0.333}).verdict,
            TransformerVerdict::designed);
}

// Equal ends: every line of their impedance, binomial at any N.
TEST(BinomialTransformer, EqualEndsGiveLinesOfTheirImpedance) {
  const TransformerDesign design = designed({75, 75, 4, TransformerResponse::binomial});
  for (const double z : design.impedancesOhms) EXPECT_NEAR(z, 75, 75 * 1e-14);
}

}  // namespace
}  // namespace msmatch::transformer
