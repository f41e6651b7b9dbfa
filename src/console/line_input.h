#pragma once
// The line input: the prompt, the line editor and the numeric field reader.
#include <string_view>

#include "console/console_output.h"
#include "console/key_source.h"
#include "numeric/number_model.h"

namespace msmatch {

inline constexpr int maxLineLength = 255;

struct InputLine {
  unsigned char characters[maxLineLength];
  int length = 0;
  int scanPosition = 0;
};

// Why a number that the scanner consumed is 0 however it was typed.
enum class NumberFlaw {
  none,
  noDigits,               // a sign, a point or "&" without a digit
  tooManyDigits,          // more than 18 mantissa digits
  exponentWithoutDigits,  // an exponent letter, perhaps with a sign, and no digit
  exponentOutOfRange,     // above 324, or an effective exponent beyond 306
  basedNumberOutOfRange,  // a based number above 16 bits
};

struct ScannedNumber {
  Extended value;   // 0 when there is no valid number
  int consumed;     // characters consumed, 0 or more
  NumberFlaw flaw;  // none for a valid number
};

// Reads one number from position, looking at no more than remaining
// characters. Never faults.
ScannedNumber scanNumber(const unsigned char* position, int remaining);

// What the field reader passed over, cut or read as 0 on its way through a
// line, for a listener that tells a user; the reading itself is the same
// with or without one.
enum class FieldEvent {
  unreadableCharacter,  // at a character no number starts with: this field and all later are 0
  emptyField,           // a comma where the field should be
  endOfLine,            // the line has ended before the field
  noSeparator,          // the field starts where the previous one ended, nothing between
  flawedNumber,         // a number read as 0: see flaw
  // Character keys were dropped, the line holding maxLineLength already, and
  // no erase took it below full since: told once, when the line is entered.
  lineFull,
};

struct FieldNote {
  FieldEvent event;
  int column;  // from 0: the characters of the line before it
  int field;   // from 1: the field read since the line was entered; 0 for lineFull
  NumberFlaw flaw = NumberFlaw::none;
};

class ReadingListener {
 public:
  virtual void noted(const FieldNote& note) = 0;

 protected:
  ~ReadingListener() = default;
};

// How a line is asked for.
struct PromptOptions {
  std::string_view promptText;    // written first, from the current column; may be empty
  bool showQuestionMark = false;  // "? " after the prompt text
  bool endLine = false;           // a line break once Enter has ended the line
};

class LineInput final : private ContinueListener {
 public:
  LineInput(ConsoleOutput& output, KeySource& keys) : output_(output), keys_(keys) {}

  // Writes the prompt, edits one line until Enter and makes it the line to
  // read fields from. False when the input ended on an empty line (its end,
  // or the terminal's end-of-input key pressed there): there is no line and
  // there will be none. A line with characters at the end of the input is
  // entered as if Enter had been pressed.
  bool readInputLine(const PromptOptions& prompt);

  // The next field of the line; 0 for an empty, missing or unreadable field.
  Extended nextNumberField();

  const InputLine& line() const { return line_; }

  // Tells the listener, until it is replaced, what the editor drops and the
  // field reader passes over; none: nothing is told.
  void listenForReading(ReadingListener* listener) { reading_ = listener; }

 private:
  bool editUntilEnter();
  void writePrompt();
  // Stopped and continued while a line is edited: the prompt and the line so
  // far again, on a line of their own, the cursor after them.
  void continuedAfterStop() override;
  void append(unsigned char code);
  void eraseLast();
  void skipBlanks();
  void noteField(int start, const ScannedNumber& number);

  ConsoleOutput& output_;
  KeySource& keys_;
  InputLine line_;
  PromptOptions prompt_;  // only while a line is edited
  bool ended_ = false;    // the end-of-input key was pressed; no key is read again
  ReadingListener* reading_ = nullptr;
  int fieldsRead_ = 0;           // since the line was entered, while a listener hears
  bool joinsNextField_ = false;  // the last field read ended with nothing after it
  bool keysDropped_ = false;     // while a line is edited: see FieldEvent::lineFull
};

}  // namespace msmatch
