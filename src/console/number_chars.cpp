#include "console/number_chars.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

namespace msmatch {

NumberChars::NumberChars(double value) { keep(std::to_chars(text_, text_ + capacity, value)); }

NumberChars::NumberChars(float value) { keep(std::to_chars(text_, text_ + capacity, value)); }

NumberChars::NumberChars(long long value) { keep(std::to_chars(text_, text_ + capacity, value)); }

NumberChars::NumberChars(double value, std::chars_format format, int precision) {
  keep(std::to_chars(text_, text_ + capacity, value, format, std::min(precision, maxPrecision)));
}

// The capacity leaves no way to fail. Were it ever wrong, a text cut short
// would pass for a number: better no run at all.
void NumberChars::keep(std::to_chars_result written) {
  if (written.ec != std::errc{}) std::abort();
  length_ = static_cast<std::size_t>(written.ptr - text_);
}

}  // namespace msmatch
