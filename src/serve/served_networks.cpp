#include "serve/served_networks.h"

#include "network/evaluator.h"
#include "network/network_check.h"
#include "serve/outcome_words.h"

namespace msmatch {
namespace {

// The words of a board left out by the service's options.
constexpr std::string_view boardNotAssessedWord = "board_not_assessed";

std::vector<std::string_view> warningWords(const BoardWarnings& warnings) {
  std::vector<std::string_view> words;
  warnings.forEach([&words](BoardWarning warning) { words.push_back(warningWord(warning)); });
  return words;
}

}  // namespace

DesignedSection designedSectionOf(const DesignRequest& r, const DesignQuantities& q) {
  return DesignedSection{{r.zaReal, r.zaImag},
                         {r.zbReal, r.zbImag},
                         r.freqGhz,
                         {r.dielectricConstant, r.substrateThickness, r.conductorThickness},
                         q.stripWidth,
                         q.lineLength};
}

ServedNetworks sectionNetworks(const network::Network& reported, const MatchCheck& check,
                               const std::optional<BoardAssessment>& board) {
  ServedNetwork section{.network = reported,
                        .elementBoardReasons = {std::nullopt},
                        .reason = std::nullopt,
                        .check = check,
                        .boardCheck = std::nullopt,
                        .boardReason = std::nullopt,
                        .warnings = {}};
  if (!board) {
    section.elementBoardReasons[0] = boardNotAssessedWord;
    section.boardReason = boardNotAssessedWord;
  } else if (board->design) {
    section.network.elements[0].strip =
        network::DrawnStrip{board->design->design.widthIn, board->design->design.lengthIn};
    section.boardCheck = board->design->check.check;
    section.warnings = warningWords(board->warnings);
  } else {
    // The first warning says why the board has no design.
    section.warnings = warningWords(board->warnings);
    const std::string_view why =
        section.warnings.empty() ? std::string_view("board_outside_model") : section.warnings[0];
    section.elementBoardReasons[0] = why;
    section.boardReason = why;
  }
  return {{section}, 0};
}

ServedNetworks stubNetworks(const StubAssessment& stub) {
  const stub::SingleStubDesign& design = stub.design;
  ServedNetworks served;
  if (design.verdict != stub::StubVerdict::designed) {
    ServedNetwork none{.network = {.kind = "single_stub",
                                   .za = design.za,
                                   .zb = design.zb,
                                   .frequencyGhz = 0,
                                   .elements = {}},
                       .elementBoardReasons = {},
                       .reason = wordsOf(design.verdict).reason,
                       .check = std::nullopt,
                       .boardCheck = std::nullopt,
                       .boardReason = std::nullopt,
                       .warnings = {}};
    served.networks.push_back(none);
    return served;
  }
  for (std::size_t i = 0; i < design.solutions.size(); ++i) {
    const stub::StubOnBoard& laid = stub.solutionsOnBoard[i];
    ServedNetwork solution{.network = laid.cascade,
                           .elementBoardReasons = {std::nullopt, std::nullopt},
                           .reason = std::nullopt,
                           .check = network::checkNetwork(network::Evaluator::ideal(laid.cascade),
                                                          network::stubBandSearch)
                                        .check,
                           .boardCheck = laid.check,
                           .boardReason = std::nullopt,
                           .warnings = {}};
    if (laid.line.verdict != board::WidthVerdict::found) {
      solution.elementBoardReasons[0] = stubStripWord(laid.line.verdict, StubStrip::seriesLine);
    }
    if (laid.stub.verdict != board::WidthVerdict::found) {
      solution.elementBoardReasons[1] = stubStripWord(laid.stub.verdict, StubStrip::stub);
    }
    if (!laid.check) solution.boardReason = stubBoardWord(laid);
    if (i < stub.warnings.size()) solution.warnings = warningWords(stub.warnings[i]);
    solution.etched = laid.etched;
    solution.etchedCheck = laid.etchedCheck;
    served.networks.push_back(solution);
  }
  served.recommended = design.recommended;
  return served;
}

}  // namespace msmatch
