#include "app/option_number.h"

#include <charconv>
#include <cmath>
#include <cstddef>

namespace msmatch {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool sameLetters(std::string_view text, std::string_view lowerCase) {
  if (text.size() != lowerCase.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c =
        text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
    if (c != lowerCase[i]) return false;
  }
  return true;
}

// A number with a unit after it: the number divided by the unit's count in
// the option's own unit (divided, not multiplied by a rounded inverse, so
// that 31 mil is the double of 0.031 in), or a plain number divided by
// plainCount.
struct UnitCount {
  std::string_view name;  // lower case
  double count;
};

template <std::size_t size>
std::optional<double> numberWithUnit(std::string_view text, const UnitCount (&units)[size],
                                     double plainCount) {
  text = trimmed(text);
  for (const UnitCount& unit : units) {
    if (text.size() <= unit.name.size()) continue;
    const std::string_view tail = text.substr(text.size() - unit.name.size());
    const std::string_view number = text.substr(0, text.size() - unit.name.size());
    if (!sameLetters(tail, unit.name)) continue;
    const std::optional<double> value = optionNumber(number);
    if (!value) return std::nullopt;
    return *value / unit.count;
  }
  const std::optional<double> value = optionNumber(text);
  if (!value) return std::nullopt;
  return *value / plainCount;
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

std::optional<double> optionFrequencyGhz(std::string_view text) {
  static constexpr UnitCount units[] = {{"ghz", 1}, {"mhz", 1000}};
  return numberWithUnit(text, units, 1);
}

std::optional<double> optionLengthIn(std::string_view text, LengthUnit unit) {
  static constexpr UnitCount units[] = {{"mil", milsPerInch},
                                        {"mm", millimetresPerInch},
                                        {"um", millimetresPerInch * 1000},
                                        {"in", 1}};
  return numberWithUnit(text, units, unitsPerInch(unit));
}

std::optional<LengthUnit> lengthUnitNamed(std::string_view name) {
  for (const LengthUnit unit : {LengthUnit::inch, LengthUnit::millimetre, LengthUnit::mil}) {
    if (name == unitName(unit)) return unit;
  }
  return std::nullopt;
}

}  // namespace msmatch
