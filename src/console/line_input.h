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

struct ScannedNumber {
  Extended value;  // 0 when there is no valid number
  int consumed;    // characters consumed, 0 or more
};

// Reads one number from position, looking at no more than remaining
// characters. Never faults.
ScannedNumber scanNumber(const unsigned char* position, int remaining);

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

 private:
  bool editUntilEnter();
  void writePrompt();
  // Stopped and continued while a line is edited: the prompt and the line so
  // far again, on a line of their own, the cursor after them.
  void continuedAfterStop() override;
  void append(unsigned char code);
  void eraseLast();
  void skipBlanks();

  ConsoleOutput& output_;
  KeySource& keys_;
  InputLine line_;
  PromptOptions prompt_;  // only while a line is edited
  bool ended_ = false;    // the end-of-input key was pressed; no key is read again
};

}  // namespace msmatch
