#include "app/run_options.h"

#include <algorithm>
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

// Values separated by commas, blanks around each taken, so many of them:
// the text of each, read by its own reader.
std::optional<std::vector<std::string_view>> valuesOf(std::string_view text, std::size_t count) {
  std::vector<std::string_view> values;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(',', start);
    values.push_back(text.substr(start, comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  if (values.size() != count) return std::nullopt;
  return values;
}

struct ValueOption {
  std::string_view name;
  std::string_view value;  // as the help and a refusal name it
};

constexpr ValueOption frequencyOption{"--frequency", "GHZ"};
constexpr ValueOption unitsOption{"--units", "mm|mil|in"};
constexpr ValueOption substrateOption{"--substrate", "ER,H_IN,T_IN"};
constexpr ValueOption sourceOption{"--source", "OHMS"};
constexpr ValueOption loadOption{"--load", "OHMS"};
constexpr ValueOption touchstoneOption{"--touchstone", "DIR"};
constexpr ValueOption htmlSectionsOption{"--html-sections", "K"};
constexpr ValueOption viaDiameterOption{"--via-diameter", "MM"};
constexpr ValueOption conductivityOption{"--conductivity", "S/M"};
constexpr ValueOption roughnessOption{"--roughness", "UM"};
constexpr ValueOption lossTangentOption{"--loss-tangent", "TAN"};
constexpr ValueOption networksOption{"--networks", "LIST"};
constexpr ValueOption stubOption{"--stub", "open|short|any"};
constexpr ValueOption stubSpacingOption{"--stub-spacing", "WAVELENGTHS"};
constexpr ValueOption gammaSourceOption{"--gamma-source", "MAG,DEG"};
constexpr ValueOption gammaLoadOption{"--gamma-load", "MAG,DEG"};
constexpr ValueOption inputMatchOption{"--input-match", "conjugate|noise"};
constexpr std::string_view forceOption = "--force";
constexpr std::string_view forceUnstableOption = "--force-unstable";

// A drilled via: from 10 micrometres, a laser via, to 10 mm.
constexpr ValueRange viaDiameterRange{0.01, 10, "from 0.01 to 10 mm"};
// From a resistive film to silver.
constexpr ValueRange conductivityRange{1e5, 1e8, "from 100000 to 100000000 S/m"};
constexpr ValueRange roughnessRange{0, 100, "from 0 to 100 um"};
constexpr ValueRange lossTangentRange{0, 0.1, "from 0 to 0.1"};

// The etching's options, each with its range and its member.
struct EtchingOption {
  const ValueOption* option;
  const ValueRange* range;
  std::optional<double> RunOptions::*member;
};

constexpr EtchingOption etchingOptions[] = {
    {&viaDiameterOption, &viaDiameterRange, &RunOptions::viaDiameterMm},
    {&conductivityOption, &conductivityRange, &RunOptions::conductivity},
    {&roughnessOption, &roughnessRange, &RunOptions::roughnessUm},
    {&lossTangentOption, &lossTangentRange, &RunOptions::lossTangent},
};

const EtchingOption* etchingOptionOf(std::string_view name) {
  for (const EtchingOption& e : etchingOptions) {
    if (e.option->name == name) return &e;
  }
  return nullptr;
}

bool anyEtchingOption(const RunOptions& options) {
  for (const EtchingOption& e : etchingOptions) {
    if ((options.*e.member).has_value()) return true;
  }
  return false;
}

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
// is not. A length without a unit of its own is in the unit given.
OrRefusal<Done> takeBoard(StageBoard& board, std::string_view text, LengthUnit unit,
                          bool takesBareStrip) {
  const ValueOption& option = substrateOption;
  const std::optional<std::vector<std::string_view>> texts = valuesOf(text, 3);
  const std::optional<double> er = texts ? optionNumber((*texts)[0]) : std::nullopt;
  const std::optional<double> h = texts ? optionLengthIn((*texts)[1], unit) : std::nullopt;
  const std::optional<double> t = texts ? optionLengthIn((*texts)[2], unit) : std::nullopt;
  if (!er || !h || !t) {
    return wrongValue(option, "not three numbers separated by commas, the thicknesses in " +
                                  std::string(unitName(unit)) +
                                  " or with mm, mil, in or um after them: '" + std::string(text) +
                                  "'");
  }
  const auto outside = [&](std::string_view what, std::string_view stated) {
    return wrongValue(option, std::string(what) + " is not " + std::string(stated) + ": '" +
                                  std::string(text) + "'");
  };
  if (!within(*er, dielectricConstantRange)) return outside("ER", dielectricConstantRange.stated);
  if (!within(*h, substrateThicknessRange)) {
    // A board typed in millimetres where inches are read: say so.
    if (*h / millimetresPerInch >= substrateThicknessRange.lowest &&
        *h / millimetresPerInch <= substrateThicknessRange.highest && unit == LengthUnit::inch) {
      return outside("H_IN", std::string(substrateThicknessRange.stated) +
                                 " (millimetres? write 1.6mm, or give --units mm)");
    }
    return outside("H_IN", substrateThicknessRange.stated);
  }
  // The board model takes a strip of no thickness, the design's does not.
  if (takesBareStrip && !(*t >= 0 && *t < *h)) return outside("T_IN", "from 0 and below H_IN");
  if (!takesBareStrip && !(*t > 0 && *t < *h)) return outside("T_IN", "above 0 and below H_IN");
  board = {.dielectricConstant = *er, .substrateThicknessIn = *h, .conductorThicknessIn = *t};
  return Done{};
}

OrRefusal<Done> takeStubChoice(RunOptions& options, std::string_view text) {
  if (text == "open") {
    options.stubs = stub::StubChoice::open;
  } else if (text == "short") {
    options.stubs = stub::StubChoice::shorted;
  } else if (text == "any") {
    options.stubs = stub::StubChoice::any;
  } else {
    return wrongValue(stubOption, "not open, short or any: '" + std::string(text) + "'");
  }
  return Done{};
}

// A reflection a passive network can present: below 1 in magnitude, its
// angle within a turn either way.
OrRefusal<Done> takeReflection(std::optional<ChosenReflection>& target, std::string_view text,
                               const ValueOption& option) {
  const std::optional<std::vector<std::string_view>> texts = valuesOf(text, 2);
  const std::optional<double> read = texts ? optionNumber((*texts)[0]) : std::nullopt;
  const std::optional<double> angle = texts ? optionNumber((*texts)[1]) : std::nullopt;
  if (!read || !angle) {
    return wrongValue(option, "not two numbers separated by a comma: '" + std::string(text) + "'");
  }
  const double magnitude = *read, degrees = *angle;
  if (!(magnitude >= 0 && magnitude < 1)) {
    return wrongValue(option, "MAG is not from 0 to below 1: '" + std::string(text) + "'");
  }
  if (!(degrees >= -360 && degrees <= 360)) {
    return wrongValue(option, "DEG is not from -360 to 360: '" + std::string(text) + "'");
  }
  target = ChosenReflection{magnitude, degrees};
  return Done{};
}

OrRefusal<Done> takeValue(RunOptions& options, const ValueOption& option, std::string_view text) {
  StageRequest& request = options.stage;
  if (option.name == gammaSourceOption.name)
    return takeReflection(request.gammaSource, text, option);
  if (option.name == gammaLoadOption.name) return takeReflection(request.gammaLoad, text, option);
  if (option.name == inputMatchOption.name) {
    options.inputMatchGiven = true;
    if (text == "conjugate") {
      request.inputMatch = InputMatch::conjugate;
    } else if (text == "noise") {
      request.inputMatch = InputMatch::noise;
    } else {
      return wrongValue(option, "neither conjugate nor noise: '" + std::string(text) + "'");
    }
    return Done{};
  }
  if (const EtchingOption* etching = etchingOptionOf(option.name)) {
    std::optional<double> value = optionNumberWithin(text, *etching->range);
    std::string stated(etching->range->stated);
    if (option.name == conductivityOption.name) {
      if (text == "copper") value = board::copperConductivity;
      stated += ", or copper";
    }
    if (!value) return wrongValue(option, "not " + stated + ": '" + std::string(text) + "'");
    options.*etching->member = *value;
  } else if (option.name == frequencyOption.name) {
    const std::optional<double> value = optionFrequencyGhz(text);
    if (!value || !within(*value, frequencyRange)) {
      return wrongValue(option, "not a frequency " + std::string(frequencyRange.stated) +
                                    " (GHz, or with GHz or MHz after it): '" + std::string(text) +
                                    "'");
    }
    request.frequencyGhz = *value;
    options.frequencyGiven = true;
  } else if (option.name == substrateOption.name) {
    options.substrateText = std::string(text);
    options.boardGiven = true;
  } else if (option.name == unitsOption.name) {
    options.units = lengthUnitNamed(text);
    if (!options.units)
      return refusedWith(std::string(option.name) + ": not mm, mil or in: '" + std::string(text) +
                         "'");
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
  } else if (option.name == stubOption.name) {
    return takeStubChoice(options, text);
  } else if (option.name == stubSpacingOption.name) {
    const std::optional<double> value = optionNumberWithin(text, stubSpacingRange);
    if (!value) {
      return wrongValue(option, "not a spacing " + std::string(stubSpacingRange.stated) + ": '" +
                                    std::string(text) + "'");
    }
    options.stubSpacingWavelengths = *value;
  } else {
    if (text.empty()) return wrongValue(option, "an empty directory name");
    options.touchstoneDirectory = std::string(text);
  }
  return Done{};
}

// Whether the option was given before: its value would be dropped for the
// last one without a word.
bool alreadyGiven(const RunOptions& options, const ValueOption& option) {
  if (const EtchingOption* etching = etchingOptionOf(option.name)) {
    return (options.*etching->member).has_value();
  }
  if (option.name == frequencyOption.name) return options.frequencyGiven;
  if (option.name == substrateOption.name) return options.boardGiven;
  if (option.name == sourceOption.name) return options.sourceGiven;
  if (option.name == loadOption.name) return options.loadGiven;
  if (option.name == htmlSectionsOption.name) return options.htmlSections.has_value();
  if (option.name == unitsOption.name) return options.units.has_value();
  if (option.name == networksOption.name) return options.networks.has_value();
  if (option.name == stubOption.name) return options.stubs.has_value();
  if (option.name == stubSpacingOption.name) return options.stubSpacingWavelengths.has_value();
  if (option.name == gammaSourceOption.name) return options.stage.gammaSource.has_value();
  if (option.name == gammaLoadOption.name) return options.stage.gammaLoad.has_value();
  if (option.name == inputMatchOption.name) return options.inputMatchGiven;
  return options.touchstoneDirectory.has_value();
}

bool readsStageFiles(const FrontEnd& row) { return row.reads == FrontEndReads::stageFiles; }
bool readsStripQuestions(const FrontEnd& row) { return row.reads == FrontEndReads::stripQuestions; }
// A row that needs the board and the frequency of the options.
bool needsBoard(const FrontEnd& row) { return row.reads != FrontEndReads::requestLines; }
bool takesNetworkFiles(const FrontEnd& row) { return row.takesNetworkFiles; }
bool takesPageSections(const FrontEnd& row) { return row.takesPageSections; }
bool takesUnits(const FrontEnd& row) { return row.takesUnits; }

// A Touchstone file's name, .s1p, .s2p and so on in any case: not request
// lines, though a user new to the program may give it as such.
bool namesTouchstoneFile(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || name.size() - dot < 4) return false;
  const std::string_view extension = name.substr(dot + 1);
  const auto lower = [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  };
  if (lower(extension.front()) != 's' || lower(extension.back()) != 'p') return false;
  const std::string_view ports = extension.substr(1, extension.size() - 2);
  return std::ranges::all_of(ports, [](char c) { return c >= '0' && c <= '9'; });
}
bool takesNetworkList(const FrontEnd& row) { return row.takesNetworkList; }
bool takesEtching(const FrontEnd& row) { return row.takesEtching; }

}  // namespace

