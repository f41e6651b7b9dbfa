#pragma once
// Numbers as Touchstone files write them: one token of decimal text read to
// the nearest double, and the shortest text that reads back to the same
// double, so that a written file reads back exactly.
#include <cstddef>
#include <optional>
#include <string_view>

namespace msmatch::touchstone {

// The whole token as a finite decimal number: an optional sign, digits with
// an optional point, an optional exponent. Anything else (a comma, a
// letter, an infinity, a value beyond the range of a double) is none.
std::optional<double> numberOf(std::string_view token);

// The whole token as a whole number of at most nine digits, none otherwise.
std::optional<int> countOf(std::string_view token);

// The shortest text of a finite double that reads back as the same value
// (std::to_chars without a format). This layer is built on nothing, so it
// keeps its own buffer rather than the console's: the longest such text,
// "-2.2250738585072014e-308", is 24 characters.
class ShortestText {
 public:
  explicit ShortestText(double value);
  ShortestText(const ShortestText&) = delete;
  ShortestText& operator=(const ShortestText&) = delete;

  std::string_view view() const { return {text_, length_}; }

 private:
  static constexpr std::size_t capacity = 32;
  char text_[capacity];
  std::size_t length_;
};

}  // namespace msmatch::touchstone
