#include "touchstone/number_tokens.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace msmatch::touchstone {

std::optional<double> numberOf(std::string_view token) {
  // std::from_chars takes no plus sign, but a file may write one.
  if (token.size() > 1 && token.front() == '+' && token[1] != '-' && token[1] != '+') {
    token.remove_prefix(1);
  }
  double value = 0;
  const auto [end, error] =
      std::from_chars(token.data(), token.data() + token.size(), value, std::chars_format::general);
  if (error != std::errc{} || end != token.data() + token.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

std::optional<int> countOf(std::string_view token) {
  if (token.empty() || token.size() > 9) return std::nullopt;
  int value = 0;
  for (const char digit : token) {
    if (digit < '0' || digit > '9') return std::nullopt;
    value = value * 10 + (digit - '0');
  }
  return value;
}

// The capacity leaves no way to fail. Were it ever wrong, a number cut short
// would be written as another number: better no run at all.
ShortestText::ShortestText(double value) {
  const std::to_chars_result written = std::to_chars(text_, text_ + capacity, value);
  if (written.ec != std::errc{}) std::abort();
  length_ = static_cast<std::size_t>(written.ptr - text_);
}

}  // namespace msmatch::touchstone
