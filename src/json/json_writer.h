#pragma once
// JSON text, written as it is made: objects, arrays, keys, numbers, strings
// and null, with the commas put in, into a buffer that goes to a byte sink.
// JSON has no form for an infinity or a not-a-number: such a number is
// written as null.
#include <cstddef>
#include <cstring>
#include <string_view>

#include "console/console_output.h"
#include "console/held_output.h"
#include "numeric/number_model.h"

namespace msmatch {

class JsonWriter final : public HeldOutput {
 public:
  explicit JsonWriter(ByteSink& sink) : sink_(sink) {}
  JsonWriter(const JsonWriter&) = delete;
  JsonWriter& operator=(const JsonWriter&) = delete;

  void beginObject();
  void endObject();
  void beginArray();
  void endArray();
  // The name of the next value of the open object: plain ASCII, no escapes.
  void key(std::string_view name);

  // The shortest text that reads back as the same Real: 2.55, not 2.549999952316284.
  void real(Real value);
  // The shortest text that reads back as the same double.
  void number(double value);
  void integer(long long value);
  void string(std::string_view text);
  void null();

  // Ends the top-level value just written: one line of JSON Lines.
  void endLine();

  // Sends what is buffered.
  void flush() override;

 private:
  // Deeper than any object the program writes.
  static constexpr int maxDepth = 16;

  void beforeValue();
  void quoted(std::string_view text);
  template <typename Number>
  void numberText(Number value);
  void open(char bracket);
  void close(char bracket);
  // Into the buffer; most pieces fit at once.
  void emit(std::string_view bytes) {
    if (bytes.size() > sizeof buffer_ - buffered_) return emitInParts(bytes);
    std::memcpy(buffer_ + buffered_, bytes.data(), bytes.size());
    buffered_ += bytes.size();
  }
  void emitInParts(std::string_view bytes);
  void emitByte(char byte) {
    if (buffered_ == sizeof buffer_) flush();
    buffer_[buffered_++] = byte;
  }
  // The next count bytes of the buffer (a count far below its size), flushed
  // first if they are not free.
  char* room(std::size_t count);

  ByteSink& sink_;
  // As large as the blocks the input is read in: a long run of answers
  // goes out in few writes.
  char buffer_[65536];
  std::size_t buffered_ = 0;
  // For each open object or array: whether a value is in it yet.
  bool hasValue_[maxDepth] = {};
  int depth_ = 0;
  bool afterKey_ = false;
};

}  // namespace msmatch
