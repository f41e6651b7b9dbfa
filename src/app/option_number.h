#pragma once
// The numbers that options take, read by one reader against each option's
// stated range (the manual states them too): a value outside its range is
// refused before anything runs, not carried into a design that faults or
// says something false about the transistor.
#include <optional>
#include <string_view>

#include "numeric/length_unit.h"

namespace msmatch {

// The closed range of an option's values, and how a refusal states it.
struct ValueRange {
  double lowest;
  double highest;
  std::string_view stated;  // "from 0.001 to 1000 GHz"
};

// The frequency of a stage: from 1 MHz, well below any microstrip board, to
// 1 THz, beyond which no transistor file reaches.
inline constexpr ValueRange frequencyRange{1e-3, 1e3, "from 0.001 to 1000 GHz"};
// The dielectric constant: from air to the largest for which Hammerstad and
// Jensen (1980) state the board model's accuracy.
inline constexpr ValueRange dielectricConstantRange{1, 128, "from 1 to 128"};
// The substrate: from 2.5 micrometres, thinner than any thin-film substrate,
// to an inch; the conductor is above zero and thinner than the substrate.
inline constexpr ValueRange substrateThicknessRange{1e-4, 1, "from 0.0001 to 1 inch"};
// A source, a load or a stub line: a milliohm to a megohm, beyond every
// termination or strip a board carries.
inline constexpr ValueRange resistanceRange{1e-3, 1e6, "from 0.001 to 1000000 ohms"};

// The double stub's spacing: away from no length and half a wave, where
// the spacing line would turn nothing and the stubs' susceptances grow
// without bound.
inline constexpr ValueRange stubSpacingRange{0.01, 0.49, "from 0.01 to 0.49 wavelengths"};

// The whole text as a decimal number, with blanks or tabs around it and a
// leading '+' taken; none for anything else (hexadecimal, inf, nan, a unit
// after the number, nothing at all).
std::optional<double> optionNumber(std::string_view text);

// The same, and only within the range.
std::optional<double> optionNumberWithin(std::string_view text, const ValueRange& range);

// A frequency in GHz: a number, or a number with GHz or MHz after it (in any
// case, blanks between taken), as a user writes it on a board's drawing.
std::optional<double> optionFrequencyGhz(std::string_view text);

// A length in inches: a number in the given unit, or a number with a unit of
// its own after it (in, mm, mil or um, in any case, blanks between taken).
std::optional<double> optionLengthIn(std::string_view text, LengthUnit unit);

// The unit as --units names it: in, mm or mil.
std::optional<LengthUnit> lengthUnitNamed(std::string_view name);

}  // namespace msmatch
