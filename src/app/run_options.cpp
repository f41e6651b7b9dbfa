#include "app/run_options.h"

#include <cmath>
#include <vector>

#include "app/option_number.h"
#include "html/report_page.h"

namespace msmatch {
namespace {

constexpr int mostTransistors = 2;

Refusal refusedWith(std::string_view message) {
  return {"msmatch: " + std::string(message) + "; see 'msmatch --help'"};
}

// Three numbers separated by commas, blanks around each taken.
std::optional<std::vector<double>> threeNumbersOf(std::string_view text) {
  std::vector<double> values;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(',', start);
    const std::optional<double> value = optionNumber(text.substr(start, comma - start));
    if (!value) return std::nullopt;
    values.push_back(*value);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  if (values.size() != 3) return std::nullopt;
  return values;
}

struct ValueOption {
  std::string_view name;
  std::string_view value;  // as the help and a refusal name it
};

constexpr ValueOption frequencyOption{"--frequency", "GHZ"};
constexpr ValueOption substrateOption{"--substrate", "ER,H_IN,T_IN"};
constexpr ValueOption sourceOption{"--source", "OHMS"};
constexpr ValueOption loadOption{"--load", "OHMS"};
constexpr ValueOption touchstoneOption{"--touchstone", "DIR"};
constexpr ValueOption htmlSectionsOption{"--html-sections", "K"};
constexpr ValueOption networksOption{"--networks", "LIST"};
constexpr std::string_view forceOption = "--force";

Refusal wrongValue(const ValueOption& option, std::string_view what) {
  return refusedWith(std::string(option.name) + " " + std::string(option.value) + ": " +
                     std::string(what));
}

// A resistance to renormalise to.
OrRefusal<Done> takeOhms(double& target, std::string_view text, const ValueOption& option) {
  const std::optional<double> value = optionNumberWithin(text, resistanceRange);
  if (!value) {
    return wrongValue(option, "not a resistance " + std::string(resistanceRange.stated) + ": '" +
                                  std::string(text) + "'");
  }
  target = *value;
  return Done{};
}

bool within(double value, const ValueRange& range) {
  return value >= range.lowest && value <= range.highest;
}

// The board, each value within its range: a refusal names the first that
// is not.
OrRefusal<Done> takeBoard(StageBoard& board, std::string_view text, const ValueOption& option) {
  const std::optional<std::vector<double>> values = threeNumbersOf(text);
  if (!values) {
    return wrongValue(option, "not three numbers separated by commas: '" + std::string(text) + "'");
  }
  const double er = (*values)[0], h = (*values)[1], t = (*values)[2];
  const auto outside = [&](std::string_view what, std::string_view stated) {
    return wrongValue(option, std::string(what) + " is not " + std::string(stated) + ": '" +
                                  std::string(text) + "'");
  };
  if (!within(er, dielectricConstantRange)) return outside("ER", dielectricConstantRange.stated);
  if (!within(h, substrateThicknessRange)) return outside("H_IN", substrateThicknessRange.stated);
  if (!(t > 0 && t < h)) return outside("T_IN", "above 0 and below H_IN");
  board = {.dielectricConstant = er, .substrateThicknessIn = h, .conductorThicknessIn = t};
  return Done{};
}

OrRefusal<Done> takeValue(RunOptions& options, const ValueOption& option, std::string_view text) {
  StageRequest& request = options.stage;
  if (option.name == frequencyOption.name) {
    const std::optional<double> value = optionNumberWithin(text, frequencyRange);
    if (!value) {
      return wrongValue(option, "not a frequency " + std::string(frequencyRange.stated) + ": '" +
                                    std::string(text) + "'");
    }
    request.frequencyGhz = *value;
    options.frequencyGiven = true;
  } else if (option.name == substrateOption.name) {
    if (OrRefusal<Done> taken = takeBoard(request.board, text, option); taken.refused())
      return taken;
    options.boardGiven = true;
  } else if (option.name == sourceOption.name) {
    options.sourceGiven = true;
    return takeOhms(request.sourceOhms, text, option);
  } else if (option.name == loadOption.name) {
    options.loadGiven = true;
    return takeOhms(request.loadOhms, text, option);
  } else if (option.name == htmlSectionsOption.name) {
    constexpr ValueRange sections{0, mostFullSections, "from 0 to 1000000"};
    const std::optional<double> count = optionNumberWithin(text, sections);
    if (!count || std::floor(*count) != *count) {
      return wrongValue(option, "not a whole number " + std::string(sections.stated) + ": '" +
                                    std::string(text) + "'");
    }
    options.htmlSections = static_cast<long long>(*count);
  } else if (option.name == networksOption.name) {
    OrRefusal<NetworkList> list = parseNetworkList(text);
    if (list.refused()) return Refusal{list.refusal()};
    options.networks = std::move(list.value());
  } else {
    if (text.empty()) return wrongValue(option, "an empty directory name");
    options.touchstoneDirectory = std::string(text);
  }
  return Done{};
}

// Whether the option was given before: its value would be dropped for the
// last one without a word.
bool alreadyGiven(const RunOptions& options, const ValueOption& option) {
  if (option.name == frequencyOption.name) return options.frequencyGiven;
  if (option.name == substrateOption.name) return options.boardGiven;
  if (option.name == sourceOption.name) return options.sourceGiven;
  if (option.name == loadOption.name) return options.loadGiven;
  if (option.name == htmlSectionsOption.name) return options.htmlSections.has_value();
  if (option.name == networksOption.name) return options.networks.has_value();
  return options.touchstoneDirectory.has_value();
}

bool readsStageFiles(const FrontEnd& row) { return row.reads == FrontEndReads::stageFiles; }
bool takesNetworkFiles(const FrontEnd& row) { return row.takesNetworkFiles; }
bool takesPageSections(const FrontEnd& row) { return row.takesPageSections; }
bool takesNetworkList(const FrontEnd& row) { return row.takesNetworkList; }

}  // namespace

OrRefusal<ArgumentUse> takeRunOption(RunOptions& options, int argc, const char* const* argv,
                                     int& index) {
  const std::string_view argument = argv[index];
  if (argument == forceOption) {
    if (options.force) return refusedWith("--force given twice");
    options.force = true;
    return ArgumentUse::taken;
  }
  for (const ValueOption& option : {frequencyOption, substrateOption, sourceOption, loadOption,
                                    touchstoneOption, htmlSectionsOption, networksOption}) {
    if (argument != option.name) continue;
    if (index + 1 >= argc) {
      return refusedWith(std::string(option.name) + " needs " + std::string(option.value));
    }
    if (alreadyGiven(options, option)) {
      return refusedWith(std::string(option.name) + " given twice");
    }
    const OrRefusal<Done> taken = takeValue(options, option, argv[++index]);
    if (taken.refused()) return Refusal{taken.refusal()};
    return ArgumentUse::taken;
  }
  return ArgumentUse::notThese;
}

OrRefusal<Done> takeStageFile(RunOptions& options, const FrontEnd& row, std::string_view file) {
  if (static_cast<int>(options.stage.files.size()) == mostTransistors) {
    return refusedWith(std::string(row.option) + " takes at most two transistors");
  }
  options.stage.files.emplace_back(file);
  return Done{};
}

OrRefusal<FrontEndSettings> settleRunOptions(const RunOptions& options,
                                             std::span<const FrontEnd> rows, const FrontEnd& chosen,
                                             StageForm form,
                                             const std::vector<std::string>& inputFiles) {
  const std::string stageOptions = optionsOfRows(rows, readsStageFiles, " or ");
  if (options.force && !options.touchstoneDirectory)
    return refusedWith("--force needs --touchstone");
  if (chosen.reads == FrontEndReads::requestLines) {
    if (options.frequencyGiven) return refusedWith("--frequency needs " + stageOptions);
    if (options.boardGiven) return refusedWith("--substrate needs " + stageOptions);
    if (options.sourceGiven || options.loadGiven)
      return refusedWith("--source and --load need " + stageOptions);
  } else {
    const std::string stage(chosen.option);
    if (!options.frequencyGiven) return refusedWith(stage + " needs --frequency GHZ");
    if (!options.boardGiven) return refusedWith(stage + " needs --substrate ER,H_IN,T_IN");
    if (!inputFiles.empty()) return refusedWith(stage + " reads no request lines: no FILE with it");
  }
  if (options.htmlSections && readsStageFiles(chosen)) {
    return refusedWith("--html-sections and " + std::string(chosen.option) + " exclude each other");
  }
  if (options.htmlSections && !chosen.takesPageSections) {
    return refusedWith("--html-sections needs " + optionsOfRows(rows, takesPageSections, " or "));
  }
  if (options.touchstoneDirectory && !chosen.takesNetworkFiles) {
    return refusedWith("--touchstone needs " + optionsOfRows(rows, takesNetworkFiles, " or "));
  }
  if (options.networks && !chosen.takesNetworkList) {
    return refusedWith("--networks needs " + optionsOfRows(rows, takesNetworkList, " or "));
  }
  FrontEndSettings settings;
  settings.stage = options.stage;
  if (options.networks) {
    settings.networks = *options.networks;
    settings.stage.networks = *options.networks;
  }
  settings.stageForm = form;
  if (options.htmlSections) settings.htmlSections = *options.htmlSections;
  if (options.touchstoneDirectory) {
    settings.networkFiles = NetworkFilesOptions{
        .directory = *options.touchstoneDirectory,
        .overwrite = options.force,
        .filed = options.networks && !options.networks->outcomesOwn ? FiledNetwork::listsRecommended
                                                                    : FiledNetwork::outcomesOwn};
  }
  return settings;
}

}  // namespace msmatch
