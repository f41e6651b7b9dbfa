#include "serve/line_reading.h"

#include <algorithm>

#include "console/code_page_437.h"
#include "numeric/invariant.h"

namespace msmatch {
namespace {

ReadWord wordOfFlaw(NumberFlaw flaw) {
  switch (flaw) {
    case NumberFlaw::noDigits: return ReadWord::noDigits;
    case NumberFlaw::tooManyDigits: return ReadWord::tooManyDigits;
    case NumberFlaw::exponentWithoutDigits: return ReadWord::exponentWithoutDigits;
    case NumberFlaw::exponentOutOfRange: return ReadWord::exponentOutOfRange;
    case NumberFlaw::basedNumberOutOfRange: return ReadWord::basedNumberOutOfRange;
    case NumberFlaw::none: break;
  }
  return ReadWord::noDigits;  // a flawed number always has its flaw
}

ReadWord wordOf(const FieldNote& note) {
  switch (note.event) {
    case FieldEvent::unreadableCharacter: return ReadWord::skippedText;
    case FieldEvent::emptyField: return ReadWord::emptyField;
    case FieldEvent::endOfLine: return ReadWord::missingFields;
    case FieldEvent::noSeparator: return ReadWord::noSeparator;
    case FieldEvent::flawedNumber: return wordOfFlaw(note.flaw);
    case FieldEvent::lineFull: break;
  }
  return ReadWord::lineCut;
}

}  // namespace

// The cut is kept aside: it is at the line's end, after every word of the
// fields, and the list goes in column order.
void ReadingRecord::noted(const FieldNote& note) {
  if (note.event == FieldEvent::lineFull) {
    cut_ = true;
    return;
  }
  add({wordOf(note), note.column, note.field});
}

void ReadingRecord::add(ReadEntry entry) {
  if (reading_.count > 0) {
    const ReadEntry& last = reading_.entries[reading_.count - 1];
    if (last.word == entry.word && last.column == entry.column) return;
  }
  MSMATCH_ASSERT(reading_.count < LineReading::maxEntries);
  reading_.entries[reading_.count++] = entry;
}

// The first field's word tells a blank line (it found the end) and a comment
// line (it met "#"); nothing else of such a line is worth a word but a cut.
const LineReading& ReadingRecord::finish(const InputLine& line) {
  reading_.length = line.length;
  std::copy(line.characters, line.characters + line.length, reading_.characters);
  ReadEntry* first = std::find_if(reading_.entries, reading_.entries + reading_.count,
                                  [](const ReadEntry& e) { return e.field == 1; });
  if (first != reading_.entries + reading_.count) {
    const bool blank = first->word == ReadWord::missingFields;
    const bool comment =
        first->word == ReadWord::skippedText && line.characters[first->column] == '#';
    if (blank || comment) {
      *first = {blank ? ReadWord::blankLine : ReadWord::commentLine, first->column, 0};
      reading_.count = static_cast<int>(first - reading_.entries) + 1;
      addCut();
      return reading_;
    }
  }
  // Where the reader stopped for good at a character, the rest is that text.
  const int stop = line.scanPosition;
  const bool stuck = reading_.count > 0 &&
                     reading_.entries[reading_.count - 1].word == ReadWord::skippedText &&
                     reading_.entries[reading_.count - 1].column == stop;
  if (stop < line.length && !stuck) add({ReadWord::textAfterNinthField, stop, 0});
  addCut();
  return reading_;
}

void ReadingRecord::addCut() {
  if (cut_) add({ReadWord::lineCut, maxLineLength, 0});
}

// Such a line's word is its first: only a cut may follow it.
bool LineReading::holdsNoRequest() const {
  return count > 0 &&
         (entries[0].word == ReadWord::blankLine || entries[0].word == ReadWord::commentLine);
}

ReadWord LineReading::lineWord() const {
  MSMATCH_ASSERT(holdsNoRequest());
  return entries[0].word;
}

std::string typedText(const LineReading& reading) {
  std::string text;
  text.reserve(static_cast<std::size_t>(reading.length));
  for (int i = 0; i < reading.length; ++i) {
    const unsigned char code = reading.characters[i];
    if ((code >= 0x20 && code < 0x7f) || code == '\t' || code == '\n') {
      text += static_cast<char>(code);
    } else if (code == 0) {
      text += "\u2400";  // the empty cell the dialogue shows would read as a blank
    } else {
      text += glyphOf(code);
    }
  }
  return text;
}

}  // namespace msmatch
