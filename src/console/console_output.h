#pragma once
// The console output: every character the program shows goes through here.
// Its only state that the dialogue sees is the output column (1 to 80).
#include <cstddef>
#include <string_view>

#include "console/descriptor_writer.h"
#include "console/held_output.h"
#include "console/number_text.h"
#include "console/output_buffer.h"
#include "numeric/number_model.h"

namespace msmatch {

inline constexpr int lineWidth = 80;
inline constexpr int zoneWidth = 14;

// Writes to a file descriptor, all of it and in order (writeAll). A write
// that fails is remembered and ends the run: it throws OutputFailure, and so
// does every later write, which sends nothing, so that what was shown is
// always a beginning of the output.
class FileDescriptorSink : public ByteSink {
 public:
  explicit FileDescriptorSink(int descriptor) : descriptor_(descriptor) {}
  void write(const char* bytes, std::size_t count) override;
  // The errno of the write that failed, or 0.
  int failure() const { return failure_; }

 private:
  int descriptor_;
  int failure_ = 0;
};

class ConsoleOutput final : public HeldOutput {
 public:
  explicit ConsoleOutput(ByteSink& sink) : buffer_(sink) {}
  ConsoleOutput(const ConsoleOutput&) = delete;
  ConsoleOutput& operator=(const ConsoleOutput&) = delete;

  int column() const { return column_; }

  // The character writer: each character at the column, with the automatic
  // break after column 80 and the ten acting control codes. No fit rule.
  void writeText(std::string_view text);

  // The four print items.
  void printString(std::string_view text);
  void printNumber(Real value);  // not finite: overflow fault, nothing written
  void printZoneSeparator();
  void printEndOfLine();

  // Sends what is buffered; called before every wait for a key and at the end.
  // A sink that fails throws out of here (OutputFailure).
  void flush() override;

  // Starts over at column 1 on another sink (tests; a fresh run). Bytes not
  // yet flushed are dropped, as the old sink may be gone.
  void reset(ByteSink& sink);

 private:
  void writeCharacter(unsigned char code);
  void writeCell(std::string_view glyph);
  void advanceColumn();
  void writeTab();
  void cursorRight();
  void cursorLeft();
  void lineBreak();
  void applyFitRule(std::size_t length);
  void emit(std::string_view bytes);
  void emitByte(char byte);

  int column_ = 1;
  OutputBuffer<8192> buffer_;
};

// The program's standard output. The console writes there, and so does any
// other front end, so that every byte of the run takes the same way out.
ByteSink& standardOutput();

// The one console of the run, writing to standard output.
ConsoleOutput& console();

}  // namespace msmatch
