// Request lines served without printing: every outcome and cause the design
// can reach, faults that end only their own line, values beyond the Real
// range, the lines read as from a pipe, and the check of designed sections.
#include "serve/request_service.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "scripted_console.h"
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
  ServedOutcome outcome;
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
  ASSERT_EQ(served.outcome, c.outcome);
  switch (c.outcome) {
    case ServedOutcome::design:
      EXPECT_EQ(served.network, c.network);
      EXPECT_GT(served.searchPasses, 0);
      break;
    case ServedOutcome::noMatch: EXPECT_EQ(served.noMatchCause, c.cause); break;
    case ServedOutcome::rejected: EXPECT_EQ(served.rejection, c.rejection); break;
    case ServedOutcome::fault:
      EXPECT_EQ(served.fault.code, c.fault.code);
      EXPECT_EQ(served.fault.location, c.fault.location);
      break;
    case ServedOutcome::skipped: EXPECT_TRUE(served.reading.holdsNoRequest()); break;
  }
  EXPECT_EQ(pendingFault(), FaultCode::none);
}

const ServedOutcome design = ServedOutcome::design;
const ServedOutcome noMatch = ServedOutcome::noMatch;
const ServedOutcome rejected = ServedOutcome::rejected;
const ServedOutcome fault = ServedOutcome::fault;
const ServedOutcome skipped = ServedOutcome::skipped;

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
  ASSERT_EQ(served.outcome, ServedOutcome::fault);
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
  EXPECT_EQ(served[0].outcome, ServedOutcome::fault);
  EXPECT_EQ(served[2].outcome, ServedOutcome::fault);
  for (const int i : {1, 3}) {
    ASSERT_EQ(served[i].outcome, ServedOutcome::design) << i;
    EXPECT_EQ(served[i].quantities.stripWidth, alone.quantities.stripWidth);
    EXPECT_EQ(served[i].quantities.lineLength, alone.quantities.lineLength);
    EXPECT_EQ(served[i].searchPasses, alone.searchPasses);
    EXPECT_EQ(served[i].check.reflection, alone.check.reflection);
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
  EXPECT_EQ(served[0].outcome, ServedOutcome::design);
  EXPECT_EQ(served[1].outcome, ServedOutcome::skipped);  // the empty line
  EXPECT_EQ(served[2].request.networkType, 2);
  EXPECT_EQ(served[2].noMatchCause, DesignOutcome::equalResistances);
  EXPECT_EQ(served[3].request.networkType, 0.5f);
  EXPECT_EQ(served[4].request.zaReal, 0);  // not 5
  EXPECT_EQ(served[4].noMatchCause, DesignOutcome::equalResistances);
  EXPECT_EQ(served[5].request.networkType, 1);
}

// The check of the designed sections of the three network types: the strip a
// hair off the line impedance, the reported length the design's electrical
// length, and a return loss above 40 dB.
TEST(DesignCheck, TheExamplesOfEveryNetworkTypeMatchAtTheDesignFrequency) {
  for (const char* line : {"1,50,0,10,15,4,2.55,.031,.0014", "2,50,0,10,-15,4,2.55,.031,.0014",
                           "2,50,0,100,90,4,2.55,.031,.0014", "3,50,50,10,10,4,2.55,.031,.0014"}) {
    const ServedRequest served = serveLine(line);
    ASSERT_EQ(served.outcome, ServedOutcome::design) << line;
    const MatchCheck& check = served.check;
    EXPECT_NEAR(check.stripImpedanceOhms / served.quantities.lineImpedance, 1, 1e-4) << line;
    EXPECT_NEAR(check.electricalLengthDeg, 360 * served.quantities.wavelengthFraction, 0.01)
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
    ASSERT_EQ(served.outcome, ServedOutcome::design) << line;
    ASSERT_TRUE(served.check.band.has_value()) << line;
    EXPECT_NEAR(served.check.band->fractional /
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
    ASSERT_EQ(served.outcome, ServedOutcome::noMatch) << line;
    const StubAssessment& stub = served.stub;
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
  EXPECT_TRUE(serveLine("1,50,0,10,15,4,2.55,.031,.0014").stub.design.solutions.empty());
}

// The service's stub impedance is the line's and the stub's; one that cannot
// reach the pair leaves the network undesigned, where the default rule would
// have chosen another line impedance. A cause below the heading still has
// its network, with no strips on a board the model does not take.
TEST(ServedStub, TheServicesStubImpedanceIsKeptReachedOrNot) {
  // conj(Za) = 1 - j100 from 50 ohm: 50 ohm does not reach.
  const char* beyondFifty = "3,1,100,50,0,4,2.55,.031,.0014";
  const ServedRequest chosen = serveLine(beyondFifty);
  ASSERT_EQ(chosen.outcome, ServedOutcome::noMatch);
  EXPECT_EQ(chosen.stub.design.verdict, stub::StubVerdict::designed);
  EXPECT_TRUE(chosen.stub.design.lineImpedanceChosen);
  const ServedRequest set = serveLine(beyondFifty, {.stubImpedanceOhms = 50});
  EXPECT_EQ(set.stub.design.verdict, stub::StubVerdict::outOfReach);
  EXPECT_TRUE(set.stub.solutionsOnBoard.empty());

  const ServedRequest seventyFive =
      serveLine("1,50,0,4.413,-26.755,4,2.55,.031,.0014", {.stubImpedanceOhms = 75});
  EXPECT_EQ(seventyFive.stub.design.lineImpedanceOhms, 75);
  EXPECT_EQ(seventyFive.stub.design.stubImpedanceOhms, 75);
  EXPECT_NEAR(seventyFive.stub.solutionsOnBoard[0].line.line.impedanceOhms, 75, 1e-6);

  const ServedRequest zeroFrequency = serveLine("1,50,0,10,15,0,2.55,.031,.0014");
  ASSERT_EQ(zeroFrequency.noMatchCause, DesignOutcome::zeroFrequency);
  ASSERT_EQ(zeroFrequency.stub.design.verdict, stub::StubVerdict::designed);
  for (const stub::StubOnBoard& laid : zeroFrequency.stub.solutionsOnBoard) {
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
    ASSERT_EQ(alone.outcome, ServedOutcome::design) << line;
    EXPECT_FALSE(alone.board.design.has_value()) << line;
    EXPECT_FALSE(alone.board.reportedStrip.has_value()) << line;
    EXPECT_TRUE(alone.networks.networks.empty()) << line;
    EXPECT_EQ(alone.check.returnLossDb, full.check.returnLossDb) << line;
    ASSERT_EQ(alone.boardDesign.has_value(), full.board.design.has_value()) << line;
    if (!full.board.design) continue;
    EXPECT_EQ(alone.boardDesign->widthIn, full.board.design->design.widthIn) << line;
    EXPECT_EQ(alone.boardDesign->lengthIn, full.board.design->design.lengthIn) << line;
  }
  const ServedRequest fets = serveLine("1,50,0,4.413,-26.755,4,2.55,.031,.0014", boardDesign);
  ASSERT_EQ(fets.outcome, ServedOutcome::noMatch);
  EXPECT_TRUE(fets.stub.solutionsOnBoard.empty());
  EXPECT_TRUE(fets.networks.networks.empty());
}

}  // namespace
}  // namespace msmatch
