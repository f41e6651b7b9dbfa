#include "touchstone/keywords.h"

#include <array>

#include "touchstone/text_lines.h"

namespace msmatch::touchstone {

namespace {

struct KeywordName {
  Keyword keyword;
  std::string_view bracketed;
};

constexpr std::array<KeywordName, 12> names{{
    {Keyword::version, "[Version]"},
    {Keyword::numberOfPorts, "[Number of Ports]"},
    {Keyword::twoPortDataOrder, "[Two-Port Data Order]"},
    {Keyword::numberOfFrequencies, "[Number of Frequencies]"},
    {Keyword::numberOfNoiseFrequencies, "[Number of Noise Frequencies]"},
    {Keyword::reference, "[Reference]"},
    {Keyword::matrixFormat, "[Matrix Format]"},
    {Keyword::beginInformation, "[Begin Information]"},
    {Keyword::endInformation, "[End Information]"},
    {Keyword::networkData, "[Network Data]"},
    {Keyword::noiseData, "[Noise Data]"},
    {Keyword::end, "[End]"},
}};

}  // namespace

std::optional<Keyword> keywordNamed(std::string_view name) {
  for (const KeywordName& entry : names) {
    if (sameIgnoringCase(name, entry.bracketed.substr(1, entry.bracketed.size() - 2))) {
      return entry.keyword;
    }
  }
  return std::nullopt;
}

std::string_view bracketed(Keyword keyword) {
  for (const KeywordName& entry : names) {
    if (entry.keyword == keyword) return entry.bracketed;
  }
  return "[]";
}

}  // namespace msmatch::touchstone
