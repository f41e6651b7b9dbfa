// The Touchstone reader: the transistor files of the tests in every form it
// takes, the variants of the format a file may use, and a table of bad files,
// each refused with its file, line and reason.
//
// scikit-rf reads the same files to the same parameters
// (tests/touchstone/skrf_touchstone_test.py).

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <string_view>

#include "program_run.h"
#include "refusal_text.h"
#include "touchstone/interpolation.h"
#include "touchstone/touchstone_reader.h"

namespace msmatch::touchstone {
namespace {

std::string fixture(std::string_view name) {
  return std::string(MSMATCH_TOUCHSTONE_FILES) + "/" + std::string(name);
}

Complex polarDegrees(double magnitude, double degrees) {
  return std::polar(magnitude, degrees * std::numbers::pi / 180);
}

void expectNear(Complex value, Complex expected, double tolerance, const std::string& where) {
  EXPECT_NEAR(value.real(), expected.real(), tolerance) << where;
  EXPECT_NEAR(value.imag(), expected.imag(), tolerance) << where;
}

// Every form of the transistor file holds the same five points: the
// textbook FET at 4 GHz and its neighbours, in version 1 and 2.0, MA, DB and
// RI, GHz, MHz and Hz, the pairs in either order, wrapped or not, with noise
// parameters or without.
TEST(TouchstoneReader, ReadsTheTransistorInEveryForm) {
  const OrRefusal<TwoPortData> reference = readTouchstoneFile(fixture("fet_ma.s2p"));
  ASSERT_FALSE(reference.refused()) << reference.refusal();
  const std::vector<TwoPortPoint>& expected = reference.value().points;
  ASSERT_EQ(expected.size(), 5u);
  const double frequencies[] = {3.5, 3.75, 4, 4.25, 4.5};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(expected[i].frequencyGhz, frequencies[i]);
  }
  const TwoPortPoint& at4 = expected[2];
  expectNear(at4.s11, polarDegrees(0.72, -116), 1e-15, "S11");
  expectNear(at4.s21, polarDegrees(2.60, 76), 1e-15, "S21");
  expectNear(at4.s12, polarDegrees(0.03, 57), 1e-15, "S12");
  expectNear(at4.s22, polarDegrees(0.73, -54), 1e-15, "S22");

