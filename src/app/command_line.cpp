#include "app/command_line.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

#include "console/descriptor_writer.h"
#include "msmatch_version.h"

namespace msmatch {
namespace {

constexpr int refusedStatus = 2;

// An option as the help shows it.
struct OptionHelp {
  std::string_view option;
  std::string_view help;
  std::string_view shortOption = {};
};

// The command line's own options, which answer at once.
constexpr OptionHelp helpOption{"--help", "show this help and exit", "-h"};
constexpr OptionHelp versionOption{"--version", "show the version and exit", "-V"};

// The one option with a value, for the front ends that show the single-stub
// network.
constexpr std::string_view stubImpedanceName = "--stub-impedance";
constexpr OptionHelp stubImpedanceOption{
    "--stub-impedance OHMS",
    "where no single section matches, --board, --json and --html\n"
    "give a series line and a shunt stub; this sets the impedance\n"
    "of both (default 50 ohm, or one chosen where 50 cannot match)"};

bool isOption(std::string_view argument, const OptionHelp& option) {
  return argument == option.option || argument == option.shortOption;
}

// As the help lists it: "-h, --help".
std::string shownOption(const OptionHelp& entry) {
  std::string shown(entry.shortOption);
  if (!shown.empty()) shown += ", ";
  return shown += entry.option;
}

// The help around the front ends' lines.
constexpr std::string_view programSummary =
    "Designs one section of microstrip line that matches two impedances: the\n"
    "input, output or interstage network of a transistor amplifier stage.\n";
constexpr std::string_view filesNote =
    "With FILE arguments it reads the files in turn as its standard input,\n"
    "as if piped; - is standard input itself.\n";
constexpr std::string_view manualPointer = "The manual: man msmatch\n";

// Every option in the order of the help: the front ends', then the answers.
std::vector<OptionHelp> optionsOf(std::span<const FrontEnd> chosenByOption) {
  std::vector<OptionHelp> options;
  for (const FrontEnd& frontEnd : chosenByOption)
    options.push_back({frontEnd.option, frontEnd.help});
  options.push_back(stubImpedanceOption);
  options.push_back(helpOption);
  options.push_back(versionOption);
  return options;
}

// An option longer than this has its help on the next line, so that one
// long option does not push every help to the right.
constexpr std::size_t longestOptionBesideItsHelp = 16;

// The option indented by two, its help in the column after the longest
// option and two blanks (on the next line for an option too long for that
// column), the help's further lines under its first.
void appendOptionHelp(std::string& text, const OptionHelp& entry, std::size_t helpColumn) {
  const std::string shown = shownOption(entry);
  text += "  ";
  text += shown;
  if (2 + shown.size() + 2 > helpColumn) {
    text += '\n';
    text.append(helpColumn, ' ');
  } else {
    text.append(helpColumn - 2 - shown.size(), ' ');
  }
  for (const char c : entry.help) {
    text += c;
    if (c == '\n') text.append(helpColumn, ' ');
  }
  text += '\n';
}

// The columns of the terminal the help is written for.
constexpr std::size_t helpWidth = 80;

// Appends a part of the usage, on a line of its own under the options
// where the line would run past the help's 80 columns.
void appendUsagePart(std::string& text, std::string_view part) {
  const std::size_t lineStart = text.rfind('\n') + 1;  // 0 on the first line
  if (text.size() - lineStart + part.size() > helpWidth) {
    text += '\n';
    text.append(std::string_view("Usage: msmatch").size(), ' ');
  }
  text += part;
}

std::string usageText(std::span<const FrontEnd> frontEnds) {
  const std::vector<OptionHelp> options = optionsOf(frontEnds.subspan(1));
  std::size_t longest = 0;
  std::string text = "Usage: msmatch [";
  for (const OptionHelp& entry : options) {
    if (entry.option == stubImpedanceOption.option) continue;
    if (text.back() != '[') text += " | ";
    text += entry.option;
  }
  text += ']';
  for (const OptionHelp& entry : options) {
    const std::size_t shown = shownOption(entry).size();
    if (shown <= longestOptionBesideItsHelp) longest = std::max(longest, shown);
  }
  appendUsagePart(text, " [" + std::string(stubImpedanceOption.option) + "]");
  appendUsagePart(text, " [FILE...]");
  text += "\n\n";
  text += programSummary;
  text += frontEnds.front().help;
  text += "\n\n";
  for (const OptionHelp& entry : options) appendOptionHelp(text, entry, 2 + longest + 2);
  text += '\n';
  text += runOptionsHelp();
  text += '\n';
  text += filesNote;
  text += '\n';
  text += manualPointer;
  return text;
}

CommandLineReply refusal(std::string_view argument) {
  std::string message = "msmatch: unrecognised argument '";
  message += argument;
  message += "'; see 'msmatch --help'\n";
  return {refusedStatus, {}, message};
}

// Two front ends cannot run at once: neither is chosen over the other. They
// are named in the order of the help, whichever came first.
CommandLineReply frontEndsRefused(const FrontEnd& one, const FrontEnd& other) {
  const FrontEnd& first = &one < &other ? one : other;
  const FrontEnd& second = &one < &other ? other : one;
  std::string message = "msmatch: ";
  message += first.option;
  message += " and ";
  message += second.option;
  message += " exclude each other; see 'msmatch --help'\n";
  return {refusedStatus, {}, message};
}

// The value of --stub-impedance: a number of ohms above zero, finite.
std::optional<double> impedanceValue(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (!(value > 0) || !std::isfinite(value)) return std::nullopt;
  return value;
}

CommandLineReply impedanceRefused(std::string_view text) {
  std::string message = "msmatch: --stub-impedance '";
  message += text;
  message += "': not an impedance in ohms above zero; see 'msmatch --help'\n";
  return {refusedStatus, {}, message};
}

// The option sets what only the front ends that show the network use.
CommandLineReply impedanceWithoutNetwork(std::span<const FrontEnd> chosenByOption) {
  std::vector<std::string_view> showing;
  for (const FrontEnd& frontEnd : chosenByOption) {
    if (frontEnd.showsSingleStub) showing.push_back(frontEnd.option);
  }
  std::string message = "msmatch: --stub-impedance is for ";
  for (std::size_t i = 0; i < showing.size(); ++i) {
    if (i > 0) message += i + 1 == showing.size() ? " or " : ", ";
    message += showing[i];
  }
  message += ", which show the single-stub network; see 'msmatch --help'\n";
  return {refusedStatus, {}, message};
}

// Takes the front end of an option; the second of two different ones is
// refused.
bool choose(CommandLineChoice& choice, const FrontEnd& frontEnd) {
  if (!choice.frontEnd->option.empty() && choice.frontEnd != &frontEnd) {
    choice.reply = frontEndsRefused(*choice.frontEnd, frontEnd);
    return false;
  }
  choice.frontEnd = &frontEnd;
  return true;
}

}  // namespace

CommandLineChoice answerCommandLine(std::span<const FrontEnd> frontEnds, int argc,
                                    const char* const* argv) {
  const std::span<const FrontEnd> chosenByOption = frontEnds.subspan(1);
  bool helpWanted = false;
  bool versionWanted = false;
  CommandLineChoice choice{.reply = std::nullopt,
                           .frontEnd = &frontEnds.front(),
                           .settings = {},
                           .inputFiles = {},
                           .options = {}};
  bool optionsEnded = false;
  bool impedanceGiven = false;
  // The first argument that is not an option of ours decides, wherever it
  // stands, so that a mistyped option is never silently passed over.
  for (int index = 1; index < argc; ++index) {
    const std::string_view argument = argv[index];
    const auto named = std::ranges::find(chosenByOption, argument, &FrontEnd::option);
    if (optionsEnded || argument == "-" || !argument.starts_with('-')) {
      choice.inputFiles.emplace_back(argument);
    } else if (argument == stubImpedanceName || argument.starts_with("--stub-impedance=")) {
      // The value in the next argument, whatever it starts with, or after "=".
      std::string_view value;
      if (argument == stubImpedanceName) {
        if (index + 1 == argc) {
          choice.reply = CommandLineReply{
              refusedStatus,
              {},
              "msmatch: --stub-impedance needs a value in ohms; see 'msmatch --help'\n"};
          return choice;
        }
        value = argv[++index];
      } else {
        value = argument.substr(stubImpedanceName.size() + 1);
      }
      choice.settings.stubImpedanceOhms = impedanceValue(value);
      if (!choice.settings.stubImpedanceOhms) {
        choice.reply = impedanceRefused(value);
        return choice;
      }
      impedanceGiven = true;
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (isOption(argument, helpOption)) {
      helpWanted = true;
    } else if (isOption(argument, versionOption)) {
      versionWanted = true;
    } else if (named != chosenByOption.end()) {
      if (!choose(choice, *named)) return choice;
    } else if (std::string refused; takeRunOption(choice.options, argc, argv, index, refused)) {
      if (!refused.empty()) {
        choice.reply = CommandLineReply{refusedStatus, {}, refused};
        return choice;
      }
    } else {
      choice.reply = refusal(argument);
      return choice;
    }
  }
  if (helpWanted) {
    choice.reply = CommandLineReply{0, usageText(frontEnds), {}};
  } else if (versionWanted) {
    choice.reply = CommandLineReply{0, std::string("msmatch ") + programVersion + "\n", {}};
  } else if (impedanceGiven && !choice.frontEnd->showsSingleStub) {
    choice.reply = impedanceWithoutNetwork(chosenByOption);
  } else if (std::string refused =
                 settleRunOptions(choice.options, *choice.frontEnd, !choice.inputFiles.empty());
             !refused.empty()) {
    choice.reply = CommandLineReply{refusedStatus, {}, refused};
  }
  if (choice.options.htmlSections) choice.settings.htmlSections = *choice.options.htmlSections;
  // A stage's networks are served as request lines are: with the same stub.
  choice.options.stage.request.stubImpedanceOhms = choice.settings.stubImpedanceOhms;
  return choice;
}

int writeReply(const CommandLineReply& reply) {
  if (const int failure = writeAll(STDOUT_FILENO, reply.standardOutput)) {
    reportOutputFailure(OutputFailure{failure});
    return outputFailureStatus;
  }
  writeAll(STDERR_FILENO, reply.standardError);  // a refusal that cannot be said still refuses
  return reply.exitStatus;
}

}  // namespace msmatch
