// The whole dialogue on an arbitrary byte stream, as a pipe delivers it.
//
// The run must end (the dialogue returns at the end of the input, or a fault
// stop ends it), its output is bounded by the input, and no character lands
// beyond column 80. Columns are measured on the bytes the console sends, the
// way a terminal would place them: a UTF-8 glyph is one cell, a line break
// goes to column 1, and the cursor sequences move as they say. Each time the
// dialogue waits for a key the measured column must be the console's own.
// An input of odd length runs the dialogue of msmatch --board, whose board
// lines follow each result and whose single-stub network follows each no
// match; so a corpus exercises both, and each input always the same one.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "console/console_output.h"
#include "console/key_decoder.h"
#include "dialogue/request_loop.h"
#include "numeric/fault.h"
#include "numeric/number_model.h"
#include "scripted_console.h"

namespace {

// An input is cut after this many line ends, the rest acting as the end of
// the input, so that the fuzzer's time limit per input holds for any input:
// every request costs a few dozen passes of the width search at most, the
// widest strips included.
constexpr int maxRequestLines = 256;

// Generous, yet linear: the echo of one byte is a few cells, and one request
// line (at least one byte) writes at most a screenful.
constexpr std::size_t outputBytesPerInputByte = 4096;

// Follows the cursor column through the console's bytes.
class ColumnTracker : public msmatch::ByteSink {
 public:
  void write(const char* bytes, std::size_t count) override {
    total_ += count;
    for (std::size_t i = 0; i < count; ++i) take(static_cast<unsigned char>(bytes[i]));
    const int column = msmatch::console().column();
    if (column < 1 || column > msmatch::lineWidth) std::abort();
  }
  int column() const { return column_; }
  std::size_t total() const { return total_; }
  bool betweenCharacters() const { return state_ == State::text && continuationBytes_ == 0; }

 private:
  enum class State { text, escape, sequence };

  void take(unsigned char byte) {
    switch (state_) {
      case State::text: text(byte); return;
      case State::escape:
        if (byte != '[') std::abort();  // the console sends only CSI sequences
        state_ = State::sequence;
        parameter_ = 0;
        return;
      case State::sequence:
        if (byte >= '0' && byte <= '9') {
          parameter_ = parameter_ * 10 + (byte - '0');
          return;
        }
        state_ = State::text;
        sequence(byte);
        return;
    }
  }

  void text(unsigned char byte) {
    if (continuationBytes_ > 0) {
      if ((byte & 0xC0) != 0x80) std::abort();
      --continuationBytes_;
      return;
    }
    if (byte == 0x1b) {
      state_ = State::escape;
      return;
    }
    if (byte == '\n') {
      column_ = 1;
      return;
    }
    if (byte == '\a') return;
    if (byte < 0x20 || byte == 0x7f) std::abort();  // no raw control code reaches the screen
    if (byte >= 0xC0)
      continuationBytes_ = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : 1;
    else if (byte >= 0x80)
      std::abort();  // a stray continuation byte
    cell();
  }

  // One character cell at the column; the console breaks the line itself.
  void cell() {
    if (column_ < 1 || column_ > msmatch::lineWidth) std::abort();
    ++column_;
  }

  void sequence(unsigned char final) {
    switch (final) {
      case 'C': ++column_; break;
      case 'D': --column_; break;
      case 'E':
      case 'H': column_ = 1; break;
      case 'G': column_ = parameter_; break;
      case 'A':
      case 'B':
      case 'J': break;
      default: std::abort();
    }
    if (column_ < 1 || column_ > msmatch::lineWidth) std::abort();
  }

  State state_ = State::text;
  int continuationBytes_ = 0;
  int parameter_ = 0;
  int column_ = 1;
  std::size_t total_ = 0;
};

msmatch::testing::DiscardedBytes afterRuns;

// The fuzz input as piped bytes; at each wait for a key the console has just
// flushed, so the tracked column must equal the console's.
class PipedBytes : public msmatch::ByteSource {
 public:
  PipedBytes(const std::uint8_t* data, std::size_t size, const ColumnTracker& tracker)
      : data_(data), size_(size), tracker_(tracker) {}
  bool nextByte(unsigned char& byte) override {
    msmatch::console().flush();
    if (!tracker_.betweenCharacters() || tracker_.column() != msmatch::console().column())
      std::abort();
    if (next_ == size_) return false;
    byte = data_[next_++];
    return true;
  }
  bool nextByteWithin(int, unsigned char& byte) override { return nextByte(byte); }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t next_ = 0;
  const ColumnTracker& tracker_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::size_t used = 0;
  for (int lineEnds = 0; used < size && lineEnds < maxRequestLines; ++used) {
    if (data[used] == '\n' || data[used] == '\r') ++lineEnds;
  }
  size = used;
  ColumnTracker tracker;
  msmatch::console().reset(tracker);
  msmatch::clearPendingFault();
  msmatch::establishArithmeticSettings();
  PipedBytes bytes(data, size, tracker);
  msmatch::PipedKeyDecoder keys(bytes);
  try {
    msmatch::runDialogue(msmatch::console(), keys,
                         {.boardLines = size % 2 == 1, .stubImpedanceOhms = std::nullopt});
  } catch (const msmatch::ProgramStop&) {
  }
  msmatch::console().flush();
  if (!tracker.betweenCharacters() || tracker.column() != msmatch::console().column()) std::abort();
  if (tracker.total() > outputBytesPerInputByte * (size + 1)) std::abort();
  msmatch::console().reset(afterRuns);  // the tracker is gone
  return 0;
}