  for (const char* name :
       {"fet_db.s2p", "fet_ri.s2p", "fet_ma_v2.s2p", "fet_db_v2.s2p", "fet_ri_v2.s2p"}) {
    const OrRefusal<TwoPortData> read = readTouchstoneFile(fixture(name));
    ASSERT_FALSE(read.refused()) << read.refusal();
    EXPECT_EQ(read.value().referenceOhms[0], 50) << name;
    EXPECT_EQ(read.value().referenceOhms[1], 50) << name;
    ASSERT_EQ(read.value().points.size(), expected.size()) << name;
    for (std::size_t i = 0; i < expected.size(); ++i) {
      const TwoPortPoint& p = read.value().points[i];
      const std::string where = std::string(name) + " at " + std::to_string(p.frequencyGhz);
      EXPECT_EQ(p.frequencyGhz, expected[i].frequencyGhz) << where;
      expectNear(p.s11, expected[i].s11, 1e-14, where + " S11");
      expectNear(p.s21, expected[i].s21, 1e-14, where + " S21");
      expectNear(p.s12, expected[i].s12, 1e-14, where + " S12");
      expectNear(p.s22, expected[i].s22, 1e-14, where + " S22");
    }
  }
  const OrRefusal<TwoPortData> at75 = readTouchstoneFile(fixture("fet_ri_75.s2p"));
  ASSERT_FALSE(at75.refused()) << at75.refusal();
  EXPECT_EQ(at75.value().referenceOhms[0], 75);
  EXPECT_EQ(at75.value().referenceOhms[1], 75);
}

// What a file may do and still be read, each beside a plain file of one
// point: its references and S11 to S22 as read.
TEST(TouchstoneReader, TakesTheVariantsOfTheFormat) {
  struct Case {
    const char* what;
    std::string text;
    double frequencyGhz, reference1, reference2;
    Complex s11, s21, s12, s22;
  };
  const Complex ri11{0.1, -0.2}, ri21{3, 4}, ri12{0.01, 0.02}, ri22{-0.5, 0.25};
  const Case cases[] = {
      {"RI, version 1", "# GHz S RI R 50\n2 0.1 -0.2 3 4 0.01 0.02 -0.5 0.25\n", 2, 50, 50, ri11,
       ri21, ri12, ri22},
      {"the option line's defaults: GHz, S, MA, R 50",
       "#\n2 1 90 2 0 0.5 180 1 -90\n",
       2,
       50,
       50,
       polarDegrees(1, 90),
       {2, 0},
       polarDegrees(0.5, 180),
       polarDegrees(1, -90)},
      {"tokens in any order and case", "# r 25.5 ri s mhz\n2000 0.1 -0.2 3 4 0.01 0.02 -0.5 0.25\n",
       2, 25.5, 25.5, ri11, ri21, ri12, ri22},
      {"kHz and a plus sign", "# KHZ RI\n+2e6 +0.1 -0.2 3 4 0.01 0.02 -0.5 0.25\n", 2, 50, 50, ri11,
       ri21, ri12, ri22},
      {"DB",
       "# GHz S DB R 50\n2 -20 0 6.0205999132796239 90 0 0 20 180\n",
       2,
       50,
       50,
       {0.1, 0},
       polarDegrees(2, 90),
       {1, 0},
       polarDegrees(10, 180)},
      {"comments everywhere, blank lines, tabs, CR LF, no last line end",
       "! head\r\n\r\n  # GHz S RI R 50 ! options\r\n! between\r\n\t2 0.1 -0.2 3 4 ! half\r\n"
       "0.01 0.02\t-0.5 0.25",
       2, 50, 50, ri11, ri21, ri12, ri22},
      {"the frequency alone on the first line", "# RI\n2\n0.1 -0.2 3 4\n0.01 0.02 -0.5 0.25\n", 2,
       50, 50, ri11, ri21, ri12, ri22},
      {"a later option line is ignored",
       "# GHz RI R 50\n2 0.1 -0.2 3 4 0.01 0.02 -0.5 0.25\n# MHz MA R 75\n", 2, 50, 50, ri11, ri21,
       ri12, ri22},
      {"noise parameters skipped, the first at the same frequency",
       "# RI\n2 0.1 -0.2 3 4 0.01 0.02 -0.5 0.25\n2 1.5 0.5 90 0.3\n1 1.2 0.6 80 0.4\n", 2, 50, 50,
       ri11, ri21, ri12, ri22},
      {"version 2.0, 12_21, a resistance for each port",
       "[Version] 2.0\n# GHz S RI R 50\n[Number of Ports] 2\n[Two-Port Data Order] 12_21\n"
       "[Number of Frequencies] 1\n[Reference] 25 75\n[Network Data]\n"
       "2 0.1 -0.2 0.01 0.02 3 4 -0.5 0.25\n[End]\n",
       2, 25, 75, ri11, ri21, ri12, ri22},
      {"version 2.0, 21_12, the option line's R, noise data, text after [End]",
       "! first\n[Version] 2.0\n# GHz S RI R 60\n[Number of Ports] 2\n"
       "[Two-Port Data Order] 21_12\n[Number of Frequencies] 1\n"
       "[Number of Noise Frequencies] 1\n[Network Data]\n2 0.1 -0.2 3 4\n0.01 0.02 -0.5 0.25\n"
       "[Noise Data]\n2 1.5 0.5 90 0.3\n[End]\nanything at all\n",
       2, 60, 60, ri11, ri21, ri12, ri22},
  };
  for (const Case& c : cases) {
    const OrRefusal<TwoPortData> read = readTouchstone(c.text, "amp.s2p");
    ASSERT_FALSE(read.refused()) << c.what << ": " << read.refusal();
    ASSERT_EQ(read.value().points.size(), 1u) << c.what;
    const TwoPortPoint& p = read.value().points[0];
    EXPECT_EQ(p.frequencyGhz, c.frequencyGhz) << c.what;
    EXPECT_EQ(read.value().referenceOhms[0], c.reference1) << c.what;
    EXPECT_EQ(read.value().referenceOhms[1], c.reference2) << c.what;
    expectNear(p.s11, c.s11, 1e-15, std::string(c.what) + ": S11");
    expectNear(p.s21, c.s21, 1e-15, std::string(c.what) + ": S21");
    expectNear(p.s12, c.s12, 1e-15, std::string(c.what) + ": S12");
    expectNear(p.s22, c.s22, 1e-15, std::string(c.what) + ": S22");
  }
}

// The noise parameters begin at a line of five numbers whose frequency is
// not above the last; any other record whose frequency goes back is
// refused, and so is a line of another length among the noise parameters.
TEST(TouchstoneReader, TellsTheNoiseParametersFromAFrequencyThatGoesBack) {
  const std::string head = "# RI\n1 0 0 1 0 0 0 0 0\n2 0 0 1 0 0 0 0 0\n";
  const OrRefusal<TwoPortData> noise =
      readTouchstone(head + "1.5 1 0.5 90 0.3\n3 1 0.5 90 0.3\n", "a.s2p");
  ASSERT_FALSE(noise.refused()) << noise.refusal();
  EXPECT_EQ(noise.value().points.size(), 2u);
  EXPECT_EQ(testing::refusalText(readTouchstone(head + "1.5 0 0 1 0 0 0 0 0\n", "a.s2p")),
            "a.s2p:4: the frequency '1.5 GHz' is not above the '2 GHz' of line 3");
  EXPECT_EQ(
      testing::refusalText(readTouchstone(head + "1.5 1 0.5 90 0.3\n3 0 0 1 0 0 0 0 0\n", "a.s2p")),
      "a.s2p:5: 9 numbers on a line of the noise parameters (which begin on line 4); a "
      "noise line holds 5");
}

// The noise parameters kept: the FET's three noise frequencies from either
// version, Gamma opt in magnitude and angle even in an RI file, the
// frequency in the file's unit; none from a file without them; between two
// noise frequencies each figure on the straight line, never beyond them.
TEST(TouchstoneReader, KeepsTheNoiseParameters) {
  for (const char* name : {"fet_ma.s2p", "fet_ma_v2.s2p"}) {
    const OrRefusal<TwoPortData> read = readTouchstoneFile(fixture(name));
    ASSERT_FALSE(read.refused()) << read.refusal();
    const std::vector<NoisePoint>& noise = read.value().noise;
    ASSERT_EQ(noise.size(), 3u) << name;
    EXPECT_DOUBLE_EQ(noise[1].frequencyGhz, 4) << name;
    EXPECT_DOUBLE_EQ(noise[1].minimumNoiseFigureDb, 1.3) << name;
    expectNear(noise[1].optimumReflection, polarDegrees(0.52, 128), 1e-15, name);
    EXPECT_DOUBLE_EQ(noise[1].normalisedNoiseResistance, 0.19) << name;
  }
  const OrRefusal<TwoPortData> fet = readTouchstoneFile(fixture("fet_ma.s2p"));
  const OrRefusal<NoisePoint> between = noiseAt(fet.value(), 4.25);
  ASSERT_FALSE(between.refused()) << between.refusal();
  EXPECT_NEAR(between.value().minimumNoiseFigureDb, 1.35, 1e-15);
  EXPECT_NEAR(between.value().normalisedNoiseResistance, 0.185, 1e-15);
  expectNear(between.value().optimumReflection,
             (polarDegrees(0.52, 128) + polarDegrees(0.5, 136)) / 2.0, 1e-15, "Gamma opt");
  EXPECT_EQ(testing::refusalText(noiseAt(fet.value(), 4.6)),
            "4.6 GHz is outside the noise data's frequencies, 3.5 to 4.5 GHz");

  const OrRefusal<TwoPortData> without = readTouchstoneFile(fixture("unstable.s2p"));
  ASSERT_FALSE(without.refused()) << without.refusal();
  EXPECT_TRUE(without.value().noise.empty());
  EXPECT_EQ(testing::refusalText(noiseAt(without.value(), 1.9)), "no noise data");

  const OrRefusal<TwoPortData> mhz = readTouchstone(
      "# MHz RI\n2000 0.1 -0.2 3 4 0.01 0.02 -0.5 0.25\n1500 1.1 0.4 -90 0.3\n", "a.s2p");
  ASSERT_FALSE(mhz.refused()) << mhz.refusal();
  ASSERT_EQ(mhz.value().noise.size(), 1u);
  EXPECT_EQ(mhz.value().noise[0].frequencyGhz, 1.5);
  expectNear(mhz.value().noise[0].optimumReflection, {0, -0.4}, 1e-15, "MHz, RI");
}

// Noise lines that no amplifier could use leave the S-parameters read (as
// before noise was kept) and refuse the noise with their line.
TEST(TouchstoneReader, RefusesBadNoiseLinesWhenTheNoiseIsAskedFor) {
  const std::string v1 = "# RI\n1 0 0 1 0 0 0 0 0\n2 0 0 1 0 0 0 0 0\n";
  const std::string v2 =
      "[Version] 2.0\n# GHz S RI R 50\n[Number of Ports] 2\n[Two-Port Data Order] 12_21\n"
      "[Number of Frequencies] 1\n[Number of Noise Frequencies] 2\n[Network Data]\n"
      "1 0 0 1 0 0 0 0 0\n[Noise Data]\n";
  const struct {
    std::string text;
    std::string message;
  } cases[] = {
      {v1 + "1.5 1 0.5 90 0.3\n1.5 1 0.5 90 0.3\n",
       "a.s2p:5: the noise frequency '1.5 GHz' is not above the one of line 4"},
      {v1 + "1.5 1 1 90 0.3\n",
       "a.s2p:4: the optimum source reflection '1' of the noise frequency '1.5 GHz' is not below "
       "1"},
      {v1 + "1.5 1 0.5 90 -0.3\n",
       "a.s2p:4: the noise resistance '-0.3' of the noise frequency '1.5 GHz' is below zero"},
      {v2 + "1 1 0.5 90\n[End]\n",
       "a.s2p:10: 4 numbers on a line of the noise data; a noise line holds 5"},
      {v2 + "1 1 0.5 90 x\n[End]\n", "a.s2p:10: 'x' is not a number"},
      {v2 + "2 1 0.5 90 0.3\n1 1 0.5 90 0.3\n[End]\n",
       "a.s2p:11: the noise frequency '1 GHz' is not above the one of line 10"},
  };
  for (const auto& c : cases) {
    const OrRefusal<TwoPortData> read = readTouchstone(c.text, "a.s2p");
    ASSERT_FALSE(read.refused()) << read.refusal();
    EXPECT_TRUE(read.value().noise.empty()) << c.message;
    EXPECT_EQ(testing::refusalText(noiseAt(read.value(), 1)), c.message);
  }
}

// A file's far lines are named as they are: past what an int, and what 32
// bits, count (the text as if it followed that many lines).
TEST(TouchstoneReader, NamesLinesBeyondTheRangeOfAnInt) {
  const std::string text = "# RI\n1 0 0 1 0 0 0 0 0\n2 0 0 1 0 0 0 0 0\n1.5 0 0 1 0 0 0 0 0\n";
  struct Case {
    LineNumber linesBefore;
    std::string message;
  };
  for (const Case& c : {
           Case{2147483647,
                "a.s2p:2147483651: the frequency '1.5 GHz' is not above the '2 GHz' "
                "of line 2147483650"},
           Case{4294967294,
                "a.s2p:4294967298: the frequency '1.5 GHz' is not above the '2 GHz' "
                "of line 4294967297"},
       }) {
    EXPECT_EQ(testing::refusalText(readTouchstoneAfterLines(text, "a.s2p", c.linesBefore)),
              c.message);
  }
  const std::string unfinished = "# RI\n1 0 0 1 0 0\n";
  EXPECT_EQ(testing::refusalText(readTouchstoneAfterLines(unfinished, "a.s2p", 2147483647)),
            "a.s2p:2147483649: the record of the frequency '1 GHz', begun on line 2147483649, "
            "ends after 6 of its 9 numbers");
}

// A version 1 file says nothing of its ports, so a two-port record that
// wraps is told from one-port data by its lines: it goes on in whole pairs,
// and every record wraps as the first one does.
TEST(TouchstoneReader, TellsAWrappedRecordFromOnePortData) {
  const std::string onePort =
      "# GHz S RI R 50\n1 0.5 0.1\n2 0.4 0.2\n3 0.3 0.3\n4 0.2 0.4\n5 0.1 0.5\n6 0 0.6\n";
  for (const char* name : {"d.txt", "d.ts", "d.s2p", "/dev/stdin"}) {
    const OrRefusal<TwoPortData> read = readTouchstone(onePort, name);
    EXPECT_TRUE(read.refused()) << name;
    EXPECT_EQ(testing::refusalText(read),
              std::string(name) +
                  ":3: 3 numbers continue the record begun on line 2, not whole pairs "
                  "(one-port data? a two-port record holds 9 numbers)");
  }

  const std::string head = "# GHz S RI R 50\n";
  const std::string wrapped = head + "1 0 0 1 0\n0 0 0 0\n2 0 0 1 0\n0 0 0 0\n";
  struct Case {
    const char* what;
    std::string text;
    std::string message;  // empty: read, with two points
  };
  const Case cases[] = {
      {"every record 5 + 4, then the noise parameters",
       wrapped + "1.5 1 0.5 90 0.3\n3 1 .5 90 .3\n", ""},
      {"every record 3 + 2 + 2 + 2", head + "1 0 0\n1 0\n0 0\n0 0\n2 0 0\n1 0\n0 0\n0 0\n", ""},
      {"one number to a line", head + "2\n0.1\n-0.2\n3\n4\n0.01\n0.02\n-0.5\n0.25\n",
       "a.s2p:3: 1 number continues the record begun on line 2, not whole pairs (one-port data? a "
       "two-port record holds 9 numbers)"},
      {"5 + 4, then 9 on one line", wrapped + "3 0 0 1 0 0 0 0 0\n",
       "a.s2p:6: the record begun on line 6 has lines of 9 numbers, the first record (line 2) of 5 "
       "+ 4: every record wraps alike (one-port data? a two-port record holds 9 numbers)"},
      {"9 on one line, then 5 + 4", head + "1 0 0 1 0 0 0 0 0\n2 0 0 1 0\n0 0 0 0\n",
       "a.s2p:4: the record begun on line 3 has lines of 5 + 4 numbers, the first record (line 2) "
       "of 9: every record wraps alike (one-port data? a two-port record holds 9 numbers)"},
      {"5 + 4, then 5 + 2 + 2", wrapped + "3 0 0 1 0\n0 0\n0 0\n",
       "a.s2p:7: the record begun on line 6 has lines of 5 + 2 numbers, the first record (line 2) "
       "of 5 + 4: every record wraps alike (one-port data? a two-port record holds 9 numbers)"},
  };
  for (const Case& c : cases) {
    const OrRefusal<TwoPortData> read = readTouchstone(c.text, "a.s2p");
    EXPECT_EQ(testing::refusalText(read), c.message) << c.what;
    if (c.message.empty()) {
      ASSERT_FALSE(read.refused()) << c.what;
      EXPECT_EQ(read.value().points.size(), 2u) << c.what;
      EXPECT_EQ(read.value().points[1].frequencyGhz, 2) << c.what;
      EXPECT_EQ(read.value().points[1].s21, Complex(1, 0)) << c.what;
    }
  }

  // A version 2.0 file names its ports: its records may wrap as they will.
  const OrRefusal<TwoPortData> v2 = readTouchstone(
      "[Version] 2.0\n# GHz S RI R 50\n[Number of Ports] 2\n[Two-Port Data Order] 21_12\n"
      "[Number of Frequencies] 2\n[Network Data]\n1 0 0\n1 0 0\n0 0 0\n2 0 0 1 0 0 0 0 0\n[End]\n",
      "a.s2p");
  ASSERT_FALSE(v2.refused()) << v2.refusal();
  EXPECT_EQ(v2.value().points.size(), 2u);
}

// A file's line ends and a leading byte-order mark do not change what it
// holds: each form reads to the same points, and a refusal names the same
// line.
TEST(TouchstoneReader, ReadsEveryLineEndAndAByteOrderMark) {
  const std::string lf = testing::readFile(fixture("fet_db.s2p"));
  const OrRefusal<TwoPortData> expected = readTouchstone(lf, "fet.s2p");
  ASSERT_FALSE(expected.refused()) << expected.refusal();
  // Each line end in turn one of the ends given.
  const auto ended = [&](std::vector<std::string_view> ends) {
    std::string text;
    std::size_t next = 0;
    for (const char c : lf)
      text += c == '\n' ? std::string(ends[next++ % ends.size()]) : std::string(1, c);
    return text;
  };
  const std::string bom = "\xef\xbb\xbf";
  const std::pair<const char*, std::string> forms[] = {
      {"CR", ended({"\r"})},
      {"CR LF", ended({"\r\n"})},
      {"a byte-order mark", bom + lf},
      {"both", bom + ended({"\r"})},
      {"LF, CR and CR LF in turn", ended({"\n", "\r", "\r\n"})},
  };
  for (const auto& [what, text] : forms) {
    const OrRefusal<TwoPortData> read = readTouchstone(text, "fet.s2p");
    ASSERT_FALSE(read.refused()) << what << ": " << read.refusal();
    const std::vector<TwoPortPoint>& points = read.value().points;
    ASSERT_EQ(points.size(), expected.value().points.size()) << what;
    for (std::size_t i = 0; i < points.size(); ++i) {
      EXPECT_EQ(points[i].frequencyGhz, expected.value().points[i].frequencyGhz) << what;
      EXPECT_EQ(points[i].s21, expected.value().points[i].s21) << what;
      EXPECT_EQ(points[i].s12, expected.value().points[i].s12) << what;
    }
  }
  EXPECT_EQ(
      testing::refusalText(readTouchstone(bom + "# GHz S RI R 50\r\r2 0 0 1 0 0 0 0 x\r", "a.s2p")),
      "a.s2p:3: 'x' is not a number");
  EXPECT_EQ(
      testing::refusalText(readTouchstone(std::string_view("\xff\xfe#\0 \0G\0", 8), "a.s2p")),
      "a.s2p:1: a UTF-16 file, as its byte-order mark says: only ASCII or UTF-8 text is read");
}

TEST(TouchstoneReader, RefusesABadFileWithItsLineAndReason) {
  const std::string v2 =
      "[Version] 2.0\n# GHz S RI R 50\n[Number of Ports] 2\n[Two-Port Data Order] 12_21\n";
  const std::string record = "1 0.1 -0.2 3 4 0.01 0.02 -0.5 0.25\n";
  struct Case {
    std::string text;
    std::string fileName;
    std::string message;
  };
  const Case cases[] = {
      // Version 1.
      {"! no options\n" + record, "amp.s2p",
       "amp.s2p:2: no option line (# <unit> S <MA|DB|RI> R <ohms>) before the network data"},
      {"# GHz S RI R 50\n1 0.1 -0.2 3 4 0.01 0.02 -0.5 0.25 7\n", "amp.s2p",
       "amp.s2p:2: 10 numbers on the line; a two-port record holds 9: the frequency, then S11, "
       "S21, S12 and S22 as pairs"},
      {"# GHz S RI R 50\n1 0.1 -0.2 3 4 0.01 0.02 -0.5\n2 0.1 -0.2 3 4 0.01 0.02 -0.5 0.25\n",
       "amp.s2p",
       "amp.s2p:3: the record begun on line 2 runs to 17 numbers; a two-port record holds 9: the "
       "frequency, then S11, S21, S12 and S22 as pairs"},
      {"# MHz S RI R 50\n2000 0 0 1 0 0 0 0 0\n1999 0 0 1 0 0 0 0 0\n", "amp.s2p",
       "amp.s2p:3: the frequency '1999 MHz' is not above the '2000 MHz' of line 2"},
      {"# GHz S RI R 50\n2 0 0 1 0 0 0 0 0\n2.0 0 0 1 0 0 0 0 0\n", "amp.s2p",
       "amp.s2p:3: the frequency '2.0 GHz' is not above the '2 GHz' of line 2"},
      {"# GHz S MX R 50\n" + record, "amp.s2p",
       "amp.s2p:1: 'MX' in the option line is none of a frequency unit (Hz, kHz, MHz, GHz), the "
       "parameter S, a data format (MA, DB, RI) and R <ohms>"},
      {"# GHz S RI R 50\n" + record + "2 0.1 -0.2 3 4 0.01", "amp.s2p",
       "amp.s2p:3: the record of the frequency '2 GHz', begun on line 3, ends after 6 of its 9 "
       "numbers"},
      {"# GHz S RI R 50\n2 0.1 -0.2 3 4\n0.01 0.02 ! cut short\n\n! the end\n", "amp.s2p",
       "amp.s2p:3: the record of the frequency '2 GHz', begun on line 2, ends after 7 of its 9 "
       "numbers"},
      {"! four ports\n# GHz S RI R 50\n" + record, "amp.s4p",
       "amp.s4p:2: a 4-port file: only two-port data is read"},
      {"# GHz S RI R 50\n1 0.1 -0.2\n", "AMP.S1P",
       "AMP.S1P:1: a 1-port file: only two-port data is read"},
      {"# GHz S RI R 50\n1 0.1 -0.2 3 4 0.01 0.02 -0.5 0.25x\n", "amp.s2p",
       "amp.s2p:2: '0.25x' is not a number"},
      {"# GHz S RI R 50\n1 0.1 -0.2 3 4 0.01 0.02 -0.5 inf\n", "amp.s2p",
       "amp.s2p:2: 'inf' is not a number"},
      {"# GHz S RI R 50\n1 0.1 -0.2 3 4 0.01 0.02 -0.5 1e999\n", "amp.s2p",
       "amp.s2p:2: '1e999' is not a number"},
      {"# GHz S RI R 50\n1 0,1 -0.2 3 4 0.01 0.02 -0.5 0.25\n", "amp.s2p",
       "amp.s2p:2: '0,1' is not a number"},
      {"# GHz S RI R 50\n1 \x01\xff 3 4 0.01 0.02 -0.5 0.25\n", "amp.s2p",
       "amp.s2p:2: '\\x01\\xff' is not a number"},
      {"# GHz S RI R 50\n-1 0.1 -0.2 3 4 0.01 0.02 -0.5 0.25\n", "amp.s2p",
       "amp.s2p:2: the frequency '-1 GHz' is below zero"},
      {"# GHz S DB R 50\n1 7000 0 0 0 0 0 0 0\n", "amp.s2p",
       "amp.s2p:2: the parameters of the frequency '1 GHz' are beyond the range of a double"},
      {"# GHz Z RI R 50\n" + record, "amp.s2p",
       "amp.s2p:1: Z-parameters in the option line: only S-parameters are read"},
      {"# GHz S RI R 0\n" + record, "amp.s2p",
       "amp.s2p:1: the reference resistance '0' is not above zero"},
      {"# GHz S RI R -50\n" + record, "amp.s2p",
       "amp.s2p:1: the reference resistance '-50' is not above zero"},
      {"# GHz S RI R fifty\n" + record, "amp.s2p",
       "amp.s2p:1: the reference resistance 'fifty' is not a number"},
      {"# GHz S RI R\n" + record, "amp.s2p",
       "amp.s2p:1: R without its resistance in the option line"},
      {"# GHz S RI MA R 50\n" + record, "amp.s2p",
       "amp.s2p:1: two data formats in the option line"},
      {"# GHz MHz\n" + record, "amp.s2p", "amp.s2p:1: two frequency units in the option line"},
      {"# GHz S RI R 50\n" + record + "0.5 1 0.5 90\n", "amp.s2p",
       "amp.s2p:3: the frequency '0.5 GHz' is not above the '1 GHz' of line 2"},
      {"# GHz S RI R 50\n" + record + "1 1 0.5 90 0.3\n1 1 0.5 90\n", "amp.s2p",
       "amp.s2p:4: 4 numbers on a line of the noise parameters (which begin on line 3); a noise "
       "line holds 5"},
      {"# GHz S RI R 50\n[Number of Ports] 2\n", "amp.s2p",
       "amp.s2p:2: [Number of Ports] in a version 1 file (a version 2.0 file opens with [Version] "
       "2.0)"},
      {"! nothing but comments\n\n", "amp.s2p", "amp.s2p:2: no network data"},
      {"", "empty.s2p", "empty.s2p:1: no network data"},
      // Version 2.0.
      {"[Version] 2.0\n# GHz S RI R 50\n[Number of Ports] 4\n", "amp.ts",
       "amp.ts:3: a 4-port file: only two-port data is read"},
      {v2 + "[Number of Frequencies] 2\n[Network Data]\n" + record + "[End]\n", "amp.s2p",
       "amp.s2p:8: [Number of Frequencies] (line 5) gives 2, the network data holds 1"},
      {v2 + "[Number of Frequencies] 1\n[Network Data]\n" + record + "2 0 0 1 0 0 0 0 0\n",
       "amp.s2p",
       "amp.s2p:8: more network data than the 1 frequencies of [Number of Frequencies] (line 5)"},
      {v2 + "[Number of Frequencies] 1\n[Network Data]\n1 0.1 -0.2\n[End]\n", "amp.s2p",
       "amp.s2p:7: the record of the frequency '1 GHz', begun on line 7, ends after 3 of its 9 "
       "numbers"},
      {v2 + "[Number of Frequencies] 1\n[Network Data]\n" + record, "amp.s2p",
       "amp.s2p:7: no [End] after the network data"},
      {v2 + "[Number of Frequencies] 1\n" + record, "amp.s2p",
       "amp.s2p:6: data before [Network Data]"},
      {v2 + "[Number of Frequencies] 1\n", "amp.s2p", "amp.s2p:5: no [Network Data]"},
      {v2 + "[Number of Frequencies] 1\n[Mixed-Mode Order] D1,2\n", "amp.s2p",
       "amp.s2p:6: unknown keyword '[Mixed-Mode Order]'"},
      {v2 + "[Number of Frequencies] 1\n[Matrix Format] Lower\n", "amp.s2p",
       "amp.s2p:6: [Matrix Format] 'Lower': only Full is read for two-port data"},
      {v2 + "[Number of Frequencies\n", "amp.s2p", "amp.s2p:5: a keyword without its closing ']'"},
      {v2 + "[Number of Frequencies] 0\n", "amp.s2p",
       "amp.s2p:5: [Number of Frequencies] '0' is not a whole number above zero"},
      {v2 + "[Number of Frequencies] 1 2\n", "amp.s2p",
       "amp.s2p:5: [Number of Frequencies] takes one value"},
      {v2 + "[Number of Frequencies] 1\n[Reference] 50\n[Network Data]\n", "amp.s2p",
       "amp.s2p:6: [Reference] gives 1 of the 2 port resistances"},
      {v2 + "[Reference] 50 0\n", "amp.s2p",
       "amp.s2p:5: the reference resistance '0' is not above zero"},
      {v2 + "[Reference] 50 50 50\n", "amp.s2p",
       "amp.s2p:5: [Reference] gives more than one resistance for each of the 2 ports"},
      {"[Version] 1.1\n", "amp.s2p",
       "amp.s2p:1: [Version] '1.1': version 2.0 is read, or version 1, which has no [Version]"},
      {"# GHz S RI R 50\n[Version] 2.0\n", "amp.s2p",
       "amp.s2p:2: [Version] after the first line: it opens a version 2.0 file"},
      {"[Version] 2.0\n# GHz S RI R 50\n[Number of Ports] 2\n[Number of Frequencies] 1\n"
       "[Network Data]\n",
       "amp.s2p", "amp.s2p:5: no [Two-Port Data Order] before [Network Data]"},
      {"[Version] 2.0\n# GHz S RI R 50\n[Number of Ports] 2\n[Two-Port Data Order] 12-21\n",
       "amp.s2p", "amp.s2p:4: [Two-Port Data Order] '12-21': 12_21 or 21_12"},
      {"[Version] 2.0\n[Number of Ports] 2\n[Two-Port Data Order] 12_21\n"
       "[Number of Frequencies] 1\n[Network Data]\n",
       "amp.s2p",
       "amp.s2p:5: no option line (# <unit> S <MA|DB|RI> R <ohms>) before [Network Data]"},
      {"[Version] 2.0\n# GHz S RI R 50\n[Two-Port Data Order] 12_21\n"
       "[Number of Frequencies] 1\n[Network Data]\n",
       "amp.s2p", "amp.s2p:5: no [Number of Ports] before [Network Data]"},
      {v2 + "[Number of Ports] 2\n", "amp.s2p", "amp.s2p:5: a second [Number of Ports]"},
      {v2 + "[Begin Information]\n[Network Data]\n", "amp.s2p",
       "amp.s2p:6: no [End Information] for the [Begin Information] of line 5"},
      {v2 + "[End]\n", "amp.s2p", "amp.s2p:5: [End] before [Network Data]"},
      {v2 + "[Number of Frequencies] 1\n[Network Data]\n" + record + "[Reference] 50 50\n",
       "amp.s2p", "amp.s2p:8: [Reference] inside the network data"},
      {v2 + "[Number of Frequencies] 1\n[Network Data]\n" + record + "[Noise Data]\n1 1 1 1 1\n",
       "amp.s2p", "amp.s2p:9: no [End] after the noise data"},
  };
  for (const Case& c : cases) {
    const OrRefusal<TwoPortData> read = readTouchstone(c.text, c.fileName);
    EXPECT_TRUE(read.refused()) << c.message;
    EXPECT_EQ(testing::refusalText(read), c.message);
  }
}

TEST(TouchstoneReader, RefusesAFileThatCannotBeRead) {
  const std::string missing = fixture("no such file.s2p");
  const OrRefusal<TwoPortData> read = readTouchstoneFile(missing);
  EXPECT_TRUE(read.refused());
  EXPECT_EQ(testing::refusalText(read), missing + ": cannot be read: No such file or directory");
  const OrRefusal<TwoPortData> directory = readTouchstoneFile(MSMATCH_TOUCHSTONE_FILES);
  EXPECT_TRUE(directory.refused());
  EXPECT_EQ(testing::refusalText(directory),
            std::string(MSMATCH_TOUCHSTONE_FILES) + ": cannot be read: Is a directory");
}

// A token far too long for a message is cut short.
TEST(TouchstoneReader, QuotesALongTokenShort) {
  const std::string token(5000, '7');
  const OrRefusal<TwoPortData> read = readTouchstone("# RI\n1 " + token + "x\n", "amp.s2p");
  EXPECT_EQ(testing::refusalText(read),
            "amp.s2p:2: '" + std::string(40, '7') + "...' is not a number");
}

}  // namespace
}  // namespace msmatch::touchstone
