#pragma once
// What msmatch --board says of a line before its answer when the field
// reader skipped text or found the line ended: the field that was read as 0
// and the column where the reading stopped, as the JSON's read list tells
// it. Without them a typo is blamed on the match.
#include <optional>

#include "console/console_output.h"
#include "console/line_input.h"

namespace msmatch {

// Hears the field reader of one line at a time: the first text it skipped
// and the first field it found missing.
class ReadingWarnings final : public ReadingListener {
 public:
  // A new line is about to be entered.
  void start() {
    skipped_.reset();
    missing_.reset();
  }
  void noted(const FieldNote& note) override;
  // One WARNING line for each, skipped text first (its fields come first).
  void print(ConsoleOutput& out) const;

 private:
  std::optional<FieldNote> skipped_;
  std::optional<FieldNote> missing_;
};

}  // namespace msmatch
