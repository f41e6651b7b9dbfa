// Request lines served without printing: every outcome and cause the design
// can reach, faults that end only their own line, values beyond the Real
// range, the lines read as from a pipe, and the check of designed sections.
#include "serve/request_service.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "scripted_console.h"
#include "served_outcomes.h"
#include "stub/single_stub.h"

namespace msmatch {
namespace {

using testing::TextBytes;

std::vector<ServedRequest> serveAll(std::string input, ServiceOptions options = {}) {
  TextBytes bytes(std::move(input));
  RequestService service(bytes, options);
  std::vector<ServedRequest> served;
  ServedRequest one;
  while (service.serveNext(one)) served.push_back(one);
  return served;
}

ServedRequest serveLine(const std::string& line, ServiceOptions options = {}) {
  const std::vector<ServedRequest> served = serveAll(line + "\n", options);
  EXPECT_EQ(served.size(), 1u);
  return served.empty() ? ServedRequest{} : served[0];
}

struct OutcomeCase {
  const char* name;
  const char* line;
  std::string_view outcome;  // its word
  DesignOutcome cause = DesignOutcome::matched;
  Rejection rejection = Rejection::networkTypeOutOfRange;
  ProgramStop fault{FaultCode::none, 0};
  NetworkKind network = NetworkKind::input;
};

void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.name; }

class ServedOutcomes : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(ServedOutcomes, AreTheDialoguesWithTheirCause) {
  const OutcomeCase& c = GetParam();
  const ServedRequest served = serveLine(c.line);
  ASSERT_EQ(outcomeWord(served.outcome), c.outcome);
  std::visit(EachOutcome{
                 [&](const Designed& design) {
                   EXPECT_EQ(design.network, c.network);
                   EXPECT_GT(design.searchPasses, 0);
                 },
                 [&](const NoMatch& noMatch) { EXPECT_EQ(noMatch.cause, c.cause); },
                 [&](const Rejected& rejected) { EXPECT_EQ(rejected.reason, c.rejection); },
                 [&](const Faulted& faulted) {
                   EXPECT_EQ(faulted.stop.code, c.fault.code);
                   EXPECT_EQ(faulted.stop.location, c.fault.location);
                 },
                 [&](const Skipped&) { EXPECT_TRUE(served.reading.holdsNoRequest()); },
             },
             served.outcome);
  EXPECT_EQ(pendingFault(), FaultCode::none);
}

constexpr std::string_view design = "design";
constexpr std::string_view noMatch = "no_match";
constexpr std::string_view rejected = "rejected";
constexpr std::string_view fault = "fault";
constexpr std::string_view skipped = "skipped";

INSTANTIATE_TEST_SUITE_P(
    Lines, ServedOutcomes,
    ::testing::Values(OutcomeCase{"InputNetwork", "1,50,0,10,15,4,2.55,.031,.0014", design},
                      OutcomeCase{"OutputNetwork",
                                  "2,50,0,100,90,4,2.55,.031,.0014",
                                  design,
                                  {},
                                  {},
                                  {},
                                  NetworkKind::output},
                      OutcomeCase{"InterstageNetwork",
                                  "3,50,50,10,10,4,2.55,.031,.0014",
                                  design,
                                  {},
                                  {},
                                  {},
                                  NetworkKind::interstage},
                      // The heading's rule, not the echo's: 2.5 is designed as an input network.
                      OutcomeCase{"NonWholeType", "2.5,50,0,10,15,4,2.55,.031,.0014", design},
                      OutcomeCase{"QuarterWave",
                                  "2,200,0,100,0,4,2.55,.031,.0014",
                                  design,
                                  {},
                                  {},
                                  {},
                                  NetworkKind::output},
                      OutcomeCase{"TypeBelowOne", "0.5", rejected},
                      OutcomeCase{"TypeAboveThree", "3.5,50,0,10,15,4,2.55,.031,.0014", rejected},
                      // Lines that hold no request are not designed; words are.
                      OutcomeCase{"EmptyLine", "", skipped},
                      OutcomeCase{"BlankLine", " \t ", skipped},
                      OutcomeCase{"CommentLine", "  # 1,50,0,10,15,4,2.55,.031,.0014", skipped},
                      OutcomeCase{"Words", "hello world", rejected},
                      OutcomeCase{"CommentAfterTheType", "4 # four", rejected},
                      OutcomeCase{"ReactiveSource",
                                  "1,50,.001,10,15,4,2.55,.031,.0014",
                                  rejected,
                                  {},
                                  Rejection::reactiveSource},
                      OutcomeCase{"EqualResistances", "2,50,0,50,10,4,2.55,.031,.0014", noMatch,
                                  DesignOutcome::equalResistances},
                      OutcomeCase{"NoRealLineImpedance", "1,50,0,20,-30,4,2.55,.031,.0014", noMatch,
                                  DesignOutcome::noRealLineImpedance},
                      OutcomeCase{"ZeroFrequency", "1,50,0,10,15,0,2.55,.031,.0014", noMatch,
                                  DesignOutcome::zeroFrequency},
                      OutcomeCase{"ZeroDielectric", "1,50,0,10,15,4,0,.031,.0014", noMatch,
                                  DesignOutcome::dielectricNotPositive},
                      OutcomeCase{"NegativeSubstrate", "1,50,0,10,15,4,2.55,-.031,.0014", noMatch,
                                  DesignOutcome::substrateNotPositive},
                      OutcomeCase{"ZeroConductor", "1,50,0,10,15,4,2.55,.031,0", noMatch,
                                  DesignOutcome::conductorNotPositive},
                      OutcomeCase{"LineAboveNarrowestStrip", "2,200,0,100,1,4,10,.031,.0014",
                                  noMatch, DesignOutcome::noStripNarrowEnough},
                      OutcomeCase{"ConductorTooThick", "2,50,0,100,90,4,2.55,.031,.2", noMatch,
                                  DesignOutcome::noStripNarrowEnough},
                      OutcomeCase{"LineBelowWidestStrip", "2,0.02,0,0.03,0,4,2.55,.031,.0014",
                                  noMatch, DesignOutcome::noStripWideEnough},
                      OutcomeCase{"WidthBelowZero", "2,200,0,100,0,4,2.55,.031,.03", noMatch,
                                  DesignOutcome::negativeWidth},
                      OutcomeCase{"ValueBeyondReal",
                                  "2,1E39,0,100,0,4,10,.031,.0014",
                                  fault,
                                  {},
                                  {},
                                  {FaultCode::overflow, 100}},
                      OutcomeCase{"LineImpedanceSquareBeyondReal",
                                  "2,1E20,1E20,1E-20,1E20,4,2.55,.031,.0014",
                                  fault,
                                  {},
                                  {},
                                  {FaultCode::overflow, 1017}},
                      OutcomeCase{"WavelengthBeyondReal",
                                  "1,50,0,10,15,1E-38,2.55,.031,.0014",
                                  fault,
                                  {},
                                  {},
                                  {FaultCode::overflow, 1560}},
                      OutcomeCase{"GuideFactorOfADielectricBelowOne",
                                  "1,50,0,10,15,4,.01,.031,.0014",
                                  fault,
                                  {},
                                  {},
                                  {FaultCode::invalidOperation, 2299}}),
    [](const ::testing::TestParamInfo<OutcomeCase>& test) { return std::string(test.param.name); });

TEST(RequestService, AValueBeyondTheRealRangeIsNotStoredAndTheOthersAre) {
  const ServedRequest served = serveLine("2,1E39,0,100,-1E40,4,10,.031,.0014");
  ASSERT_EQ(outcomeWord(served.outcome), "fault");
  EXPECT_TRUE(std::isnan(served.request.zaReal));
  EXPECT_TRUE(std::isnan(served.request.zbImag));
  EXPECT_EQ(served.request.networkType, 2);
  EXPECT_EQ(served.request.zaImag, 0);
  EXPECT_EQ(served.request.zbReal, 100);
  EXPECT_EQ(served.request.conductorThickness, 0.0014f);
}

// Faults between good lines: each good line's design is the one it gets
// alone, and a fault leaves nothing pending for the next.
TEST(RequestService, AFaultEndsOnlyItsOwnLine) {
  const std::string good = "1,50,0,10,15,4,2.55,.031,.0014";
  const ServedRequest alone = serveLine(good);
  const std::vector<ServedRequest> served =
      serveAll("1E39\n" + good + "\n1,50,0,10,15,4,.01,.031,.0014\n" + good + "\n");
  ASSERT_EQ(served.size(), 4u);
  EXPECT_EQ(outcomeWord(served[0].outcome), "fault");
  EXPECT_EQ(outcomeWord(served[2].outcome), "fault");
  for (const int i : {1, 3}) {
    ASSERT_EQ(outcomeWord(served[i].outcome), "design") << i;
    EXPECT_EQ(testing::designOf(served[i]).quantities.stripWidth,
              testing::designOf(alone).quantities.stripWidth);
    EXPECT_EQ(testing::designOf(served[i]).quantities.lineLength,
              testing::designOf(alone).quantities.lineLength);
    EXPECT_EQ(testing::designOf(served[i]).searchPasses, testing::designOf(alone).searchPasses);
    EXPECT_EQ(testing::designOf(served[i]).check.reflection,
              testing::designOf(alone).check.reflection);
  }
}

TEST(RequestService, ReadsLinesAsTheDialogueDoesFromAPipe) {
  // CR LF, CR and LF line ends; Backspace (8) and Esc (27) edit the line;
  // the last line has no line end; the 256th character of a line is dropped.
  const std::string longLine = "2" + std::string(254, ' ') + "5";
  const std::vector<ServedRequest> served = serveAll(
      "1,50,0,10,15,4,2.55,.031,.0014\r\n\r4\b2,50,0,50,10\n7,7\x1b"
      "0.5\n" +
      longLine + "\n1");
  ASSERT_EQ(served.size(), 6u);
  for (std::size_t i = 0; i < served.size(); ++i) EXPECT_EQ(served[i].lineNumber, i + 1);
  EXPECT_EQ(outcomeWord(served[0].outcome), "design");
  EXPECT_EQ(outcomeWord(served[1].outcome), "skipped");  // the empty line
  EXPECT_EQ(served[2].request.networkType, 2);
  EXPECT_EQ(testing::noMatchOf(served[2]).cause, DesignOutcome::equalResistances);
  EXPECT_EQ(served[3].request.networkType, 0.5f);
  EXPECT_EQ(served[4].request.zaReal, 0);  // not 5
  EXPECT_EQ(testing::noMatchOf(served[4]).cause, DesignOutcome::equalResistances);
  EXPECT_EQ(served[5].request.networkType, 1);
}

// The check of the designed sections of the three network types: the strip a
// hair off the line impedance, the reported length the design's electrical
// length, and a return loss above 40 dB.
TEST(DesignCheck, TheExamplesOfEveryNetworkTypeMatchAtTheDesignFrequency) {
  for (const char* line : {"1,50,0,10,15,4,2.55,.031,.0014", "2,50,0,10,-15,4,2.55,.031,.0014",
                           "2,50,0,100,90,4,2.55,.031,.0014", "3,50,50,10,10,4,2.55,.031,.0014"}) {
    const ServedRequest served = serveLine(line);
    ASSERT_EQ(outcomeWord(served.outcome), "design") << line;
    const MatchCheck& check = testing::designOf(served).check;
    EXPECT_NEAR(check.stripImpedanceOhms / testing::designOf(served).quantities.lineImpedance, 1,
                1e-4)
        << line;
    EXPECT_NEAR(check.electricalLengthDeg,
                360 * testing::designOf(served).quantities.wavelengthFraction, 0.01)
        << line;
    EXPECT_GT(check.returnLossDb, 40) << line;
    EXPECT_LT(check.standingWaveRatio, 1.02) << line;
    ASSERT_TRUE(check.band.has_value()) << line;
    EXPECT_LT(check.band->lowGhz, 4) << line;
    EXPECT_GT(check.band->highGhz, 4) << line;
    EXPECT_NEAR(check.band->fractional, (check.band->highGhz - check.band->lowGhz) / 4, 1e-12);
  }
}

// Pozar, Microwave Engineering: the quarter-wave transformer's band for a
// reflection of at most Gm.
double quarterWaveFractionalBandwidth(double z0, double zl, double gm) {
  return 2 -
         4 / std::numbers::pi *
             std::acos(gm / std::sqrt(1 - gm * gm) * 2 * std::sqrt(z0 * zl) / std::abs(zl - z0));
}

TEST(DesignCheck, TheDesignedQuarterWaveHasTheTransformersBandToOnePercent) {
  const struct {
    double load, transistor;
  } pairs[] = {{200, 100}, {50, 100}, {100, 50}, {50, 10}, {25, 100}};
  for (const auto& pair : pairs) {
    const std::string line = "2," + std::to_string(pair.load) + ",0," +
                             std::to_string(pair.transistor) + ",0,4,2.55,.031,.0014";
    const ServedRequest served = serveLine(line);
    ASSERT_EQ(outcomeWord(served.outcome), "design") << line;
    ASSERT_TRUE(testing::designOf(served).check.band.has_value()) << line;
    EXPECT_NEAR(testing::designOf(served).check.band->fractional /
                    quarterWaveFractionalBandwidth(pair.load, pair.transistor, 0.2),
                1, 0.01)
        << line;
  }
}

// A line that no section matches carries the single-stub network of its
// stored Za and Zb, each solution laid out on its board at its frequency:
// the textbook FET's input and output at 4 GHz, whose networks return at
// least 40 dB under the board model.
TEST(ServedStub, ANoMatchCarriesTheStubNetworkOfItsPairOnItsBoard) {
  for (const char* line :
       {"1,50,0,4.413,-26.755,4,2.55,.031,.0014", "2,50,0,12.630,-83.426,4,2.55,.031,.0014"}) {
    const ServedRequest served = serveLine(line);
    ASSERT_EQ(outcomeWord(served.outcome), "no_match") << line;
    const StubAssessment& stub = testing::noMatchOf(served).stub;
    const stub::SingleStubDesign alone =
        stub::designSingleStub({{served.request.zaReal, served.request.zaImag},
                                {served.request.zbReal, served.request.zbImag},
                                {},
                                {}});
    ASSERT_EQ(stub.design.verdict, stub::StubVerdict::designed) << line;
    EXPECT_EQ(stub.design.lineImpedanceOhms, 50);
    ASSERT_EQ(stub.design.solutions.size(), alone.solutions.size());
    EXPECT_EQ(stub.design.recommended, alone.recommended);
    ASSERT_EQ(stub.solutionsOnBoard.size(), stub.design.solutions.size());
    for (std::size_t i = 0; i < alone.solutions.size(); ++i) {
      EXPECT_EQ(stub.design.solutions[i].positionWavelengths,
                alone.solutions[i].positionWavelengths);
      EXPECT_EQ(stub.design.solutions[i].stubWavelengths, alone.solutions[i].stubWavelengths);
      const stub::StubOnBoard& laid = stub.solutionsOnBoard[i];
      ASSERT_TRUE(laid.check.has_value()) << line << " " << i;
      EXPECT_EQ(laid.network->board.dielectricConstant, 2.55f);
      EXPECT_GE(laid.check->returnLossDb, 40) << line << " " << i;
    }
  }
  // A design carries none.
  EXPECT_EQ(serveLine("1,50,0,10,15,4,2.55,.031,.0014").noMatch(), nullptr);
}

// The service's stub impedance is the line's and the stub's; one that cannot
// reach the pair leaves the network undesigned, where the default rule would
// have chosen another line impedance. A cause below the heading still has
// its network, with no strips on a board the model does not take.
TEST(ServedStub, TheServicesStubImpedanceIsKeptReachedOrNot) {
  // conj(Za) = 1 - j100 from 50 ohm: 50 ohm does not reach.
  const char* beyondFifty = "3,1,100,50,0,4,2.55,.031,.0014";
  const ServedRequest chosen = serveLine(beyondFifty);
  ASSERT_EQ(outcomeWord(chosen.outcome), "no_match");
  EXPECT_EQ(testing::noMatchOf(chosen).stub.design.verdict, stub::StubVerdict::designed);
  EXPECT_TRUE(testing::noMatchOf(chosen).stub.design.lineImpedanceChosen);
  const ServedRequest set = serveLine(beyondFifty, {.stubImpedanceOhms = 50});
  EXPECT_EQ(testing::noMatchOf(set).stub.design.verdict, stub::StubVerdict::outOfReach);
  EXPECT_TRUE(testing::noMatchOf(set).stub.solutionsOnBoard.empty());

  const ServedRequest seventyFive =
      serveLine("1,50,0,4.413,-26.755,4,2.55,.031,.0014", {.stubImpedanceOhms = 75});
  EXPECT_EQ(testing::noMatchOf(seventyFive).stub.design.lineImpedanceOhms, 75);
  EXPECT_EQ(testing::noMatchOf(seventyFive).stub.design.stubImpedanceOhms, 75);
  EXPECT_NEAR(testing::noMatchOf(seventyFive).stub.solutionsOnBoard[0].line.line.impedanceOhms, 75,
              1e-6);

  const ServedRequest zeroFrequency = serveLine("1,50,0,10,15,0,2.55,.031,.0014");
  ASSERT_EQ(testing::noMatchOf(zeroFrequency).cause, DesignOutcome::zeroFrequency);
  ASSERT_EQ(testing::noMatchOf(zeroFrequency).stub.design.verdict, stub::StubVerdict::designed);
  for (const stub::StubOnBoard& laid : testing::noMatchOf(zeroFrequency).stub.solutionsOnBoard) {
    EXPECT_FALSE(laid.check.has_value());
  }
}

// The parts of a line a front end shows: the CSV's board design alone is
// the full assessment's design, and nothing it does not show is worked out
// (a no match's single stub, the checks on the board, the networks).
TEST(ServedParts, TheBoardDesignAloneIsTheAssessmentsAndNothingMore) {
  ServiceOptions boardDesign;
  boardDesign.parts = ServedParts::boardDesign;
  // The type 1 example, a quarter wave between resistances, and a line above
  // the narrowest strip of its board (no board design).
  for (const char* line : {"1,50,0,10,15,4,2.55,.031,.0014", "1,50,0,.2,0,1,4.8,.025,.0014",
                           "1,50,0,900,0,1,10,.1,.00001"}) {
    const ServedRequest full = serveLine(line);
    const ServedRequest alone = serveLine(line, boardDesign);
    ASSERT_NE(alone.designed(), nullptr) << line;
    const Designed& designed = *alone.designed();
    ASSERT_TRUE(designed.board.has_value()) << line;
    EXPECT_TRUE(designed.networks.networks.empty()) << line;
    EXPECT_EQ(designed.check.returnLossDb, testing::designOf(full).check.returnLossDb) << line;
    const std::optional<BoardDesignCheck>& assessed = testing::boardOf(full).design;
    ASSERT_EQ(designed.board->design.has_value(), assessed.has_value()) << line;
    if (!assessed) continue;
    EXPECT_EQ(designed.board->design->design.widthIn, assessed->design.widthIn) << line;
    EXPECT_EQ(designed.board->design->design.lengthIn, assessed->design.lengthIn) << line;
    EXPECT_FALSE(designed.board->design->check.check.band.has_value()) << line;
  }
  const ServedRequest fets = serveLine("1,50,0,4.413,-26.755,4,2.55,.031,.0014", boardDesign);
  ASSERT_NE(fets.noMatch(), nullptr);
  EXPECT_TRUE(fets.noMatch()->stub.solutionsOnBoard.empty());
  EXPECT_TRUE(fets.noMatch()->networks.networks.empty());
}

}  // namespace
}  // namespace msmatch
