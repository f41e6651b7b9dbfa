#pragma once
// The words of a served request's outcome, the same in every front end that
// renders it: a fixed word for each cause of no match and each rejection,
// with a short English sentence, and the names of a fault's kind and of the
// network a design is for; the words of the single-stub network.
#include <string_view>

#include "board/board_width.h"
#include "serve/served_request.h"
#include "transformer/chain_polynomials.h"
#include "transformer/transformer_network.h"

namespace msmatch {

struct OutcomeWords {
  std::string_view reason;   // a fixed word, for scripts
  std::string_view message;  // the same in a short sentence, for people
};

OutcomeWords wordsOf(DesignOutcome cause);
OutcomeWords wordsOf(Rejection rejection);

// design, no_match, rejected, fault or skipped.
std::string_view outcomeWord(const ServedOutcome& outcome);

// A skipped line's reason: blank_line or comment_line.
OutcomeWords wordsOfSkippedLine(ReadWord lineWord);

// skipped_text, empty_field, ...: what the field reader did at a column.
std::string_view readWord(ReadWord word);

// invalid_operation, overflow or division_by_zero.
std::string_view faultKindWord(FaultCode code);
// What the fault is, in the words of the manual's table of fault codes.
std::string_view faultMessage(FaultCode code);

// input, output or interstage.
std::string_view networkWord(NetworkKind network);

// Why the single-stub network is not designed; for a designed one, empty.
OutcomeWords wordsOf(stub::StubVerdict verdict);

// open or short: the stub's far end.
std::string_view stubEndWord(stub::StubEnd end);

// Which strip of a single-stub solution a word is about.
enum class StubStrip { seriesLine, stub };

// Why that strip is not drawn on the board: its impedance above what the
// narrowest strip gives or below what the widest gives, or a board or
// frequency the model does not take; empty when it is drawn.
std::string_view stubStripWord(board::WidthVerdict verdict, StubStrip strip);

// Why a solution has no strips on the board: the strip the model cannot
// draw (the series line's or the stub's impedance above what the narrowest
// strip gives, below what the widest gives) or a board or frequency it does
// not take; empty when both strips are drawn.
std::string_view stubBoardWord(const stub::StubOnBoard& laid);

// The reason a transformer kind has no network for the ends, and its words.
OutcomeWords wordsOf(transformer::TransformerNetworkVerdict verdict);

}  // namespace msmatch
