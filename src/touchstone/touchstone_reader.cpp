#include "touchstone/touchstone_reader.h"

#include <cstddef>
#include <utility>
#include <vector>

#include "touchstone/keywords.h"
#include "touchstone/network_records.h"
#include "touchstone/number_tokens.h"
#include "touchstone/option_line.h"
#include "touchstone/text_lines.h"

namespace msmatch::touchstone {

namespace {

// The number of ports a version 1 file's name gives: the N of ".sNp".
std::optional<int> portsOfFileName(std::string_view fileName) {
  const std::size_t dot = fileName.rfind('.');
  if (dot == std::string_view::npos) return std::nullopt;
  const std::string_view ending = fileName.substr(dot + 1);
  if (ending.size() < 3 || (ending.front() != 's' && ending.front() != 'S') ||
      (ending.back() != 'p' && ending.back() != 'P')) {
    return std::nullopt;
  }
  return countOf(ending.substr(1, ending.size() - 2));
}

// The name between the brackets of a keyword line; none when the line does
// not open with '[' or has no closing bracket.
std::optional<std::string_view> keywordNameOf(std::string_view content) {
  const std::size_t open = content.find_first_not_of(" \t\r\v\f");
  if (open == std::string_view::npos || content[open] != '[') return std::nullopt;
  const std::size_t close = content.find(']', open);
  if (close == std::string_view::npos) return std::nullopt;
  return content.substr(open + 1, close - open - 1);
}

std::string portsRefused(int ports) {
  return "a " + std::to_string(ports) + "-port file: only two-port data is read";
}

// The keywords that take exactly one value, and those that take none.
bool takesOneValue(Keyword keyword) {
  switch (keyword) {
    case Keyword::version:
    case Keyword::numberOfPorts:
    case Keyword::twoPortDataOrder:
    case Keyword::numberOfFrequencies:
    case Keyword::numberOfNoiseFrequencies:
    case Keyword::matrixFormat: return true;
    default: return false;
  }
}

// The header of a version 2.0 file, as far as it has been read.
struct VersionTwoHeader {
  std::optional<int> ports;
  std::optional<PairOrder> order;
  std::optional<int> frequencies;
  LineNumber frequenciesLine = 0;
  bool noiseFrequencies = false;
  bool matrixFormat = false;
  std::vector<double> references;
  LineNumber referenceLine = 0;  // 0 when there is no [Reference]
};

class Reader {
 public:
  Reader(std::string_view fileName, LineNumber linesBefore)
      : fileName_(fileName), lineNumber_(linesBefore) {}

  OrRefusal<TwoPortData> read(std::string_view text);

 private:
  enum class Version { undecided, one, two };
  enum class Section { header, networkData, noiseData, information, ended };

  static constexpr std::size_t portCount = 2;

  // A step of the reading: none when it goes on, else why the file is
  // refused.
  using Step = std::optional<Refusal>;

  Step takeLine(std::string_view line);
  Step decideVersion(std::string_view content);
  Step takeOptionLine(std::string_view content);
  Step takeKeyword(std::string_view content);
  Step takeHeaderKeyword(Keyword keyword, const std::vector<std::string_view>& values);
  Step takeCount(Keyword keyword, std::string_view value, std::optional<int>& count);
  Step takeReferences(const std::vector<std::string_view>& tokens);
  Step openNetworkData();
  Step closeNetworkData();
  Step takeData(const std::vector<std::string_view>& tokens);
  Step finish();
  TwoPortData data();

  Refusal refuse(const std::string& what) const { return refuseAt(lineNumber_, what); }
  Refusal refuseAt(LineNumber line, const std::string& what) const;

