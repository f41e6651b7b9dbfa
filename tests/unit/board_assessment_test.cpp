// The board assessment of a design: every board design of a seeded sweep
// matches under the board model, with a band found to its stated accuracy;
// each warning on a case that calls for it, and none on a plain design.
#include "assessment/board_assessment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "board/board_model.h"
#include "network/band_finder.h"
#include "network/evaluator.h"
#include "network/network_check.h"
#include "request_sweep.h"
#include "scripted_console.h"
#include "serve/request_service.h"
#include "served_outcomes.h"

namespace msmatch {
namespace {

std::vector<ServedRequest> serveAll(std::string input) {
  testing::TextBytes bytes(std::move(input));
  RequestService service(bytes);
  std::vector<ServedRequest> served;
  ServedRequest one;
  while (service.serveNext(one)) served.push_back(one);
  return served;
}

// The reflection of a strip on the board at a frequency, evaluated from the
// whole model afresh: the band search's own shortcut is not used.
double reflectionOnBoard(const ServedRequest& s, double widthIn, double lengthIn, double f) {
  const DesignRequest& r = s.request;
  const board::Board board{r.dielectricConstant, r.substrateThickness, r.conductorThickness};
  const board::LineFigures line = board::boardLine(widthIn, board, f).atFrequency;
  const double theta = 2 * std::numbers::pi * lengthIn * f * std::sqrt(line.effectivePermittivity) /
                       board::lightInchGhz;
  const Impedance zin = inputImpedance({r.zbReal, r.zbImag}, {line.impedanceOhms, theta});
  return reflectionMagnitude(zin, {r.zaReal, r.zaImag});
}

constexpr std::uint64_t sweepSeed = 19;
constexpr int sweepRequests = 20000;
constexpr double bandLimit = 0.2;  // VSWR 1.5

// Every board design of the sweep: a positive strip and length whose check
// under the board model is at least 60 dB, a band that holds the design
// frequency, is inside the limit all through (sampled) and has its edges
// within 1e-6 of the design frequency.
TEST(BoardAssessment, EveryBoardDesignOfTheSweepMatchesOnTheBoard) {
  std::string lines;
  for (int i = 0; i < sweepRequests; ++i) {
    lines += sweep::requestLine(sweep::sweepRequest(sweepSeed, static_cast<std::uint64_t>(i)));
    lines += '\n';
  }
  int boardDesigns = 0;
  for (const ServedRequest& s : serveAll(lines)) {
    if (s.designed() == nullptr || !testing::boardOf(s).design) continue;
    ++boardDesigns;
    const std::string line = sweep::requestLine(s.request);
    const BoardDesignCheck& b = *testing::boardOf(s).design;
    ASSERT_GT(b.design.widthIn, 0) << line;
    ASSERT_GT(b.design.lengthIn, 0) << line;
    // Impedances so far apart that double-precision line theory sees a
    // total reflection of the program's own section as well are beyond
    // judging.
    if (!(testing::designOf(s).check.returnLossDb > 0)) continue;
    ASSERT_GE(b.check.check.returnLossDb, 60) << line;
    ASSERT_TRUE(b.check.check.band) << line;
    const MatchBandGhz& band = *b.check.check.band;
    const double f0 = s.request.freqGhz;
    ASSERT_LE(band.lowGhz, f0) << line;
    ASSERT_GE(band.highGhz, f0) << line;

    const auto reflection = [&](double f) {
      return reflectionOnBoard(s, b.design.widthIn, b.design.lengthIn, f);
    };
    const double accuracy = 1e-6 * f0;
    if (band.lowGhz > 0) {
      EXPECT_LE(reflection(band.lowGhz + accuracy), bandLimit) << line;
      EXPECT_GT(reflection(band.lowGhz - accuracy), bandLimit) << line;
    }
    if (std::isfinite(band.highGhz)) {
      EXPECT_LE(reflection(band.highGhz - accuracy), bandLimit) << line;
      EXPECT_GT(reflection(band.highGhz + accuracy), bandLimit) << line;
    }
    const double top = std::isfinite(band.highGhz) ? band.highGhz : 10 * f0;
    for (int k = 1; k < 64; ++k) {
      const double f = band.lowGhz + (top - band.lowGhz) * k / 64;
      ASSERT_LE(reflection(f), bandLimit) << line << " at " << f << " GHz";
    }
  }
  // The sweep reaches absurd boards too; most of its designs still have one.
  EXPECT_GT(boardDesigns, sweepRequests / 4);
}

// The type 1 example of the manual's board section: 50 to 100 ohms at
// 10 GHz on er 4.8, 0.025 in, with a 0.0014 in conductor.
AssessedDesign plainDesign() {
  const std::vector<ServedRequest> served = serveAll("1,50,0,100,0,10,4.8,.025,.0014\n");
  const ServedRequest& s = served.at(0);
  const DesignRequest& r = s.request;
  const DesignQuantities& q = testing::designOf(s).quantities;
  return {{r.zaReal, r.zaImag},
          {r.zbReal, r.zbImag},
          r.freqGhz,
          {r.dielectricConstant, r.substrateThickness, r.conductorThickness},
          q.lineImpedance,
          360.0 * q.wavelengthFraction,
          q.stripWidth,
          q.lineLength,
          static_cast<double>(testing::designOf(s).effectivePermittivity)};
}

struct WarningCase {
  const char* name;
  void (*change)(AssessedDesign&);
  std::vector<BoardWarning> expected;
  bool boardDesign;
  bool reportedStrip;
};

void PrintTo(const WarningCase& c, std::ostream* os) { *os << c.name; }

class BoardWarningCases : public ::testing::TestWithParam<WarningCase> {};

TEST_P(BoardWarningCases, GiveTheirWords) {
  const WarningCase& c = GetParam();
  AssessedDesign d = plainDesign();
  c.change(d);
  const BoardAssessment a = assessOnBoard(d);
  std::vector<BoardWarning> words;
  a.warnings.forEach([&words](BoardWarning w) { words.push_back(w); });
  std::vector<std::string> named;
  for (BoardWarning w : words) named.emplace_back(warningWord(w));
  std::vector<std::string> expected;
  for (BoardWarning w : c.expected) expected.emplace_back(warningWord(w));
  EXPECT_EQ(named, expected);
  EXPECT_EQ(a.design.has_value(), c.boardDesign);
  EXPECT_EQ(a.reportedStrip.has_value(), c.reportedStrip);
}

using W = BoardWarning;
INSTANTIATE_TEST_SUITE_P(
    BoardAssessment, BoardWarningCases,
    ::testing::Values(WarningCase{"a_plain_design", [](AssessedDesign&) {}, {}, true, true},
                      WarningCase{"a_line_above_the_narrowest_strip",
                                  [](AssessedDesign& d) { d.lineImpedanceOhms = 1000; },
                                  {W::lineImpedanceAboveModel},
                                  false,
                                  true},
                      WarningCase{"a_line_below_the_widest_strip",
                                  [](AssessedDesign& d) { d.lineImpedanceOhms = 0.5; },
                                  {W::lineImpedanceBelowModel},
                                  false,
                                  true},
                      WarningCase{"a_conductor_of_negative_thickness",
                                  [](AssessedDesign& d) { d.board.conductorIn = -0.001; },
                                  {W::boardOutsideModel},
                                  false,
                                  false},
                      WarningCase{"no_frequency",
                                  [](AssessedDesign& d) { d.frequencyGhz = 0; },
                                  {W::boardOutsideModel},
                                  false,
                                  false},
                      WarningCase{"a_reported_strip_of_negative_width",
                                  [](AssessedDesign& d) { d.reportedWidthIn = -0.01; },
                                  {W::reportedWidthNotPositive},
                                  true,
                                  false},
                      WarningCase{"a_conductor_thicker_than_the_strip",
                                  // Thicker than the substrate too, and than any copper.
                                  [](AssessedDesign& d) { d.board.conductorIn = 0.03; },
                                  {W::stripNarrowerThanConductor, W::likelyMillimetres,
                                   W::conductorThickerThanSubstrate},
                                  true,
                                  true},
                      WarningCase{"a_reported_strip_below_a_tenth_of_the_height",
                                  [](AssessedDesign& d) { d.reportedWidthIn = 0.002; },
                                  {W::widthRatioOutsideModel},
                                  true,
                                  true},
                      WarningCase{"a_dielectric_constant_of_20",
                                  [](AssessedDesign& d) { d.board.dielectricConstant = 20; },
                                  {W::dielectricOutsideModel},
                                  true,
                                  true},
                      WarningCase{"a_substrate_of_a_fourteenth_of_a_wavelength",
                                  [](AssessedDesign& d) { d.frequencyGhz = 35; },
                                  {W::beyondDispersionModel},
                                  true,
                                  true},
                      // W / h 9.9 at 12 GHz: its transverse resonance is at 10.5 GHz.
                      WarningCase{"a_wide_reported_strip_above_its_transverse_resonance",
                                  [](AssessedDesign& d) {
                                    d.frequencyGhz = 12;
                                    d.reportedWidthIn = 0.2475;
                                  },
                                  {W::aboveTransverseResonance},
                                  true,
                                  true},
                      // The TM surface wave couples from 74 GHz on this board; at 80 GHz
                      // the strips are past their transverse resonance as well.
                      WarningCase{"a_design_above_the_surface_wave_coupling",
                                  [](AssessedDesign& d) { d.frequencyGhz = 80; },
                                  {W::beyondDispersionModel, W::aboveTransverseResonance,
                                   W::aboveSurfaceWaveCoupling},
                                  true,
                                  true},
                      WarningCase{"a_guide_wavelength_permittivity_above_er",
                                  [](AssessedDesign& d) { d.programEffectivePermittivity = 4.9; },
                                  {W::effectivePermittivityAboveDielectric},
                                  true,
                                  true}));

// The words are fixed and distinct: scripts match on them.
// Each check goes on from its strip at the design frequency as the width
// search or the reported strip left it: its evaluations are its band's
// alone, and the assessment's those of the search, the reported strip's
// one, and both bands. The bands' own come from a search run afresh.
TEST(BoardAssessment, EvaluatesTheDesignFrequencyOnceForEachStrip) {
  const AssessedDesign d = plainDesign();
  const BoardAssessment assessment = assessOnBoard(d);
  ASSERT_TRUE(assessment.design && assessment.reportedStrip);
  int bandEvaluations = 0;
  for (const BoardStripCheck* check : {&assessment.design->check, &*assessment.reportedStrip}) {
    const network::Evaluator onBoard = network::Evaluator::onBoard(check->network, d.board);
    const network::ElementsAt atDesign = onBoard.at(d.frequencyGhz);
    const network::FoundBand band = network::findBand(onBoard, atDesign, check->check.reflection,
                                                      network::boardSectionBandSearch);
    ASSERT_TRUE(band.band && check->check.band);
    EXPECT_EQ(band.band->lowGhz, check->check.band->lowGhz);
    EXPECT_EQ(band.band->highGhz, check->check.band->highGhz);
    EXPECT_EQ(check->modelEvaluations, band.lowEdgeEvaluations + band.highEdgeEvaluations);
    bandEvaluations += check->modelEvaluations;
  }
  EXPECT_EQ(assessment.modelEvaluations,
            assessment.design->design.modelEvaluations + 1 + bandEvaluations);
}

// Without the bands (the dialogue's --board shows none) the assessment is
// the same figures at the design frequency and the same warnings, and its
// only evaluations are the search's and the reported strip's.
TEST(BoardAssessment, WithoutTheBandsTheFiguresAndWarningsAreTheSame) {
  const AssessedDesign d = plainDesign();
  const BoardAssessment full = assessOnBoard(d);
  const BoardAssessment plain = assessOnBoard(d, network::BandSought::no);
  ASSERT_TRUE(full.design && plain.design && full.reportedStrip && plain.reportedStrip);
  EXPECT_EQ(plain.design->design.widthIn, full.design->design.widthIn);
  EXPECT_EQ(plain.design->check.check.returnLossDb, full.design->check.check.returnLossDb);
  EXPECT_EQ(plain.reportedStrip->check.returnLossDb, full.reportedStrip->check.returnLossDb);
  EXPECT_FALSE(plain.design->check.check.band || plain.reportedStrip->check.band);
  const auto words = [](const BoardWarnings& warnings) {
    std::vector<std::string_view> all;
    warnings.forEach([&all](BoardWarning w) { all.push_back(warningWord(w)); });
    return all;
  };
  EXPECT_EQ(words(plain.warnings), words(full.warnings));
  EXPECT_EQ(plain.modelEvaluations, full.design->design.modelEvaluations + 1);
}

TEST(BoardAssessment, WarningWordsAreDistinctLowerCaseWords) {
  std::vector<std::string> words;
  for (int i = 0; i < boardWarningCount; ++i) {
    const std::string word(warningWord(static_cast<BoardWarning>(i)));
    ASSERT_FALSE(word.empty()) << i;
    // Digits where a figure names the limit: board_return_loss_below_20_db.
    EXPECT_EQ(word.find_first_not_of("abcdefghijklmnopqrstuvwxyz_0123456789"), std::string::npos)
        << word;
    EXPECT_NE(std::string("abcdefghijklmnopqrstuvwxyz").find(word.front()), std::string::npos)
        << word;
    for (const std::string& other : words) EXPECT_NE(word, other);
    words.push_back(word);
  }
}

}  // namespace
}  // namespace msmatch
