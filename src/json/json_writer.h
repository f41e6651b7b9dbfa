#pragma once
// JSON text, written as it is made: objects, arrays, keys, numbers, strings
// and null, with the commas put in, into a buffer that goes to a byte sink.
// JSON has no form for an infinity or a not-a-number: such a number is
// written as null.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/held_output.h"
#include "console/output_buffer.h"
#include "numeric/number_model.h"

namespace msmatch {

// The text JsonWriter::number writes for a double, made once for a value
// that a line writes more than once: a section's figures come again in its
// network. Another value of the same bits has the same text.
class JsonNumber {
 public:
  explicit JsonNumber(double value);
  std::string_view view() const { return {text_, length_}; }
  bool isOf(double value) const;
  double value() const { return std::bit_cast<double>(bits_); }

 private:
  // The longest shortest round-trip text of a double, -2.2250738585072014e-308,
  // is 24 characters.
  static constexpr std::size_t capacity = 32;

  void keep(std::string_view text);

  std::uint64_t bits_;
  char text_[capacity];
  std::size_t length_;
};

class JsonWriter final : public HeldOutput {
 public:
  explicit JsonWriter(ByteSink& sink) : buffer_(sink) {}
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
  // The same text, made already.
  void number(const JsonNumber& text);
  // "name": [first, second], each as real() or number() writes it: a
  // complex value, or a value per port.
  void realPair(std::string_view name, Real first, Real second);
  void numberPair(std::string_view name, double first, double second);
  void integer(long long value);
  void string(std::string_view text);
  void boolean(bool value);
  void null();

  // With mils asked for (--units mil), the number of every member whose
  // name ends in _in is followed by the same length in mils, NAME_mil
  // (null for null): the members a reader knows stay as they are.
  void addMils(bool mils) { mils_ = mils; }

  // Ends the top-level value just written: one line of JSON Lines.
  void endLine();

  // Sends what is buffered.
  void flush() override;

 private:
  // Deeper than any object the program writes; each open asserts it.
  static constexpr int maxDepth = 16;

  void beforeValue();
  void quoted(std::string_view text);
  void escapeCodeUnit(char32_t unit);
  template <typename Number>
  void numberText(Number value);
  void open(char bracket);
  void close(char bracket);
  void doubleText(double value);
  void emit(std::string_view bytes) { buffer_.put(bytes); }
  void emitByte(char byte) { buffer_.put(byte); }

  // As large as the blocks the input is read in: a long run of answers
  // goes out in few writes.
  OutputBuffer<65536> buffer_;
  // The texts of the doubles written lately, by their bits: a line writes
  // many of its figures twice (a stub's solutions again as networks), and
  // the shortest text is the dearest part of writing a number. Another
  // value of the same bits has the same text.
  struct RecentText {
    std::uint64_t bits = 0;
    std::uint8_t length = 0;  // none yet
    char text[31] = {};
  };
  static constexpr int recentTextBits = 8;
  RecentText recentTexts_[1 << recentTextBits];
  // For each open object or array: whether a value is in it yet.
  bool hasValue_[maxDepth] = {};
  int depth_ = 0;
  bool afterKey_ = false;
  bool mils_ = false;
  // The _in member whose value is being written, while mils are asked for;
  // empty otherwise.
  std::string inchMember_;
  void milsAfter(std::optional<double> inches);
};

}  // namespace msmatch