  std::string_view fileName_;
  LineNumber lineNumber_ = 0;
  Version version_ = Version::undecided;
  LineNumber versionLine_ = 0;
  Section section_ = Section::header;
  LineNumber informationLine_ = 0;
  std::optional<OptionLine> options_;
  VersionTwoHeader header_;
  std::optional<NetworkRecords> records_;
};

Refusal Reader::refuseAt(LineNumber line, const std::string& what) const {
  return {std::string(fileName_) + ":" + std::to_string(line) + ": " + what};
}

OrRefusal<TwoPortData> Reader::read(std::string_view text) {
  // Editors on some systems open a UTF-8 file with a byte-order mark; it is
  // no part of the first line. A UTF-16 file would read as nothing but
  // garbled tokens, so it is told as what it is.
  constexpr std::string_view utf8Mark = "\xef\xbb\xbf";
  if (text.starts_with(utf8Mark)) text.remove_prefix(utf8Mark.size());
  if (text.starts_with("\xff\xfe") || text.starts_with("\xfe\xff")) {
    return Refusal{
        std::string(fileName_) +
        ":1: a UTF-16 file, as its byte-order mark says: only ASCII or UTF-8 text is read"};
  }
  // A line ends at LF, CR LF or a lone CR, as old Macintosh files end them.
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    ++lineNumber_;
    if (Step refused = takeLine(text.substr(start, end - start))) return *std::move(refused);
    start = end + (text.substr(end, 2) == "\r\n" ? 2 : 1);
  }
  if (lineNumber_ == 0) lineNumber_ = 1;
  if (Step refused = finish()) return *std::move(refused);
  return data();
}

Reader::Step Reader::takeLine(std::string_view line) {
  const std::string_view content = withoutComment(line);
  const std::vector<std::string_view> tokens = tokensOf(content);
  if (tokens.empty() || section_ == Section::ended) return std::nullopt;
  if (version_ == Version::undecided) {
    if (Step refused = decideVersion(content)) return refused;
  }
  if (section_ == Section::information) {
    // Everything up to [End Information] is skipped.
    const std::optional<std::string_view> name = keywordNameOf(content);
    if (name && keywordNamed(*name) == Keyword::endInformation) section_ = Section::header;
    return std::nullopt;
  }
  if (header_.referenceLine != 0 && header_.references.size() < portCount &&
      tokens.front().front() != '[' && tokens.front().front() != '#') {
    return takeReferences(tokens);
  }
  if (tokens.front().front() == '#') return takeOptionLine(content);
  if (tokens.front().front() == '[') return takeKeyword(content);
  return takeData(tokens);
}

// A version 2.0 file opens with [Version]; any other first line opens a
// version 1 file.
Reader::Step Reader::decideVersion(std::string_view content) {
  const std::optional<std::string_view> name = keywordNameOf(content);
  if (name && keywordNamed(*name) == Keyword::version) {
    version_ = Version::two;
    versionLine_ = lineNumber_;
    return std::nullopt;
  }
  version_ = Version::one;
  const std::optional<int> ports = portsOfFileName(fileName_);
  if (ports && *ports != 2) return refuse(portsRefused(*ports));
  return std::nullopt;
}

Reader::Step Reader::takeOptionLine(std::string_view content) {
  // Only the first option line counts.
  if (options_) return std::nullopt;
  const std::size_t hash = content.find('#');
  const OrRefusal<OptionLine> read = readOptionLine(tokensOf(content.substr(hash + 1)));
  if (read.refused()) return refuse(read.refusal());
  options_ = read.value();
  return std::nullopt;
}

Reader::Step Reader::takeKeyword(std::string_view content) {
  const std::optional<std::string_view> name = keywordNameOf(content);
  if (!name) return refuse("a keyword without its closing ']'");
  const std::optional<Keyword> keyword = keywordNamed(*name);
  if (!keyword) {
    // The name with its brackets, as the line writes it.
    const auto open = static_cast<std::size_t>(name->data() - content.data()) - 1;
    return refuse("unknown keyword " + quoted(content.substr(open, name->size() + 2)));
  }
  const std::string named(bracketed(*keyword));
  if (*keyword == Keyword::version && lineNumber_ != versionLine_) {
    return refuse("[Version] after the first line: it opens a version 2.0 file");
  }
  if (version_ != Version::two) {
    return refuse(named + " in a version 1 file (a version 2.0 file opens with [Version] 2.0)");
  }
  const std::vector<std::string_view> values = tokensOf(content.substr(content.find(']') + 1));
  if (takesOneValue(*keyword) && values.size() != 1) return refuse(named + " takes one value");
  if (!takesOneValue(*keyword) && *keyword != Keyword::reference && !values.empty()) {
    return refuse(named + " takes no value");
  }
  switch (section_) {
    case Section::header: return takeHeaderKeyword(*keyword, values);
    case Section::networkData:
      if (*keyword == Keyword::noiseData || *keyword == Keyword::end) {
        if (Step refused = closeNetworkData()) return refused;
        section_ = *keyword == Keyword::end ? Section::ended : Section::noiseData;
        return std::nullopt;
      }
      return refuse(named + " inside the network data");
    case Section::noiseData:
      if (*keyword == Keyword::end) {
        section_ = Section::ended;
        return std::nullopt;
      }
      return refuse(named + " inside the noise data");
    case Section::information:
    case Section::ended: break;
  }
  return std::nullopt;
}

Reader::Step Reader::takeHeaderKeyword(Keyword keyword,
                                       const std::vector<std::string_view>& values) {
  switch (keyword) {
    case Keyword::version:
      if (values[0] != "2.0") {
        return refuse("[Version] " + quoted(values[0]) +
                      ": version 2.0 is read, or version 1, which has no [Version]");
      }
      return std::nullopt;
    case Keyword::numberOfPorts:
      if (Step refused = takeCount(keyword, values[0], header_.ports)) return refused;
      if (*header_.ports != 2) return refuse(portsRefused(*header_.ports));
      return std::nullopt;
    case Keyword::twoPortDataOrder:
      if (header_.order) return refuse("a second [Two-Port Data Order]");
      if (values[0] == "12_21") {
        header_.order = PairOrder::order12_21;
      } else if (values[0] == "21_12") {
        header_.order = PairOrder::order21_12;
      } else {
        return refuse("[Two-Port Data Order] " + quoted(values[0]) + ": 12_21 or 21_12");
      }
      return std::nullopt;
    case Keyword::numberOfFrequencies:
      header_.frequenciesLine = lineNumber_;
      return takeCount(keyword, values[0], header_.frequencies);
    case Keyword::numberOfNoiseFrequencies: {
      if (header_.noiseFrequencies) return refuse("a second [Number of Noise Frequencies]");
      header_.noiseFrequencies = true;
      std::optional<int> noiseFrequencies;
      return takeCount(keyword, values[0], noiseFrequencies);
    }
    case Keyword::reference:
      if (header_.referenceLine != 0) return refuse("a second [Reference]");
      header_.referenceLine = lineNumber_;
      if (values.empty()) return std::nullopt;
      return takeReferences(values);
    case Keyword::matrixFormat:
      if (header_.matrixFormat) return refuse("a second [Matrix Format]");
      header_.matrixFormat = true;
      if (!sameIgnoringCase(values[0], "Full")) {
        return refuse("[Matrix Format] " + quoted(values[0]) +
                      ": only Full is read for two-port data");
      }
      return std::nullopt;
    case Keyword::beginInformation:
      section_ = Section::information;
      informationLine_ = lineNumber_;
      return std::nullopt;
    case Keyword::networkData: return openNetworkData();
    case Keyword::endInformation:
    case Keyword::noiseData:
    case Keyword::end: break;
  }
  return refuse(std::string(bracketed(keyword)) + " before [Network Data]");
}

Reader::Step Reader::takeCount(Keyword keyword, std::string_view value, std::optional<int>& count) {
  if (count) return refuse("a second " + std::string(bracketed(keyword)));
  count = countOf(value);
  if (!count || *count == 0) {
    return refuse(std::string(bracketed(keyword)) + " " + quoted(value) +
                  " is not a whole number above zero");
  }
  return std::nullopt;
}

// The resistances of [Reference], on its own line and on the lines after it
// until there is one for each port.
Reader::Step Reader::takeReferences(const std::vector<std::string_view>& tokens) {
  for (const std::string_view token : tokens) {
    if (header_.references.size() == portCount) {
      return refuse("[Reference] gives more than one resistance for each of the 2 ports");
    }
    const std::optional<double> ohms = numberOf(token);
    if (!ohms) return refuse("the reference resistance " + quoted(token) + " is not a number");
    if (!(*ohms > 0)) {
      return refuse("the reference resistance " + quoted(token) + " is not above zero");
    }
    header_.references.push_back(*ohms);
  }
  return std::nullopt;
}

Reader::Step Reader::openNetworkData() {
  if (!options_)
    return refuse("no option line (# <unit> S <MA|DB|RI> R <ohms>) before [Network Data]");
  if (!header_.ports) return refuse("no [Number of Ports] before [Network Data]");
  if (!header_.order) return refuse("no [Two-Port Data Order] before [Network Data]");
  if (!header_.frequencies) return refuse("no [Number of Frequencies] before [Network Data]");
  if (header_.referenceLine != 0 && header_.references.size() < portCount) {
    return refuseAt(header_.referenceLine, "[Reference] gives " +
                                               std::to_string(header_.references.size()) +
                                               " of the 2 port resistances");
  }
  records_.emplace(RecordRules{.options = *options_,
                               .order = *header_.order,
                               .noiseFollowsByFrequency = false,
                               .recordsWrapAlike = false,
                               .expectedRecords = header_.frequencies,
                               .expectedRecordsLine = header_.frequenciesLine});
  section_ = Section::networkData;
  return std::nullopt;
}

Reader::Step Reader::closeNetworkData() {
  if (const std::optional<Refusal> unfinished = records_->finish()) {
    return refuseAt(records_->lastDataLine(), unfinished->message);
  }
  if (records_->recordCount() != *header_.frequencies) {
    return refuse("[Number of Frequencies] (line " + std::to_string(header_.frequenciesLine) +
                  ") gives " + std::to_string(*header_.frequencies) + ", the network data holds " +
                  std::to_string(records_->recordCount()));
  }
  return std::nullopt;
}

Reader::Step Reader::takeData(const std::vector<std::string_view>& tokens) {
  if (version_ == Version::two) {
    if (section_ == Section::noiseData) {
      records_->takeNoiseLine(tokens, lineNumber_);
      return std::nullopt;
    }
    if (section_ != Section::networkData) return refuse("data before [Network Data]");
  } else if (!records_) {
    if (!options_) {
      return refuse("no option line (# <unit> S <MA|DB|RI> R <ohms>) before the network data");
    }
    records_.emplace(RecordRules{.options = *options_,
                                 .order = PairOrder::order21_12,
                                 .noiseFollowsByFrequency = true,
                                 .recordsWrapAlike = true,
                                 .expectedRecords = std::nullopt,
                                 .expectedRecordsLine = 0});
  }
  const std::optional<Refusal> refused = records_->takeLine(tokens, lineNumber_);
  if (!refused) return std::nullopt;
  return refuse(refused->message);
}

Reader::Step Reader::finish() {
  if (header_.referenceLine != 0 && header_.references.size() < portCount) {
    return refuseAt(header_.referenceLine, "[Reference] gives " +
                                               std::to_string(header_.references.size()) +
                                               " of the 2 port resistances");
  }
  if (version_ != Version::two) {
    if (!records_) return refuse("no network data");
    const std::optional<Refusal> unfinished = records_->finish();
    if (!unfinished) return std::nullopt;
    return refuseAt(records_->lastDataLine(), unfinished->message);
  }
  switch (section_) {
    case Section::header: return refuse("no [Network Data]");
    case Section::networkData: {
      if (const std::optional<Refusal> unfinished = records_->finish()) {
        return refuseAt(records_->lastDataLine(), unfinished->message);
      }
      return refuse("no [End] after the network data");
    }
    case Section::noiseData: return refuse("no [End] after the noise data");
    case Section::information:
      return refuse("no [End Information] for the [Begin Information] of line " +
                    std::to_string(informationLine_));
    case Section::ended: break;
  }
  return std::nullopt;
}

TwoPortData Reader::data() {
  TwoPortData data;
  data.referenceOhms = {options_->referenceOhms, options_->referenceOhms};
  if (header_.references.size() == portCount) {
    data.referenceOhms = {header_.references[0], header_.references[1]};
  }
  data.points = records_->takePoints();
  data.noise = records_->takeNoise();
  if (const std::optional<Refusal>& trouble = records_->noiseTrouble()) {
    data.noiseTrouble = refuseAt(records_->noiseTroubleLine(), trouble->message).message;
  }
  return data;
}

}  // namespace

OrRefusal<TwoPortData> readTouchstone(std::string_view text, std::string_view fileName) {
  return readTouchstoneAfterLines(text, fileName, 0);
}

OrRefusal<TwoPortData> readTouchstoneAfterLines(std::string_view text, std::string_view fileName,
                                                LineNumber linesBefore) {
  return Reader(fileName, linesBefore).read(text);
}

}  // namespace msmatch::touchstone
