// The Touchstone writer and the interpolation between a file's points: the
// written text, its exact read back, what is refused, the even frequencies
// of a sweep, and the values between, at and outside the points.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "refusal_text.h"
#include "touchstone/interpolation.h"
#include "touchstone/touchstone_reader.h"
#include "touchstone/touchstone_writer.h"

namespace msmatch::touchstone {
namespace {

std::string fixture(const std::string& name) {
  return std::string(MSMATCH_TOUCHSTONE_FILES) + "/" + name;
}

TEST(TouchstoneWriter, WritesVersion1InRiForm) {
  const std::vector<TwoPortPoint> points{
      {2, {0.5, -0.25}, {3, 4}, {0.01, 0.02}, {-0.5, 0}},
      {2.5, {0.1, 0.2}, {1e-300, -1.5e21}, {0.30000000000000004, -0.0}, {1, 1}},
  };
  const OrRefusal<std::string> file =
      writeTouchstone({"msmatch 1.0.0", "", "two\nlines"}, 50, points);
  ASSERT_FALSE(file.refused()) << file.refusal();
  EXPECT_EQ(file.value(),
            "! msmatch 1.0.0\n"
            "!\n"
            "! two\n"
            "! lines\n"
            "# GHz S RI R 50\n"
            "2 0.5 -0.25 3 4 0.01 0.02 -0.5 0\n"
            "2.5 0.1 0.2 1e-300 -1.5e+21 0.30000000000000004 -0 1 1\n");
}

// Ports of two references: a version 2.0 file whose [Reference] gives
// them, which the reader gives back exactly; equal ones stay version 1.
TEST(TouchstoneWriter, WritesVersion2WithReferencesWhenThePortsDiffer) {
  const std::vector<TwoPortPoint> points{
      {1.5, {0.5, -0.25}, {3, 4}, {0.01, 0.02}, {-0.5, 0}},
      {2, {0.1, 0.2}, {2.5, -1}, {0.03, -0.01}, {0.7, 0.1}},
  };
  const OrRefusal<std::string> file = writeTouchstone({"amplifier"}, {75, 50}, points);
  ASSERT_FALSE(file.refused()) << file.refusal();
  EXPECT_EQ(file.value(),
            "! amplifier\n"
            "[Version] 2.0\n"
            "# GHz S RI R 75\n"
            "[Number of Ports] 2\n"
            "[Two-Port Data Order] 21_12\n"
            "[Number of Frequencies] 2\n"
            "[Reference]\n"
            "75 50\n"
            "[Network Data]\n"
            "1.5 0.5 -0.25 3 4 0.01 0.02 -0.5 0\n"
            "2 0.1 0.2 2.5 -1 0.03 -0.01 0.7 0.1\n"
            "[End]\n");
  const OrRefusal<TwoPortData> read = readTouchstone(file.value(), "amplifier.s2p");
  ASSERT_FALSE(read.refused()) << read.refusal();
  EXPECT_EQ(read.value().referenceOhms[0], 75);
  EXPECT_EQ(read.value().referenceOhms[1], 50);
  ASSERT_EQ(read.value().points.size(), 2u);
  EXPECT_EQ(read.value().points[1].s21, points[1].s21);
  EXPECT_EQ(read.value().points[1].s12, points[1].s12);
  EXPECT_EQ(writeTouchstone({"amplifier"}, {50, 50}, points).value(),
            writeTouchstone({"amplifier"}, 50, points).value());
  EXPECT_TRUE(writeTouchstone({}, {75, -50}, points).refused());
}

// Whatever the doubles, the reader gives back the very bits written: the
// shortest text that reads back as the same value, for every magnitude
// from the denormals to the largest double, negative zero included.
TEST(TouchstoneWriter, ReadsBackExactly) {
  std::mt19937_64 bits(21);
  const auto anyFinite = [&bits] {
    while (true) {
      const double value = std::bit_cast<double>(bits());
      if (std::isfinite(value)) return value;
    }
  };
  std::vector<TwoPortPoint> points;
  double frequency = 0;
  for (int i = 0; i < 2000; ++i) {
    points.push_back({frequency,
                      {anyFinite(), anyFinite()},
                      {anyFinite(), anyFinite()},
                      {anyFinite(), anyFinite()},
                      {anyFinite(), anyFinite()}});
    frequency = std::nextafter(frequency, 1.0) + std::ldexp(static_cast<double>(bits() >> 12), -60);
  }
  const double edges[] = {std::numeric_limits<double>::denorm_min(),
                          std::numeric_limits<double>::max(),
                          -std::numeric_limits<double>::max(),
                          std::numeric_limits<double>::min(),
                          -0.0,
                          0.1 + 0.2};
  for (const double edge : edges) {
    frequency = std::nextafter(frequency, 1e9);
    points.push_back({frequency, {edge, -edge}, {edge, edge}, {-edge, edge}, {edge, 0}});
  }
  for (const double reference : {50.0, 0.1 + 0.2, 1e-3, 75.000000000000014}) {
    const OrRefusal<std::string> file = writeTouchstone({"round trip"}, reference, points);
    ASSERT_FALSE(file.refused()) << file.refusal();
    const OrRefusal<TwoPortData> read = readTouchstone(file.value(), "round_trip.s2p");
    ASSERT_FALSE(read.refused()) << read.refusal();
    EXPECT_EQ(std::bit_cast<std::uint64_t>(read.value().referenceOhms[0]),
              std::bit_cast<std::uint64_t>(reference));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(read.value().referenceOhms[1]),
              std::bit_cast<std::uint64_t>(reference));
    ASSERT_EQ(read.value().points.size(), points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
      const TwoPortPoint& written = points[i];
      const TwoPortPoint& back = read.value().points[i];
      const auto same = [](double a, double b) {
        return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
      };
      EXPECT_TRUE(same(back.frequencyGhz, written.frequencyGhz)) << "point " << i;
      EXPECT_TRUE(
          same(back.s11.real(), written.s11.real()) && same(back.s11.imag(), written.s11.imag()) &&
          same(back.s21.real(), written.s21.real()) && same(back.s21.imag(), written.s21.imag()) &&
          same(back.s12.real(), written.s12.real()) && same(back.s12.imag(), written.s12.imag()) &&
          same(back.s22.real(), written.s22.real()) && same(back.s22.imag(), written.s22.imag()))
          << "point " << i;
    }
  }
}

// What would not read back is not written.
TEST(TouchstoneWriter, RefusesWhatWouldNotReadBack) {
  const TwoPortPoint good{1, {0.1, 0}, {1, 0}, {0, 0}, {0.1, 0}};
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double infinity = std::numeric_limits<double>::infinity();
  struct Case {
    double reference;
    std::vector<TwoPortPoint> points;
    std::string error;
  };
  const Case cases[] = {
      {50, {}, "no points to write"},
      {0, {good}, "the reference resistance is not a finite number above zero"},
      {infinity, {good}, "the reference resistance is not a finite number above zero"},
      {50, {good, good}, "point 2: the frequency is not above the one before"},
      {50, {{-1, {}, {}, {}, {}}}, "point 1: the frequency is not a finite number from zero"},
      {50, {{nan, {}, {}, {}, {}}}, "point 1: the frequency is not a finite number from zero"},
      {50, {good, {2, {}, {nan, 0}, {}, {}}}, "point 2: a parameter is not finite"},
      {50, {{1, {}, {}, {}, {0, -infinity}}}, "point 1: a parameter is not finite"},
  };
  for (const Case& c : cases) {
    const OrRefusal<std::string> file = writeTouchstone({}, c.reference, c.points);
    EXPECT_EQ(testing::refusalText(file), c.error);
    EXPECT_TRUE(file.refused()) << c.error;
  }
}

TEST(TouchstoneWriter, SpacesTheFrequenciesOfASweepEvenly) {
  const std::vector<double> sweep = evenFrequencies(2, 6, 201);
  ASSERT_EQ(sweep.size(), 201u);
  EXPECT_EQ(sweep.front(), 2);
  EXPECT_EQ(sweep[100], 4);
  EXPECT_EQ(sweep.back(), 6);
  for (std::size_t i = 1; i < sweep.size(); ++i) {
    EXPECT_NEAR(sweep[i] - sweep[i - 1], 0.02, 1e-14) << i;
  }
  // 0.5 to 1.5 times a design frequency that is not a round number.
  const double design = 4.1234567;
  const std::vector<double> band = evenFrequencies(0.5 * design, 1.5 * design, 201);
  EXPECT_EQ(band.front(), 0.5 * design);
  EXPECT_EQ(band.back(), 1.5 * design);
  EXPECT_TRUE(evenFrequencies(1, 2, 1).empty());
}

class TouchstoneInterpolation : public ::testing::Test {
 protected:
  void SetUp() override {
    const OrRefusal<TwoPortData> read = readTouchstoneFile(fixture("fet_ma.s2p"));
    ASSERT_FALSE(read.refused()) << read.refusal();
    data_ = read.value();
  }
  TwoPortData data_;
};

// Halfway between two points, each part is the mean of the two; a fifth of
// the way, a fifth of the step. Linear in magnitude and angle would give
// other values: the parameters turn by 5 degrees between the points.
TEST_F(TouchstoneInterpolation, IsLinearInTheRealAndImaginaryParts) {
  const TwoPortPoint& low = data_.points[1];   // 3.75 GHz
  const TwoPortPoint& high = data_.points[2];  // 4 GHz
  struct Case {
    double frequencyGhz, fraction;
  };
  for (const Case& c : {Case{3.875, 0.5}, Case{3.8, 0.2}}) {
    const OrRefusal<TwoPortPoint> at = parametersAt(data_, c.frequencyGhz);
    ASSERT_FALSE(at.refused()) << at.refusal();
    EXPECT_EQ(at.value().frequencyGhz, c.frequencyGhz);
    const Complex pairs[][3] = {{at.value().s11, low.s11, high.s11},
                                {at.value().s21, low.s21, high.s21},
                                {at.value().s12, low.s12, high.s12},
                                {at.value().s22, low.s22, high.s22}};
    for (const auto& [value, a, b] : pairs) {
      EXPECT_NEAR(value.real(), a.real() + c.fraction * (b.real() - a.real()), 1e-15);
      EXPECT_NEAR(value.imag(), a.imag() + c.fraction * (b.imag() - a.imag()), 1e-15);
    }
    if (c.fraction == 0.5) {
      EXPECT_NEAR(at.value().s21.real(), (low.s21.real() + high.s21.real()) / 2, 1e-15);
      // The mean of the magnitudes would be 2.65; the chord is shorter.
      EXPECT_LT(std::abs(at.value().s21), 2.65 - 1e-3);
    }
  }
}

TEST_F(TouchstoneInterpolation, GivesAPointOfTheFileExactly) {
  for (const TwoPortPoint& point : data_.points) {
    const OrRefusal<TwoPortPoint> at = parametersAt(data_, point.frequencyGhz);
    ASSERT_FALSE(at.refused()) << at.refusal();
    EXPECT_EQ(at.value().s11, point.s11);
    EXPECT_EQ(at.value().s21, point.s21);
    EXPECT_EQ(at.value().s12, point.s12);
    EXPECT_EQ(at.value().s22, point.s22);
  }
}

TEST_F(TouchstoneInterpolation, RefusesAFrequencyOutsideTheFile) {
  struct Case {
    double frequencyGhz;
    const char* error;
  };
  const Case cases[] = {
      {3.4999999999999996,
       "3.4999999999999996 GHz is outside the file's frequencies, 3.5 to 4.5 GHz"},
      {4.500000000000001,
       "4.500000000000001 GHz is outside the file's frequencies, 3.5 to 4.5 GHz"},
      {0, "0 GHz is outside the file's frequencies, 3.5 to 4.5 GHz"},
      {std::numeric_limits<double>::quiet_NaN(), "the frequency is not a number"},
  };
  for (const Case& c : cases) {
    const OrRefusal<TwoPortPoint> at = parametersAt(data_, c.frequencyGhz);
    EXPECT_TRUE(at.refused()) << c.error;
    EXPECT_EQ(testing::refusalText(at), c.error);
  }
  EXPECT_EQ(testing::refusalText(parametersAt(TwoPortData{{50, 50}, {}, {}, std::nullopt}, 1)),
            "no frequencies to interpolate between");
}

}  // namespace
}  // namespace msmatch::touchstone
