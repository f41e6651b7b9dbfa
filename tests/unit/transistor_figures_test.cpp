// A transistor's figures: the textbook GaAs FET at 4 GHz from every form of
// its Touchstone file, the conjugate match held to its definition, the
// renormalisation against the impedance-matrix route and the figures it
// must leave alone, a potentially unstable transistor, Rollett's test beside
// the mu factor, the unilateral and degenerate cases, and the numbering of
// the transistor impedances.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <string>

#include "amplifier/renormalisation.h"
#include "amplifier/stability.h"
#include "amplifier/transistor_figures.h"
#include "amplifier/transistor_impedances.h"
#include "touchstone/interpolation.h"
#include "touchstone/touchstone_reader.h"

namespace msmatch::amplifier {
namespace {

constexpr PortResistances fifty{50, 50};

double degreesOf(Complex value) { return std::arg(value) * 180 / std::numbers::pi; }

Complex polarDegrees(double magnitude, double degrees) {
  return std::polar(magnitude, degrees * std::numbers::pi / 180);
}

// The S-parameters of a test file at a frequency, with its references.
struct FileParameters {
  SParameters s;
  PortResistances references;
};

FileParameters fileParameters(const std::string& name, double frequencyGhz) {
  const OrRefusal<touchstone::TwoPortData> read =
      touchstone::readTouchstoneFile(std::string(MSMATCH_TOUCHSTONE_FILES) + "/" + name);
  EXPECT_FALSE(read.refused()) << read.refusal();
  if (read.refused()) return {};
  const OrRefusal<touchstone::TwoPortPoint> at =
      touchstone::parametersAt(read.value(), frequencyGhz);
  EXPECT_FALSE(at.refused()) << at.refusal();
  if (at.refused()) return {};
  return {{at.value().s11, at.value().s21, at.value().s12, at.value().s22},
          {read.value().referenceOhms[0], read.value().referenceOhms[1]}};
}

Complex inputReflection(const SParameters& s, Complex gammaLoad) {
  return s.s11 + s.s12 * s.s21 * gammaLoad / (1.0 - s.s22 * gammaLoad);
}

Complex outputReflection(const SParameters& s, Complex gammaSource) {
  return s.s22 + s.s12 * s.s21 * gammaSource / (1.0 - s.s11 * gammaSource);
}

double transducerGain(const SParameters& s, Complex gammaSource, Complex gammaLoad) {
  const Complex loop = (1.0 - s.s11 * gammaSource) * (1.0 - s.s22 * gammaLoad) -
                       s.s12 * s.s21 * gammaSource * gammaLoad;
  return std::norm(s.s21) * (1 - std::norm(gammaSource)) * (1 - std::norm(gammaLoad)) /
         std::norm(loop);
}

// The textbook figures to the digits the textbook shows, from the file in
// every form: version 1 and 2.0, MA, DB and RI, and against 75 ohms
// renormalised back to a 50-ohm source and load.
TEST(TransistorFigures, MeetTheTextbookFetAtFourGigahertz) {
  for (const char* name : {"fet_ma.s2p", "fet_db.s2p", "fet_ri.s2p", "fet_ma_v2.s2p",
                           "fet_db_v2.s2p", "fet_ri_v2.s2p", "fet_ri_75.s2p"}) {
    const FileParameters file = fileParameters(name, 4);
    const TransistorFigures figures = transistorFigures(file.s, file.references, fifty);
    EXPECT_NEAR(figures.stability.rollettK, 1.195, 0.5e-3) << name;
    EXPECT_NEAR(figures.stability.deltaMagnitude, 0.488, 0.5e-3) << name;
    EXPECT_TRUE(figures.stability.unconditionallyStable) << name;
    EXPECT_GT(figures.stability.mu, 1) << name;
    EXPECT_GT(figures.stability.muPrime, 1) << name;
    EXPECT_FALSE(figures.noMatch) << name;
    ASSERT_TRUE(figures.match) << name;
    EXPECT_NEAR(std::abs(figures.match->gammaSource), 0.872, 0.5e-3) << name;
    EXPECT_NEAR(degreesOf(figures.match->gammaSource), 123.4, 0.05) << name;
    EXPECT_NEAR(std::abs(figures.match->gammaLoad), 0.876, 0.5e-3) << name;
    EXPECT_NEAR(degreesOf(figures.match->gammaLoad), 61.0, 0.05) << name;
    EXPECT_NEAR(figures.match->maximumAvailableGainDb, 16.71, 0.5e-2) << name;
    EXPECT_NEAR(figures.match->sourceImpedance.real(), 4.413, 0.5e-3) << name;
    EXPECT_NEAR(figures.match->sourceImpedance.imag(), 26.755, 0.5e-3) << name;
    ASSERT_TRUE(figures.impedances) << name;
    EXPECT_NEAR(figures.impedances->input.real(), 4.413, 0.5e-3) << name;
    EXPECT_NEAR(figures.impedances->input.imag(), -26.755, 0.5e-3) << name;
    EXPECT_NEAR(figures.impedances->output.real(), 12.630, 0.5e-3) << name;
    EXPECT_NEAR(figures.impedances->output.imag(), -83.426, 0.5e-3) << name;
    // |S21| / |S12| = 2.60 / 0.03.
    EXPECT_NEAR(*figures.maximumStableGainDb, 10 * std::log10(2.60 / 0.03), 1e-12) << name;
  }
}

// The simultaneous conjugate match is what its name says: with the load
// Gamma_L the input reflects conj(Gamma_S), with the source Gamma_S the
// output reflects conj(Gamma_L), and the transducer gain there is the
// maximum available gain. The transistor's input impedance is its input
// with Gamma_L on its output, which the input network must see as
// conj(Zs). Held on seeded stable two-ports of every kind.
TEST(TransistorFigures, ConjugateMatchMatchesBothPortsAtOnce) {
  std::mt19937_64 random(20);
  std::uniform_real_distribution<double> unit(0, 1);
  const auto anyParameter = [&](double largest) {
    return std::polar(largest * unit(random), 2 * std::numbers::pi * unit(random));
  };
  int tested = 0;
  while (tested < 2000) {
    const SParameters s{anyParameter(1), anyParameter(10), anyParameter(0.3), anyParameter(1)};
    const Stability stability = stabilityOf(s);
    if (!(stability.rollettK > 1.01 && stability.deltaMagnitude < 0.99)) continue;
    ++tested;
    const PortResistances references{5 + 200 * unit(random), 5 + 200 * unit(random)};
    const TransistorFigures figures = transistorFigures(s, references, references);
    ASSERT_TRUE(figures.match);
    const ConjugateMatch& match = *figures.match;
    const auto where = testing::Message() << "two-port " << tested << ": K " << stability.rollettK;
    EXPECT_LT(std::abs(match.gammaSource), 1) << where;
    EXPECT_LT(std::abs(match.gammaLoad), 1) << where;
    EXPECT_LT(std::abs(inputReflection(s, match.gammaLoad) - std::conj(match.gammaSource)), 1e-9)
        << where;
    EXPECT_LT(std::abs(outputReflection(s, match.gammaSource) - std::conj(match.gammaLoad)), 1e-9)
        << where;
    const double gain = transducerGain(s, match.gammaSource, match.gammaLoad);
    EXPECT_LT(std::abs(match.maximumAvailableGain / gain - 1), 1e-8) << where;
    const Complex input = references.port1Ohms * (1.0 + inputReflection(s, match.gammaLoad)) /
                          (1.0 - inputReflection(s, match.gammaLoad));
    EXPECT_LT(std::abs(figures.impedances->input / input - 1.0), 1e-8) << where;
  }
}

// The same parameters from the impedance matrix, Z = R^1/2 (I - S)^-1
// (I + S) R^1/2 and S' = R'^-1/2 (Z - R') (Z + R')^-1 R'^1/2, written out.
SParameters throughImpedances(const SParameters& s, PortResistances from, PortResistances to) {
  const Complex det = (1.0 - s.s11) * (1.0 - s.s22) - s.s12 * s.s21;
  const double r1 = from.port1Ohms, r2 = from.port2Ohms;
  const Complex z11 = r1 * ((1.0 + s.s11) * (1.0 - s.s22) + s.s12 * s.s21) / det;
  const Complex z22 = r2 * ((1.0 - s.s11) * (1.0 + s.s22) + s.s12 * s.s21) / det;
  const Complex z12 = std::sqrt(r1 * r2) * 2.0 * s.s12 / det;
  const Complex z21 = std::sqrt(r1 * r2) * 2.0 * s.s21 / det;
  const double q1 = to.port1Ohms, q2 = to.port2Ohms;
  const Complex d = (z11 + q1) * (z22 + q2) - z12 * z21;
  return {((z11 - q1) * (z22 + q2) - z12 * z21) / d, 2.0 * z21 * std::sqrt(q1 * q2) / d,
          2.0 * z12 * std::sqrt(q1 * q2) / d, ((z11 + q1) * (z22 - q2) - z12 * z21) / d};
}

void expectSame(const SParameters& a, const SParameters& b, double tolerance,
                const testing::Message& where) {
  EXPECT_LT(std::abs(a.s11 - b.s11), tolerance) << where << " S11";
  EXPECT_LT(std::abs(a.s21 - b.s21), tolerance) << where << " S21";
  EXPECT_LT(std::abs(a.s12 - b.s12), tolerance) << where << " S12";
  EXPECT_LT(std::abs(a.s22 - b.s22), tolerance) << where << " S22";
}

TEST(Renormalisation, AgreesWithTheImpedanceMatrixAndGoesBack) {
  std::mt19937_64 random(75);
  std::uniform_real_distribution<double> unit(0, 1);
  const auto anyParameter = [&](double largest) {
    return std::polar(largest * unit(random), 2 * std::numbers::pi * unit(random));
  };
  for (int i = 0; i < 2000; ++i) {
    const SParameters s{anyParameter(0.95), anyParameter(5), anyParameter(0.5), anyParameter(0.95)};
    const PortResistances from{1 + 100 * unit(random), 1 + 100 * unit(random)};
    const PortResistances to{1 + 300 * unit(random), 1 + 300 * unit(random)};
    const auto where = testing::Message() << "two-port " << i;
    const SParameters there = renormalised(s, from, to);
    expectSame(there, throughImpedances(s, from, to), 1e-9, where);
    expectSame(renormalised(there, to, from), s, 1e-9, where);
  }
  // Only the port whose resistance differs moves its reference.
  const SParameters s{{0.3, -0.4}, {2, 1}, {0.05, 0.02}, {-0.2, 0.6}};
  expectSame(renormalised(s, fifty, {50, 75}), throughImpedances(s, fifty, {50, 75}), 1e-12,
             testing::Message() << "the output only");
}

TEST(Renormalisation, LeavesEqualReferencesExactlyAlone) {
  const SParameters s{{0.1, 0.2}, {3, -4}, {0.01, 0.03}, {-0.7, 0.1}};
  const SParameters same = renormalised(s, {50, 75}, {50, 75});
  EXPECT_EQ(same.s11, s.s11);
  EXPECT_EQ(same.s21, s.s21);
  EXPECT_EQ(same.s12, s.s12);
  EXPECT_EQ(same.s22, s.s22);
}

// Other source and load resistances change the reflections, |Delta| and mu,
// but not what belongs to the transistor itself: K, the stability, the
// gains and the impedances of the match.
TEST(TransistorFigures, OtherTerminationsMoveOnlyTheReflections) {
  const FileParameters file = fileParameters("fet_ma.s2p", 4);
  const TransistorFigures atFifty = transistorFigures(file.s, file.references, fifty);
  const PortResistances terminations{25, 100};
  const TransistorFigures moved = transistorFigures(file.s, file.references, terminations);
  ASSERT_TRUE(atFifty.match && moved.match);
  EXPECT_EQ(moved.references.port1Ohms, 25);
  EXPECT_EQ(moved.references.port2Ohms, 100);
  EXPECT_GT(std::abs(moved.stability.deltaMagnitude - atFifty.stability.deltaMagnitude), 0.01);
  EXPECT_NEAR(moved.stability.rollettK, atFifty.stability.rollettK, 1e-12);
  EXPECT_TRUE(moved.stability.unconditionallyStable);
  EXPECT_NEAR(moved.match->maximumAvailableGainDb, atFifty.match->maximumAvailableGainDb, 1e-10);
  EXPECT_NEAR(*moved.maximumStableGainDb, *atFifty.maximumStableGainDb, 1e-10);
  EXPECT_LT(std::abs(moved.impedances->input - atFifty.impedances->input), 1e-9);
  EXPECT_LT(std::abs(moved.impedances->output - atFifty.impedances->output), 1e-9);
  const Complex zs = atFifty.match->sourceImpedance;
  const Complex zl = atFifty.match->loadImpedance;
  EXPECT_LT(std::abs(moved.match->gammaSource - (zs - 25.0) / (zs + 25.0)), 1e-12);
  EXPECT_LT(std::abs(moved.match->gammaLoad - (zl - 100.0) / (zl + 100.0)), 1e-12);
  // The file against 75 ohms gives the same figures.
  const FileParameters at75 = fileParameters("fet_ri_75.s2p", 4);
  const TransistorFigures from75 = transistorFigures(at75.s, at75.references, terminations);
  ASSERT_TRUE(from75.match);
  expectSame(from75.s, moved.s, 1e-14, testing::Message() << "from 75 ohms");
}

// Near 1.9 GHz: K 0.607, |Delta| 0.696: figures, the maximum stable gain
// |S21| / |S12| = 3.122 / 0.020, and no conjugate design.
TEST(TransistorFigures, PotentiallyUnstableTransistorGetsNoConjugateMatch) {
  const FileParameters file = fileParameters("unstable.s2p", 1.9);
  const TransistorFigures figures = transistorFigures(file.s, file.references, fifty);
  EXPECT_NEAR(figures.stability.rollettK, 0.607, 0.5e-3);
  EXPECT_NEAR(figures.stability.deltaMagnitude, 0.696, 0.5e-3);
  EXPECT_LT(figures.stability.mu, 1);
  EXPECT_FALSE(figures.stability.unconditionallyStable);
  EXPECT_NEAR(*figures.maximumStableGain, 3.122 / 0.020, 1e-9);
  EXPECT_NEAR(*figures.maximumStableGainDb, 21.93, 0.5e-2);
  EXPECT_FALSE(figures.match);
  EXPECT_FALSE(figures.impedances);
  ASSERT_TRUE(figures.noMatch);
  EXPECT_EQ(*figures.noMatch, NoConjugateMatch::potentiallyUnstable);
  EXPECT_EQ(wordsOf(*figures.noMatch).reason, "potentially_unstable");
  // Between the points of the file as well.
  const FileParameters between = fileParameters("unstable.s2p", 1.95);
  EXPECT_FALSE(transistorFigures(between.s, between.references, fifty).match);
}

// K > 1 alone is not enough: here K is 2.32 but |Delta| 4.25, and mu says
// the same.
TEST(Stability, NeedsBothKAndDelta) {
  const Stability stability = stabilityOf({{0.5, 0}, {2, 0}, {-2, 0}, {0.5, 0}});
  EXPECT_NEAR(stability.rollettK, 2.3203125, 1e-12);
  EXPECT_NEAR(stability.deltaMagnitude, 4.25, 1e-12);
  EXPECT_FALSE(stability.unconditionallyStable);
  EXPECT_LT(stability.mu, 1);
}

// Rollett's two conditions and Edwards and Sinsky's one figure, in either
// plane, decide alike, on seeded two-ports stable and unstable, active ones
// (|S11| above 1) among them.
TEST(Stability, RollettsTestAndTheMuFactorAgree) {
  std::mt19937_64 random(1992);
  std::uniform_real_distribution<double> unit(0, 1);
  const auto anyParameter = [&](double largest) {
    return std::polar(largest * unit(random), 2 * std::numbers::pi * unit(random));
  };
  int stable = 0;
  int unstable = 0;
  for (int i = 0; i < 20000; ++i) {
    const SParameters s{anyParameter(1.2), anyParameter(6), anyParameter(0.4), anyParameter(1.2)};
    const Stability figures = stabilityOf(s);
    const bool nearTheEdge =
        std::abs(figures.rollettK - 1) < 1e-9 || std::abs(figures.deltaMagnitude - 1) < 1e-9 ||
        std::abs(figures.mu - 1) < 1e-9 || std::abs(figures.muPrime - 1) < 1e-9;
    if (nearTheEdge) continue;
    EXPECT_EQ(figures.unconditionallyStable, figures.mu > 1) << "two-port " << i;
    EXPECT_EQ(figures.unconditionallyStable, figures.muPrime > 1) << "two-port " << i;
    ++(figures.unconditionallyStable ? stable : unstable);
  }
  EXPECT_GT(stable, 1000);
  EXPECT_GT(unstable, 1000);
}

// S12 = 0: K is infinite, each port is matched on its own, and the gain is
// |S21|^2 / ((1 - |S11|^2)(1 - |S22|^2)); nothing limits a stable gain.
TEST(TransistorFigures, UnilateralTransistorMatchesEachPortAlone) {
  const SParameters s{polarDegrees(0.6, -150), polarDegrees(4, 60), {0, 0}, polarDegrees(0.5, -40)};
  const TransistorFigures figures = transistorFigures(s, fifty, fifty);
  EXPECT_TRUE(std::isinf(figures.stability.rollettK));
  EXPECT_TRUE(figures.stability.unconditionallyStable);
  ASSERT_TRUE(figures.match);
  EXPECT_LT(std::abs(figures.match->gammaSource - std::conj(s.s11)), 1e-15);
  EXPECT_LT(std::abs(figures.match->gammaLoad - std::conj(s.s22)), 1e-15);
  EXPECT_NEAR(figures.match->maximumAvailableGain, 16 / ((1 - 0.36) * (1 - 0.25)), 1e-12);
  EXPECT_TRUE(std::isinf(figures.maximumStableGain.value()));
}

TEST(TransistorFigures, DegenerateParametersGetAReason) {
  struct Case {
    SParameters s;
    PortResistances terminations;
    NoConjugateMatch cause;
    const char* reason;
  };
  const Case cases[] = {
      {{{0.5, 0}, {0, 0}, {0.1, 0}, {0.5, 0}},
       fifty,
       NoConjugateMatch::noForwardGain,
       "no_forward_gain"},
      // S11 = 3 against 100 ohms where the file says 50: the new incident
      // wave at port 1 is zero.
      {{{3, 0}, {0, 0}, {0, 0}, {0.5, 0}}, {100, 50}, NoConjugateMatch::notFinite, "not_finite"},
      {{{0.5, 0}, {2, 0}, {-2, 0}, {0.5, 0}},
       fifty,
       NoConjugateMatch::potentiallyUnstable,
       "potentially_unstable"},
      // Finite parameters whose squares overflow: K and mu would be NaN.
      {{{1e308, 0}, {3, 0}, {0.01, 0}, {0.3, 0}}, fifty, NoConjugateMatch::notFinite, "not_finite"},
      {{{1e200, 1e200}, {3, 0}, {0.01, 0}, {0.3, 0}},
       fifty,
       NoConjugateMatch::notFinite,
       "not_finite"},
  };
  for (const Case& c : cases) {
    const TransistorFigures figures = transistorFigures(c.s, fifty, c.terminations);
    ASSERT_TRUE(figures.noMatch) << c.reason;
    EXPECT_EQ(*figures.noMatch, c.cause) << c.reason;
    EXPECT_EQ(wordsOf(c.cause).reason, c.reason);
    EXPECT_FALSE(wordsOf(c.cause).message.empty());
    EXPECT_FALSE(figures.match) << c.reason;
    EXPECT_FALSE(figures.impedances) << c.reason;
    // No verdict is taken from a figure that is no number.
    if (c.cause == NoConjugateMatch::notFinite) {
      EXPECT_FALSE(figures.stability.unconditionallyStable) << c.reason;
    }
  }
}

TEST(TransistorFigures, MaximumStableGainOnlyWhereS21OrS12IsNotZero) {
  const TransistorFigures dead =
      transistorFigures({{0.5, -0.8}, {0, 0}, {0, 0}, {0.3, 0}}, fifty, fifty);
  EXPECT_FALSE(dead.maximumStableGain);
  EXPECT_FALSE(dead.maximumStableGainDb);
  EXPECT_EQ(dead.noMatch, NoConjugateMatch::noForwardGain);
  const TransistorFigures noReverse =
      transistorFigures({{0.5, -0.8}, {0, 0}, {0.1, 0}, {0.3, 0}}, fifty, fifty);
  ASSERT_TRUE(noReverse.maximumStableGainDb);
  EXPECT_TRUE(std::isinf(*noReverse.maximumStableGainDb) && *noReverse.maximumStableGainDb < 0);
}

TEST(TransistorImpedances, NumberedAsTheRequestLinesTakeThem) {
  const TransistorImpedances first{{4.4, -26.8}, {12.6, -83.4}};
  const TransistorImpedances second{{7, -30}, {20, -60}};
  const RequestImpedances one = requestImpedances(first);
  EXPECT_EQ(one.number1, first.input);
  EXPECT_EQ(one.number2, first.output);
  EXPECT_FALSE(one.number3);
  EXPECT_FALSE(one.number4);
  const RequestImpedances two = requestImpedances(first, second);
  EXPECT_EQ(two.number1, first.input);
  EXPECT_EQ(two.number2, second.output);
  EXPECT_EQ(two.number3, first.output);
  EXPECT_EQ(two.number4, second.input);
}

}  // namespace
}  // namespace msmatch::amplifier
