#include "console/console_output.h"

#include <unistd.h>

#include <cmath>

#include "console/code_page_437.h"
#include "numeric/fault.h"

namespace msmatch {
namespace {

// The terminal sequences of the acting control codes. They are the same
// whatever standard output is, so a transcript is the same on every machine.
constexpr std::string_view bellBytes = "\a";
constexpr std::string_view homeBytes = "\x1b[H";
constexpr std::string_view clearScreenBytes = "\x1b[2J\x1b[H";
constexpr std::string_view cursorRightBytes = "\x1b[C";
constexpr std::string_view nextLineStartBytes = "\x1b[E";
constexpr std::string_view cursorLeftBytes = "\x1b[D";
constexpr std::string_view previousLineEndBytes = "\x1b[A\x1b[80G";
constexpr std::string_view cursorUpBytes = "\x1b[A";
constexpr std::string_view cursorDownBytes = "\x1b[B";

constexpr int tabWidth = 8;
// The zones at 1, 15, 29, 43 and 57 are used; the one at 71 is not, as it
// would end past the line.
constexpr int unusedZoneStart = 5 * zoneWidth + 1;

}  // namespace

void FileDescriptorSink::write(const char* bytes, std::size_t count) {
  if (failure_ == 0) failure_ = writeAll(descriptor_, std::string_view(bytes, count));
  if (failure_ != 0) throw OutputFailure{failure_};
}

void ConsoleOutput::writeText(std::string_view text) {
  for (const char character : text) {
    const auto code = static_cast<unsigned char>(character);
    // Nearly everything written is printable ASCII, which is its own glyph.
    if (code >= 32 && code <= 126) {
      emitByte(character);
      advanceColumn();
    } else {
      writeCharacter(code);
    }
  }
}

void ConsoleOutput::printString(std::string_view text) {
  applyFitRule(text.size());
  writeText(text);
}

void ConsoleOutput::printNumber(Real value) {
  if (!std::isfinite(value)) {
    recordFault(FaultCode::overflow);
    return;
  }
  const NumberText text = formatNumber(value);
  applyFitRule(text.length);
  writeText(text.view());
}

void ConsoleOutput::printZoneSeparator() {
  const int blanks = zoneWidth - (column_ - 1) % zoneWidth;
  if (column_ + blanks >= unusedZoneStart) {
    lineBreak();
    return;
  }
  for (int i = 0; i < blanks; ++i) writeCharacter(' ');
}

void ConsoleOutput::printEndOfLine() { lineBreak(); }

void ConsoleOutput::flush() { buffer_.flush(); }

void ConsoleOutput::reset(ByteSink& sink) {
  buffer_.reset(sink);
  column_ = 1;
}

void ConsoleOutput::writeCharacter(unsigned char code) {
  switch (code) {
    case 7: emit(bellBytes); return;
    case 9: writeTab(); return;
    case 10:
    case 13: lineBreak(); return;
    case 11:
      emit(homeBytes);
      column_ = 1;
      return;
    case 12:
      emit(clearScreenBytes);
      column_ = 1;
      return;
    case 28: cursorRight(); return;
    case 29: cursorLeft(); return;
    case 30: emit(cursorUpBytes); return;
    case 31: emit(cursorDownBytes); return;
    default: writeCell(glyphOf(code)); return;
  }
}

// One character cell at the column.
void ConsoleOutput::writeCell(std::string_view glyph) {
  emit(glyph);
  advanceColumn();
}

// After column 80 the line breaks at once.
void ConsoleOutput::advanceColumn() {
  if (column_ == lineWidth) {
    lineBreak();
  } else {
    ++column_;
  }
}

// Tab stops are at 9, 17, ..., 73; past 73 the tab fills the line, and the
// automatic break ends it.
void ConsoleOutput::writeTab() {
  const int startColumn = column_;
  const int nextStop = startColumn + tabWidth - (startColumn - 1) % tabWidth;
  const int blanks = (nextStop > lineWidth ? lineWidth + 1 : nextStop) - startColumn;
  for (int i = 0; i < blanks; ++i) writeCell(" ");
}

void ConsoleOutput::cursorRight() {
  if (column_ == lineWidth) {
    emit(nextLineStartBytes);
    column_ = 1;
  } else {
    emit(cursorRightBytes);
    ++column_;
  }
}

void ConsoleOutput::cursorLeft() {
  if (column_ == 1) {
    emit(previousLineEndBytes);
    column_ = lineWidth;
  } else {
    emit(cursorLeftBytes);
    --column_;
  }
}

void ConsoleOutput::lineBreak() {
  emitByte('\n');
  column_ = 1;
}

// An item that would run past column 80 starts on a new line, unless no line
// could hold it.
void ConsoleOutput::applyFitRule(std::size_t length) {
  if (length <= static_cast<std::size_t>(lineWidth) &&
      static_cast<std::size_t>(column_) + length - 1 > static_cast<std::size_t>(lineWidth)) {
    lineBreak();
  }
}

void ConsoleOutput::emit(std::string_view bytes) { buffer_.put(bytes); }

void ConsoleOutput::emitByte(char byte) { buffer_.put(byte); }

ByteSink& standardOutput() {
  static FileDescriptorSink sink(STDOUT_FILENO);
  return sink;
}

ConsoleOutput& console() {
  static ConsoleOutput output(standardOutput());
  return output;
}

}  // namespace msmatch
