#include "app/run_options.h"

#include <vector>

#include "app/option_number.h"

namespace msmatch {
namespace {

constexpr int mostTransistors = 2;

std::string refusedWith(std::string_view message) {
  return "msmatch: " + std::string(message) + "; see 'msmatch --help'\n";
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

constexpr ValueOption stageOption{"--stage", "FILE"};
constexpr ValueOption frequencyOption{"--frequency", "GHZ"};
constexpr ValueOption substrateOption{"--substrate", "ER,H_IN,T_IN"};
constexpr ValueOption sourceOption{"--source", "OHMS"};
constexpr ValueOption loadOption{"--load", "OHMS"};
constexpr ValueOption touchstoneOption{"--touchstone", "DIR"};
constexpr std::string_view forceOption = "--force";

std::string wrongValue(const ValueOption& option, std::string_view what) {
  return refusedWith(std::string(option.name) + " " + std::string(option.value) + ": " +
                     std::string(what));
}

// A resistance to renormalise to.
bool takeOhms(double& target, std::string_view text, const ValueOption& option,
              std::string& refusal) {
  const std::optional<double> value = optionNumberWithin(text, resistanceRange);
  if (!value) {
    refusal = wrongValue(option, "not a resistance " + std::string(resistanceRange.stated) + ": '" +
                                     std::string(text) + "'");
    return false;
  }
  target = *value;
  return true;
}

// The board, each value within its range: a refusal names the first that
// is not.
bool takeBoard(StageBoard& board, std::string_view text, const ValueOption& option,
               std::string& refusal) {
  const std::optional<std::vector<double>> values = threeNumbersOf(text);
  if (!values) {
    refusal =
        wrongValue(option, "not three numbers separated by commas: '" + std::string(text) + "'");
    return false;
  }
  const double er = (*values)[0], h = (*values)[1], t = (*values)[2];
  const auto outside = [&](std::string_view what, const ValueRange& range) {
    refusal = wrongValue(option, std::string(what) + " is not " + std::string(range.stated) +
                                     ": '" + std::string(text) + "'");
    return false;
  };
  if (!(er >= dielectricConstantRange.lowest && er <= dielectricConstantRange.highest))
    return outside("ER", dielectricConstantRange);
  if (!(h >= substrateThicknessRange.lowest && h <= substrateThicknessRange.highest))
    return outside("H_IN", substrateThicknessRange);
  if (!(t > 0 && t < h)) {
    refusal = wrongValue(option, "T_IN is not above 0 and below H_IN: '" + std::string(text) + "'");
    return false;
  }
  board = {er, h, t};
  return true;
}

bool takeValue(RunOptions& options, const ValueOption& option, std::string_view text,
               std::string& refusal) {
  StageRequest& request = options.stage.request;
  if (option.name == stageOption.name) {
    if (static_cast<int>(request.files.size()) == mostTransistors) {
      refusal = refusedWith("--stage takes at most two transistors");
      return false;
    }
    request.files.emplace_back(text);
  } else if (option.name == frequencyOption.name) {
    const std::optional<double> value = optionNumberWithin(text, frequencyRange);
    if (!value) {
      refusal = wrongValue(option, "not a frequency " + std::string(frequencyRange.stated) + ": '" +
                                       std::string(text) + "'");
      return false;
    }
    request.frequencyGhz = *value;
    options.frequencyGiven = true;
  } else if (option.name == substrateOption.name) {
    if (!takeBoard(request.board, text, option, refusal)) return false;
    options.boardGiven = true;
  } else if (option.name == sourceOption.name) {
    options.sourceGiven = true;
    return takeOhms(request.sourceOhms, text, option, refusal);
  } else if (option.name == loadOption.name) {
    options.loadGiven = true;
    return takeOhms(request.loadOhms, text, option, refusal);
  } else {
    if (text.empty()) {
      refusal = wrongValue(option, "an empty directory name");
      return false;
    }
    options.touchstoneDirectory = std::string(text);
  }
  return true;
}

// Whether the option was given before: its value would be dropped for the
// last one without a word. Only --stage comes twice, for two transistors.
bool alreadyGiven(const RunOptions& options, const ValueOption& option) {
  if (option.name == frequencyOption.name) return options.frequencyGiven;
  if (option.name == substrateOption.name) return options.boardGiven;
  if (option.name == sourceOption.name) return options.sourceGiven;
  if (option.name == loadOption.name) return options.loadGiven;
  if (option.name == touchstoneOption.name) return options.touchstoneDirectory.has_value();
  return false;
}

bool writesLines(const FrontEnd& frontEnd) { return frontEnd.runWithNetworkFiles != nullptr; }

}  // namespace

bool takeRunOption(RunOptions& options, int argc, const char* const* argv, int& index,
                   std::string& refusal) {
  const std::string_view argument = argv[index];
  if (argument == forceOption) {
    if (options.force) refusal = refusedWith("--force given twice");
    options.force = true;
    return true;
  }
  for (const ValueOption& option : {stageOption, frequencyOption, substrateOption, sourceOption,
                                    loadOption, touchstoneOption}) {
    if (argument != option.name) continue;
    if (index + 1 >= argc) {
      refusal = refusedWith(std::string(option.name) + " needs " + std::string(option.value));
      return true;
    }
    if (alreadyGiven(options, option)) {
      refusal = refusedWith(std::string(option.name) + " given twice");
      return true;
    }
    takeValue(options, option, argv[++index], refusal);
    return true;
  }
  return false;
}

std::string settleRunOptions(RunOptions& options, const FrontEnd& chosen, bool inputFilesGiven) {
  const bool stage = !options.stage.request.files.empty();
  if (options.force && !options.touchstoneDirectory)
    return refusedWith("--force needs --touchstone");
  if (!stage) {
    if (options.frequencyGiven) return refusedWith("--frequency needs --stage");
    if (options.boardGiven) return refusedWith("--substrate needs --stage");
    if (options.sourceGiven || options.loadGiven)
      return refusedWith("--source and --load need --stage");
    if (options.touchstoneDirectory && !writesLines(chosen)) {
      return refusedWith("--touchstone needs --json, --html or --stage");
    }
  } else {
    if (!options.frequencyGiven) return refusedWith("--stage needs --frequency GHZ");
    if (!options.boardGiven) return refusedWith("--stage needs --substrate ER,H_IN,T_IN");
    if (inputFilesGiven) return refusedWith("--stage reads no request lines: no FILE with it");
    if (chosen.option == "--json") {
      options.stage.form = StageForm::json;
    } else if (chosen.option == "--html") {
      options.stage.form = StageForm::html;
    } else if (!chosen.option.empty()) {
      return refusedWith("--stage and " + std::string(chosen.option) + " exclude each other");
    }
  }
  if (options.touchstoneDirectory) {
    options.stage.networkFiles = NetworkFilesOptions{*options.touchstoneDirectory, options.force};
  }
  return "";
}

std::string_view runOptionsHelp() {
  return "For an amplifier stage, from the transistor's S-parameters:\n"
         "\n"
         "  msmatch --stage FILE.s2p [--stage FILE2.s2p] --frequency GHZ\n"
         "          --substrate ER,H_IN,T_IN [--source OHMS] [--load OHMS]\n"
         "          [--json | --html] [--touchstone DIR [--force]]\n"
         "\n"
         "gives each transistor's stability, conjugate match and gain at GHZ (a\n"
         "Touchstone file, interpolated between its frequencies) against a source\n"
         "and a load of OHMS (50 by default), and designs its input and output\n"
         "networks (with a second transistor the interstage one too) as request\n"
         "lines on the board ER, H_IN, T_IN (inches). The plain text ends with\n"
         "those lines: '... | tail -n 2 | msmatch' designs them in the dialogue.\n"
         "\n"
         "--touchstone DIR, with --json, --html or --stage, writes each designed\n"
         "network as a Touchstone file in DIR (line-N.s2p for request line N;\n"
         "stage-input.s2p, stage-output.s2p, stage-interstage.s2p), on the board\n"
         "model, 201 points from 0.5 to 1.5 times its frequency; an existing file\n"
         "is kept unless --force is given.\n";
}

}  // namespace msmatch
