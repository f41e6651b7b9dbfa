// The input statement: prompt, the line editor with its own echo, and the
// field reader that hands out the numbers of the entered line.
#include "console/line_input.h"

namespace msmatch {
namespace {

constexpr char cursorLeft = 29;

bool isBlank(unsigned char c) { return c == ' ' || c == '\t' || c == '\n'; }

// The editor hears of a continue only while it edits a line, however it
// stops editing.
class ListeningWhileEditing {
 public:
  ListeningWhileEditing(KeySource& keys, ContinueListener& listener) : keys_(keys) {
    keys_.listenForContinue(&listener);
  }
  ~ListeningWhileEditing() { keys_.listenForContinue(nullptr); }
  ListeningWhileEditing(const ListeningWhileEditing&) = delete;
  ListeningWhileEditing& operator=(const ListeningWhileEditing&) = delete;

 private:
  KeySource& keys_;
};

}  // namespace

bool LineInput::readInputLine(const PromptOptions& prompt) {
  line_.length = 0;
  line_.scanPosition = 0;
  fieldsRead_ = 0;
  joinsNextField_ = false;
  keysDropped_ = false;
  prompt_ = prompt;
  writePrompt();
  if (!editUntilEnter()) return false;
  // Told of the line as entered: a cut that an erase undid is no part of it.
  if (keysDropped_ && reading_ != nullptr)
    reading_->noted({FieldEvent::lineFull, maxLineLength, 0});
  if (prompt.endLine) output_.printEndOfLine();
  return true;
}

void LineInput::writePrompt() {
  output_.writeText(prompt_.promptText);
  if (prompt_.showQuestionMark) output_.writeText("? ");
}

void LineInput::continuedAfterStop() {
  output_.printEndOfLine();
  writePrompt();
  output_.writeText(
      std::string_view(reinterpret_cast<const char*>(line_.characters), line_.length));
}

// True once Enter ends the line, or once the input ends on a line that holds
// characters (entered as if Enter came); false when it ends on an empty line,
// and when the terminal's end-of-input key comes on an empty line: then the
// input has ended for good, as at the end of a pipe.
// The key source sends the console's output before it waits for a key, so
// the prompt and echo are visible while the user types, and keys typed ahead
// are echoed without a write for each.
bool LineInput::editUntilEnter() {
  if (ended_) return false;
  const ListeningWhileEditing listening(keys_, *this);
  for (;;) {
    Key key;
    if (!keys_.nextKey(key)) return line_.length > 0;
    if (key.endsInputOnEmptyLine && line_.length == 0) {
      ended_ = true;
      return false;
    }
    if (!key.hasCode) {
      append(0);
      continue;
    }
    switch (key.code) {
      case enterKey: return true;
      case backspaceKey: eraseLast(); break;
      case escapeKey:
        while (line_.length > 0) eraseLast();
        break;
      default: append(key.code); break;
    }
  }
}

void LineInput::append(unsigned char code) {
  if (line_.length == maxLineLength) {  // a full line drops the key silently
    keysDropped_ = true;
    return;
  }
  line_.characters[line_.length++] = code;
  output_.writeText(std::string_view(reinterpret_cast<const char*>(&code), 1));
}

// Always one column back, whatever the erased character's echo did.
void LineInput::eraseLast() {
  if (line_.length == 0) return;
  --line_.length;
  keysDropped_ = false;  // the line is no longer full: what it dropped is not beyond its end
  output_.writeText(std::string_view(&cursorLeft, 1));
  output_.writeText(" ");
  output_.writeText(std::string_view(&cursorLeft, 1));
}

void LineInput::skipBlanks() {
  while (line_.scanPosition < line_.length && isBlank(line_.characters[line_.scanPosition]))
    ++line_.scanPosition;
}

Extended LineInput::nextNumberField() {
  skipBlanks();
  const int start = line_.scanPosition;
  const ScannedNumber number = scanNumber(line_.characters + start, line_.length - start);
  line_.scanPosition += number.consumed;
  skipBlanks();
  if (line_.scanPosition < line_.length && line_.characters[line_.scanPosition] == ',') {
    ++line_.scanPosition;
    skipBlanks();
  }
  if (reading_ != nullptr) noteField(start, number);
  return number.value;
}

// What the field just read at start met, as the steps above read it.
void LineInput::noteField(int start, const ScannedNumber& number) {
  const int field = ++fieldsRead_;
  if (number.consumed == 0) {
    FieldEvent event = FieldEvent::unreadableCharacter;
    if (start == line_.length)
      event = FieldEvent::endOfLine;
    else if (line_.characters[start] == ',')
      event = FieldEvent::emptyField;
    reading_->noted({event, start, field});
  } else {
    if (joinsNextField_) reading_->noted({FieldEvent::noSeparator, start, field});
    if (number.flaw != NumberFlaw::none)
      reading_->noted({FieldEvent::flawedNumber, start, field, number.flaw});
  }
  const int end = start + number.consumed;
  joinsNextField_ = number.consumed > 0 && line_.scanPosition == end && end < line_.length;
}

}  // namespace msmatch