OrRefusal<ArgumentUse> takeRunOption(RunOptions& options, int argc, const char* const* argv,
                                     int& index) {
  const std::string_view argument = argv[index];
  if (argument == forceOption) {
    if (options.force) return refusedWith("--force given twice");
    options.force = true;
    return ArgumentUse::taken;
  }
  if (argument == forceUnstableOption) {
    if (options.stage.forceUnstable) return refusedWith("--force-unstable given twice");
    options.stage.forceUnstable = true;
    return ArgumentUse::taken;
  }
  for (const ValueOption& option :
       {frequencyOption, substrateOption, sourceOption, loadOption, touchstoneOption,
        htmlSectionsOption, unitsOption, networksOption, stubOption, stubSpacingOption,
        viaDiameterOption, conductivityOption, roughnessOption, lossTangentOption,
        gammaSourceOption, gammaLoadOption, inputMatchOption}) {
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
  const std::string boardOptions = optionsOfRows(rows, needsBoard, " or ");
  if (options.force && !options.touchstoneDirectory)
    return refusedWith("--force needs --touchstone");
  if (options.units && !chosen.takesUnits) {
    return refusedWith("--units needs " + optionsOfRows(rows, takesUnits, " or "));
  }
  const LengthUnit unit = options.units.value_or(LengthUnit::inch);
  if (!readsStageFiles(chosen)) {
    for (const std::string& file : inputFiles) {
      if (!namesTouchstoneFile(file)) continue;
      return refusedWith("'" + file + "' is a transistor's Touchstone file, not request lines; " +
                         "its stage: msmatch " + stageOptions + " '" + file +
                         "' --frequency GHZ --substrate " + std::string(substrateOption.value));
    }
  }
  if (chosen.reads == FrontEndReads::requestLines) {
    if (options.frequencyGiven) return refusedWith("--frequency needs " + boardOptions);
    if (options.boardGiven) return refusedWith("--substrate needs " + boardOptions);
    if (options.sourceGiven || options.loadGiven)
      return refusedWith("--source and --load need " + stageOptions);
    if (options.stage.gammaSource || options.stage.gammaLoad || options.inputMatchGiven ||
        options.stage.forceUnstable) {
      return refusedWith("--gamma-source, --gamma-load, --input-match and --force-unstable need " +
                         stageOptions);
    }
  } else {
    const std::string stage(chosen.option);
    if (!options.frequencyGiven) return refusedWith(stage + " needs --frequency GHZ");
    if (!options.boardGiven) return refusedWith(stage + " needs --substrate ER,H_IN,T_IN");
    if (!inputFiles.empty() && readsStageFiles(chosen)) {
      return refusedWith(stage + " reads no request lines: no FILE with it");
    }
    if (readsStripQuestions(chosen) && (options.sourceGiven || options.loadGiven)) {
      return refusedWith("--source and --load need " + stageOptions);
    }
    if (readsStripQuestions(chosen) && form == StageForm::html) {
      return refusedWith(stage + " and --html exclude each other");
    }
  }
  if (options.stage.gammaSource && options.stage.inputMatch == InputMatch::noise) {
    return refusedWith("--gamma-source and --input-match noise exclude each other");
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
  if (anyEtchingOption(options) && !chosen.takesEtching) {
    for (const EtchingOption& e : etchingOptions) {
      if ((options.*e.member).has_value()) {
        return refusedWith(std::string(e.option->name) + " needs " +
                           optionsOfRows(rows, takesEtching, " or "));
      }
    }
  }
  if (options.roughnessUm && !options.conductivity) {
    return refusedWith("--roughness needs --conductivity");
  }
  if (options.stubs && !chosen.takesNetworkList) {
    return refusedWith("--stub needs " + optionsOfRows(rows, takesNetworkList, " or "));
  }
  if (options.stubSpacingWavelengths &&
      !(options.networks && options.networks->names("double_stub"))) {
    return refusedWith("--stub-spacing needs --networks with double_stub");
  }
  FrontEndSettings settings;
  settings.stage = options.stage;
  if (options.substrateText) {
    if (const OrRefusal<Done> taken = takeBoard(settings.stage.board, *options.substrateText, unit,
                                                readsStripQuestions(chosen));
        taken.refused()) {
      return Refusal{taken.refusal()};
    }
  }
  settings.units = unit;
  NetworkList networks = options.networks.value_or(defaultNetworkList());
  if (options.stubs) {
    networks.stubs = *options.stubs;
    networks.stubsGiven = true;
  }
  if (anyEtchingOption(options)) {
    network::Etching etching;
    if (options.viaDiameterMm) etching.viaDiameterIn = *options.viaDiameterMm / millimetresPerInch;
    etching.loss = {options.conductivity.value_or(0), options.roughnessUm.value_or(0) * 1e-6,
                    options.lossTangent.value_or(0)};
    settings.etching = etching;
  }
  if (options.stubSpacingWavelengths)
    networks.stubSpacingWavelengths = *options.stubSpacingWavelengths;
  settings.networks = networks;
  settings.stage.networks = networks;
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
