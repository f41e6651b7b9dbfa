#include "app/run_options.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "html/report_page.h"

namespace msmatch {
namespace {

constexpr int mostTransistors = 2;

std::string refusedWith(std::string_view message) {
  return "msmatch: " + std::string(message) + "; see 'msmatch --help'\n";
}

// The whole text as a finite number, none otherwise.
std::optional<double> numberOf(std::string_view text) {
  const std::string copy(text);
  if (copy.empty() || copy.front() == ' ') return std::nullopt;
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size() || errno == ERANGE || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

std::optional<StageBoard> boardOf(std::string_view text) {
  std::vector<double> values;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(',', start);
    const std::optional<double> value = numberOf(text.substr(start, comma - start));
    if (!value) return std::nullopt;
    values.push_back(*value);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  if (values.size() != 3) return std::nullopt;
  return StageBoard{values[0], values[1], values[2]};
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
constexpr ValueOption htmlSectionsOption{"--html-sections", "K"};
constexpr std::string_view forceOption = "--force";

std::string wrongValue(const ValueOption& option, std::string_view what) {
  return refusedWith(std::string(option.name) + " " + std::string(option.value) + ": " +
                     std::string(what));
}

// A resistance to renormalise to: above zero.
bool takeOhms(double& target, std::string_view text, const ValueOption& option,
              std::string& refusal) {
  const std::optional<double> value = numberOf(text);
  if (!value || !(*value > 0)) {
    refusal = wrongValue(option, "not a resistance above zero: '" + std::string(text) + "'");
    return false;
  }
  target = *value;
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
    const std::optional<double> value = numberOf(text);
    if (!value || !(*value > 0)) {
      refusal = wrongValue(option, "not a frequency above zero: '" + std::string(text) + "'");
      return false;
    }
    request.frequencyGhz = *value;
    options.frequencyGiven = true;
  } else if (option.name == substrateOption.name) {
    const std::optional<StageBoard> board = boardOf(text);
    if (!board) {
      refusal =
          wrongValue(option, "not three numbers separated by commas: '" + std::string(text) + "'");
      return false;
    }
    request.board = *board;
    options.boardGiven = true;
  } else if (option.name == sourceOption.name) {
    options.sourceOrLoadGiven = true;
    return takeOhms(request.sourceOhms, text, option, refusal);
  } else if (option.name == loadOption.name) {
    options.sourceOrLoadGiven = true;
    return takeOhms(request.loadOhms, text, option, refusal);
  } else if (option.name == htmlSectionsOption.name) {
    long long count = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    if (error != std::errc() || end != text.data() + text.size() || count < 0 ||
        count > mostFullSections) {
      refusal =
          wrongValue(option, "not a whole number from 0 to " + std::to_string(mostFullSections) +
                                 ": '" + std::string(text) + "'");
      return false;
    }
    options.htmlSections = count;
  } else {
    if (text.empty()) {
      refusal = wrongValue(option, "an empty directory name");
      return false;
    }
    options.touchstoneDirectory = std::string(text);
  }
  return true;
}

bool writesLines(const FrontEnd& frontEnd) { return frontEnd.runWithNetworkFiles != nullptr; }

}  // namespace

bool takeRunOption(RunOptions& options, int argc, const char* const* argv, int& index,
                   std::string& refusal) {
  const std::string_view argument = argv[index];
  if (argument == forceOption) {
    options.force = true;
    return true;
  }
  for (const ValueOption& option : {stageOption, frequencyOption, substrateOption, sourceOption,
                                    loadOption, touchstoneOption, htmlSectionsOption}) {
    if (argument != option.name) continue;
    if (index + 1 >= argc) {
      refusal = refusedWith(std::string(option.name) + " needs " + std::string(option.value));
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
  if (options.htmlSections && stage)
    return refusedWith("--html-sections and --stage exclude each other");
  if (options.htmlSections && chosen.option != "--html")
    return refusedWith("--html-sections needs --html");
  if (!stage) {
    if (options.frequencyGiven) return refusedWith("--frequency needs --stage");
    if (options.boardGiven) return refusedWith("--substrate needs --stage");
    if (options.sourceOrLoadGiven) return refusedWith("--source and --load need --stage");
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
         "is kept unless --force is given.\n"
         "\n"
         "--html-sections K, with --html, gives the first K request lines (0 to\n"
         "1000000, 100 by default) their full sections and every line after them\n"
         "one table row: its outcome, widths, return loss and band.\n";
}

}  // namespace msmatch
