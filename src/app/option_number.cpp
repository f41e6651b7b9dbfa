#include "app/option_number.h"

#include <charconv>
#include <cmath>

namespace msmatch {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

std::optional<double> optionNumber(std::string_view text) {
  text = trimmed(text);
  // std::from_chars takes no plus sign, but a shell user may write one; a
  // sign after it is refused.
  if (text.starts_with('+')) {
    text.remove_prefix(1);
    if (text.starts_with('-')) return std::nullopt;
  }
  double value = 0;
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(text.data(), last, value, std::chars_format::general);
  if (error != std::errc() || end != last || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<double> optionNumberWithin(std::string_view text, const ValueRange& range) {
  const std::optional<double> value = optionNumber(text);
  if (!value || !(*value >= range.lowest && *value <= range.highest)) return std::nullopt;
  return value;
}

}  // namespace msmatch
