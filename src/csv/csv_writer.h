#pragma once
// Comma-separated values as RFC 4180 has them, written as they are made:
// cells separated by commas, each row ended by CR LF, and a cell that holds
// a comma, a quote, a CR or an LF quoted, its quotes doubled. A number is
// written in the text --json gives it; one with no such text (an infinity
// or a not-a-number, null in --json) is an empty cell.
#include <string_view>

#include "console/held_output.h"
#include "console/output_buffer.h"
#include "numeric/number_model.h"

namespace msmatch {

class CsvWriter final : public HeldOutput {
 public:
  explicit CsvWriter(ByteSink& sink) : buffer_(sink) {}
  CsvWriter(const CsvWriter&) = delete;
  CsvWriter& operator=(const CsvWriter&) = delete;

  // The shortest text that reads back as the same Real.
  void real(Real value);
  // The shortest text that reads back as the same double.
  void number(double value);
  void integer(long long value);
  void text(std::string_view cell);
  void empty();

  void endRow();

  // Sends what is buffered.
  void flush() override;

 private:
  void beforeCell();
  void emit(std::string_view bytes) { buffer_.put(bytes); }

  // As large as the blocks the input is read in, as the JSON writer's.
  OutputBuffer<65536> buffer_;
  bool rowHasCell_ = false;
};

}  // namespace msmatch
