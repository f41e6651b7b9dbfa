#include "dialogue/reading_warnings.h"

#include <string>
#include <string_view>

#include "numeric/invariant.h"

namespace msmatch {
namespace {

// The nine fields as the help numbers them, short enough for one line.
constexpr std::string_view fieldNames[] = {"NETWORK TYPE", "ZA REAL",      "ZA IMAGINARY",
                                           "ZB REAL",      "ZB IMAGINARY", "FREQUENCY",
                                           "DIELECTRIC",   "SUBSTRATE",    "CONDUCTOR"};
constexpr int fieldCount = 9;

// "WARNING: COLUMN 27: LINE ENDS, FIELD 9 (CONDUCTOR) READ AS 0." The column
// is counted from 1, as a user counts the characters typed.
std::string warningLine(std::string_view what, const FieldNote& note) {
  MSMATCH_ASSERT(note.field >= 1 && note.field <= fieldCount);
  std::string line = "WARNING: COLUMN " + std::to_string(note.column + 1) + ": ";
  line += what;
  line += ", FIELD " + std::to_string(note.field) + " (";
  line += fieldNames[note.field - 1];
  line += note.field < fieldCount ? ") AND LATER READ AS 0." : ") READ AS 0.";
  return line;
}

}  // namespace

void ReadingWarnings::noted(const FieldNote& note) {
  if (note.event == FieldEvent::unreadableCharacter && !skipped_) skipped_ = note;
  if (note.event == FieldEvent::endOfLine && !missing_) missing_ = note;
}

void ReadingWarnings::print(ConsoleOutput& out) const {
  for (const auto& [note, what] : {std::pair{skipped_, "TEXT SKIPPED"}, {missing_, "LINE ENDS"}}) {
    if (!note) continue;
    out.printString(warningLine(what, *note));
    out.printEndOfLine();
  }
}

}  // namespace msmatch
