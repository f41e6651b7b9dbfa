#pragma once
// The version 2.0 keywords the reader knows, by their names in brackets.
#include <optional>
#include <string_view>

namespace msmatch::touchstone {

enum class Keyword {
  version,
  numberOfPorts,
  twoPortDataOrder,
  numberOfFrequencies,
  numberOfNoiseFrequencies,
  reference,
  matrixFormat,
  beginInformation,
  endInformation,
  networkData,
  noiseData,
  end,
};

// The keyword of a name as written between the brackets, in any case.
std::optional<Keyword> keywordNamed(std::string_view name);

// "[Number of Ports]" and so on, for messages.
std::string_view bracketed(Keyword keyword);

}  // namespace msmatch::touchstone
