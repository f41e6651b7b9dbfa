#pragma once
// A request line as typed and what the field reader passed over, cut or read
// as 0 on its way through it, recorded as the reader tells it, for the front
// ends that show a user what was read: a fixed word and the column of each.
#include <string>

#include "console/line_input.h"

namespace msmatch {

enum class ReadWord {
  blankLine,              // nothing but blanks: not a request
  commentLine,            // the first character other than a blank is "#": not a request
  skippedText,            // no number starts here: this field and every later one are 0
  emptyField,             // a comma where a field should be: 0
  missingFields,          // the line ends before this field: it and every later one are 0
  noSeparator,            // a field that starts where the previous one ended
  noDigits,               // a sign, point or "&" without a digit: 0
  tooManyDigits,          // more than 18 mantissa digits: 0
  exponentWithoutDigits,  // 0
  exponentOutOfRange,     // 0
  basedNumberOutOfRange,  // 0
  textAfterNinthField,    // never read
  lineCut,                // keys dropped, the line being full
};

// A line's entries go in column order, each within the line as entered
// (at most its length).
struct ReadEntry {
  ReadWord word;
  int column;  // from 0: the characters of the line before it
  int field;   // from 1; 0 for a word about the line, not a field
};

struct LineReading {
  // At most two words a field (noSeparator and a flaw), the line's own three
  // (lineCut, textAfterNinthField and blankLine or commentLine in place of
  // the first field's).
  static constexpr int maxEntries = 2 * 9 + 3;

  unsigned char characters[maxLineLength] = {};
  int length = 0;
  ReadEntry entries[maxEntries] = {};
  int count = 0;

  // Blank or comment: a line that holds no request.
  bool holdsNoRequest() const;
  // blankLine or commentLine, for a line that holds no request.
  ReadWord lineWord() const;
};

// Hears the field reader of a line and keeps what it tells: a word repeated at
// the same column (the reader meets the same character or the end again for
// each later field) is kept once, with its first field.
class ReadingRecord final : public ReadingListener {
 public:
  // A new line is about to be entered.
  void start() {
    reading_.count = 0;
    cut_ = false;
  }
  void noted(const FieldNote& note) override;
  // After the fields: the line itself, what was left unread, and a blank or
  // comment line told as such.
  const LineReading& finish(const InputLine& line);

 private:
  void add(ReadEntry entry);
  void addCut();
  LineReading reading_;
  bool cut_ = false;  // the line as entered dropped keys
};

// The line as text: each character one code point, as the dialogue shows
// it (code page 437 above 127 and for the control codes), a tab and a line
// feed as they are, code 0 as U+2400, in UTF-8.
std::string typedText(const LineReading& reading);

}  // namespace msmatch
