#include "touchstone/option_line.h"

#include <array>
#include <cstddef>
#include <optional>

#include "touchstone/number_tokens.h"
#include "touchstone/text_lines.h"

namespace msmatch::touchstone {

namespace {

constexpr std::array<FrequencyUnit, 4> units{{{"Hz", 1e9}, {"kHz", 1e6}, {"MHz", 1e3}, {"GHz", 1}}};

struct FormatName {
  std::string_view name;
  DataFormat format;
};
constexpr std::array<FormatName, 3> formats{{{"MA", DataFormat::magnitudeAngle},
                                             {"DB", DataFormat::decibelAngle},
                                             {"RI", DataFormat::realImaginary}}};

// The parameters a Touchstone file may hold; only S is read.
constexpr std::array<std::string_view, 5> parameters{"S", "Y", "Z", "H", "G"};

template <typename Table, typename Name>
std::optional<std::size_t> indexOf(const Table& table, std::string_view token, Name nameOf) {
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (sameIgnoringCase(token, nameOf(table[i]))) return i;
  }
  return std::nullopt;
}

// Each kind of token at most once.
struct Seen {
  bool unit = false;
  bool parameter = false;
  bool format = false;
  bool resistance = false;
};

Refusal refused(std::string what) { return {std::move(what)}; }

}  // namespace

OrRefusal<OptionLine> readOptionLine(const std::vector<std::string_view>& tokens) {
  OptionLine options;
  Seen seen;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const std::string_view token = tokens[i];
    if (const auto unit = indexOf(units, token, [](const FrequencyUnit& u) { return u.name; })) {
      if (seen.unit) return refused("two frequency units in the option line");
      seen.unit = true;
      options.unit = units[*unit];
    } else if (const auto format =
                   indexOf(formats, token, [](const FormatName& f) { return f.name; })) {
      if (seen.format) return refused("two data formats in the option line");
      seen.format = true;
      options.format = formats[*format].format;
    } else if (const auto parameter =
                   indexOf(parameters, token, [](std::string_view p) { return p; })) {
      if (seen.parameter) return refused("two parameters in the option line");
      seen.parameter = true;
      if (*parameter != 0) {
        return refused(std::string(parameters[*parameter]) +
                       "-parameters in the option line: only S-parameters are read");
      }
    } else if (sameIgnoringCase(token, "R")) {
      if (seen.resistance) return refused("two reference resistances in the option line");
      seen.resistance = true;
      if (i + 1 == tokens.size()) return refused("R without its resistance in the option line");
      const std::optional<double> ohms = numberOf(tokens[++i]);
      if (!ohms)
        return refused("the reference resistance " + quoted(tokens[i]) + " is not a number");
      if (!(*ohms > 0))
        return refused("the reference resistance " + quoted(tokens[i]) + " is not above zero");
      options.referenceOhms = *ohms;
    } else {
      return refused(quoted(token) +
                     " in the option line is none of a frequency unit (Hz, kHz, MHz, GHz), the "
                     "parameter S, a data format (MA, DB, RI) and R <ohms>");
    }
  }
  return options;
}

}  // namespace msmatch::touchstone
