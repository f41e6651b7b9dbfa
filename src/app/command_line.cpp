#include "app/command_line.h"

#include <unistd.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "app/option_number.h"
#include "app/run_options.h"
#include "console/descriptor_writer.h"
#include "msmatch_version.h"
#include "serve/network_kinds.h"

namespace msmatch {
namespace {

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
constexpr std::string_view stubImpedanceShown = "--stub-impedance OHMS";

bool readsRequestLines(const FrontEnd& row) { return row.reads == FrontEndReads::requestLines; }
bool readsStageFiles(const FrontEnd& row) { return row.reads == FrontEndReads::stageFiles; }
// A row that takes the form of another (the stage, the line calculator).
bool takesAForm(const FrontEnd& row) { return !readsRequestLines(row); }

bool showsTheStub(const FrontEnd& row) { return row.showsSingleStub; }
// A row that shows the stub in the form it gives a stage: --json, --html.
bool showsTheStageStub(const FrontEnd& row) { return row.showsSingleStub && row.stageForm; }

std::string stubImpedanceHelp(std::span<const FrontEnd> rows) {
  return "where no single section matches, " + optionsOfRows(rows, showsTheStub, " and ") +
         "\n"
         "give a series line and a shunt stub; this sets the impedance\n"
         "of both (default 50 ohm, or one chosen where 50 cannot match)";
}

bool isOption(std::string_view argument, const OptionHelp& option) {
  return argument == option.option || argument == option.shortOption;
}

// As the help lists it: "-h, --help".
std::string shownOption(const OptionHelp& entry) {
  std::string shown(entry.shortOption);
  if (!shown.empty()) shown += ", ";
  return shown += entry.option;
}

bool takesNetworkList(const FrontEnd& row) { return row.takesNetworkList; }

// The kinds from their table, so that a new kind is in the help by its row;
// their list indented and wrapped within the help's columns.
std::string networksHelp(std::span<const FrontEnd> rows) {
  const std::string takers = optionsOfRows(rows.subspan(1), takesNetworkList, " or ");
  if (takers.empty()) return "";
  std::string text = "--networks LIST, with ";
  text += takers;
  text +=
      ",\n"
      "designs each network kind of LIST (separated by commas) for every\n"
      "request line, in the order listed, and recommends the widest band on\n"
      "the board among those that match there. The default,\n"
      "section,single_stub, gives a design its section and a no match its\n"
      "single stub. The kinds (all: every one):\n";
  std::string line(1, ' ');
  const std::span<const NetworkKindRow> kinds = networkKinds();
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    std::string word(1, ' ');
    word.append(kinds[i].word).append(kinds[i].parametersShown);
    if (i + 1 < kinds.size()) word += ',';
    if (line.size() + word.size() > 78) {
      text.append(line).push_back('\n');
      line.assign(1, ' ');
    }
    line.append(word);
  }
  text.append(line).push_back('\n');
  text +=
      "\n--stub open|short|any, with the same, keeps only the stub solutions\n"
      "whose stubs are all open (no via, no DC path to ground) or all short;\n"
      "with it or a list, each network says whether it grounds the\n"
      "transistor at DC (dc_path_to_ground) or blocks DC (dc_blocked), and\n"
      "one without a DC path to ground is recommended when its band is at\n"
      "least 90% of the widest. --stub-spacing WAVELENGTHS (0.01 to 0.49,\n"
      "0.125 by default) sets the spacing of double_stub's two stubs.\n";
  return text;
}

// The help around the front ends' lines.
constexpr std::string_view programSummary =
    "Designs one section of microstrip line that matches two impedances: the\n"
    "input, output or interstage network of a transistor amplifier stage.\n";
constexpr std::string_view filesNote =
    "With FILE arguments it reads the files in turn as its standard input,\n"
    "as if piped; - is standard input itself.\n";
constexpr std::string_view manualPointer = "The manual: man msmatch\n";

// Every option in the order of the help: the front ends' that read request
// lines, then the stub's (its help in stubHelp) and the answers. A row that
// reads stage files has a paragraph of its own.
std::vector<OptionHelp> optionHelpsOf(std::span<const FrontEnd> chosenByOption,
                                      std::string_view stubHelp) {
  std::vector<OptionHelp> options;
  for (const FrontEnd& frontEnd : chosenByOption) {
    if (readsRequestLines(frontEnd)) options.push_back({frontEnd.option, frontEnd.help});
  }
  options.push_back({stubImpedanceShown, stubHelp});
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
  const std::string stubHelp = stubImpedanceHelp(frontEnds);
  const std::vector<OptionHelp> options = optionHelpsOf(frontEnds.subspan(1), stubHelp);
  std::size_t longest = 0;
  std::string text = "Usage: msmatch [";
  for (const OptionHelp& entry : options) {
    if (entry.option == stubImpedanceShown) continue;
    if (text.back() != '[') text += " | ";
    text += entry.option;
  }
  text += ']';
  for (const OptionHelp& entry : options) {
    const std::size_t shown = shownOption(entry).size();
    if (shown <= longestOptionBesideItsHelp) longest = std::max(longest, shown);
  }
  appendUsagePart(text, " [" + std::string(stubImpedanceShown) + "]");
  appendUsagePart(text, " [FILE...]");
  text += "\n\n";
  text += programSummary;
  text += frontEnds.front().help;
  text += "\n\n";
  for (const OptionHelp& entry : options) appendOptionHelp(text, entry, 2 + longest + 2);
  text += '\n';
  for (const FrontEnd& row : frontEnds) {
    if (!takesAForm(row)) continue;
    text += row.help;
    text += '\n';
  }
  if (const std::string networks = networksHelp(frontEnds); !networks.empty()) {
    text += networks;
    text += '\n';
  }
  text += filesNote;
  text += '\n';
  text += manualPointer;
  return text;
}

CommandLineReply refusal(std::string_view argument) {
  std::string message = "msmatch: unrecognised argument '";
  message += argument;
  message += "'; see 'msmatch --help'\n";
  return {.exitStatus = refusedStatus, .standardOutput = {}, .standardError = message};
}

// Two front ends cannot run at once: neither is chosen over the other. They
// are named in the order of the help, whichever came first; a row that
// takes another's form (the stage, the line calculator) first of all, as
// the run that cannot take the other's form.
CommandLineReply frontEndsRefused(const FrontEnd& one, const FrontEnd& other) {
  const bool oneFirst = takesAForm(one) != takesAForm(other) ? takesAForm(one) : &one < &other;
  const FrontEnd& first = oneFirst ? one : other;
  const FrontEnd& second = oneFirst ? other : one;
  std::string message = "msmatch: ";
  message += first.option;
  message += " and ";
  message += second.option;
  message += " exclude each other; see 'msmatch --help'\n";
  return {.exitStatus = refusedStatus, .standardOutput = {}, .standardError = message};
}

CommandLineReply impedanceRefused(std::string_view text) {
  std::string message = "msmatch: --stub-impedance '";
  message += text;
  message += "': not an impedance ";
  message += resistanceRange.stated;
  message += "; see 'msmatch --help'\n";
  return {.exitStatus = refusedStatus, .standardOutput = {}, .standardError = message};
}

CommandLineReply refused(const Refusal& refusal) {
  return {
      .exitStatus = refusedStatus, .standardOutput = {}, .standardError = refusal.message + "\n"};
}

// The option sets what only the front ends that show the network use. A
// stage shows none of its own, but lays out its files with it.
CommandLineReply impedanceWithoutNetwork(std::span<const FrontEnd> rows, const FrontEnd& chosen) {
  if (readsStageFiles(chosen)) {
    return refused({"msmatch: --stub-impedance with " + std::string(chosen.option) + " needs " +
                    optionsOfRows(rows, showsTheStageStub, ", ") +
                    " or --touchstone, which show the single-stub network; see 'msmatch --help'"});
  }
  return refused({"msmatch: --stub-impedance is for " + optionsOfRows(rows, showsTheStub, " or ") +
                  ", which show the single-stub network; see 'msmatch --help'"});
}

// Whether what runs shows the single-stub network that --stub-impedance
// sets: a stage shows none of its own, but lays out its files with it.
bool showsSingleStub(const FrontEnd& chosen, const FrontEnd* form, const RunOptions& options) {
  if (readsStageFiles(chosen)) {
    return (form && form->showsSingleStub) || options.touchstoneDirectory.has_value();
  }
  return chosen.showsSingleStub;
}

// Takes the row of an option. A row that reads stage files takes one more
// row, one that writes a stage (--stage with --json), as the form it is
// written in; any other second row is refused.
bool choose(CommandLineChoice& choice, const FrontEnd*& form, const FrontEnd& row) {
  const FrontEnd& current = *choice.frontEnd;
  if (current.option.empty()) {
    choice.frontEnd = &row;
    return true;
  }
  if (&current == &row || form == &row) return true;
  const FrontEnd* stage = takesAForm(current) ? &current : takesAForm(row) ? &row : nullptr;
  const FrontEnd& other = stage == &current ? row : current;
  if (stage && !form && other.stageForm && !takesAForm(other)) {
    choice.frontEnd = stage;
    form = &other;
    return true;
  }
  choice.reply = form ? frontEndsRefused(*form, other) : frontEndsRefused(current, row);
  return false;
}

}  // namespace

CommandLineChoice answerCommandLine(std::span<const FrontEnd> frontEnds, int argc,
                                    const char* const* argv) {
  const std::span<const FrontEnd> chosenByOption = frontEnds.subspan(1);
  bool helpWanted = false;
  bool versionWanted = false;
  CommandLineChoice choice{
      .reply = std::nullopt, .frontEnd = &frontEnds.front(), .settings = {}, .inputFiles = {}};
  RunOptions options;
  const FrontEnd* form = nullptr;  // the row whose form a stage is written in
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
          choice.reply =
              refused({"msmatch: --stub-impedance needs a value in ohms; see 'msmatch --help'"});
          return choice;
        }
        value = argv[++index];
      } else {
        value = argument.substr(stubImpedanceName.size() + 1);
      }
      if (impedanceGiven) {
        choice.reply = refused({"msmatch: --stub-impedance given twice; see 'msmatch --help'"});
        return choice;
      }
      choice.settings.stubImpedanceOhms = optionNumberWithin(value, resistanceRange);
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
      if (!choose(choice, form, *named)) return choice;
      if (readsStageFiles(*named)) {
        // The file in the next argument, whatever it starts with.
        if (index + 1 == argc) {
          choice.reply = refused(
              {"msmatch: " + std::string(named->option) + " needs FILE; see 'msmatch --help'"});
          return choice;
        }
        if (const OrRefusal<Done> taken = takeStageFile(options, *named, argv[++index]);
            taken.refused()) {
          choice.reply = refused({taken.refusal()});
          return choice;
        }
      }
    } else if (const OrRefusal<ArgumentUse> use = takeRunOption(options, argc, argv, index);
               use.refused()) {
      choice.reply = refused({use.refusal()});
      return choice;
    } else if (use.value() == ArgumentUse::taken) {
      continue;
    } else {
      choice.reply = refusal(argument);
      return choice;
    }
  }
  if (helpWanted) {
    choice.reply = CommandLineReply{
        .exitStatus = 0, .standardOutput = usageText(frontEnds), .standardError = {}};
  } else if (versionWanted) {
    choice.reply =
        CommandLineReply{.exitStatus = 0,
                         .standardOutput = std::string("msmatch ") + programVersion + "\n",
                         .standardError = {}};
  } else if (impedanceGiven && !showsSingleStub(*choice.frontEnd, form, options)) {
    choice.reply = impedanceWithoutNetwork(chosenByOption, *choice.frontEnd);
  } else {
    const StageForm stageForm =
        form ? *form->stageForm : choice.frontEnd->stageForm.value_or(StageForm::text);
    OrRefusal<FrontEndSettings> settled =
        settleRunOptions(options, chosenByOption, *choice.frontEnd, stageForm, choice.inputFiles);
    if (settled.refused()) {
      choice.reply = refused({settled.refusal()});
    } else {
      const std::optional<double> stubImpedanceOhms = choice.settings.stubImpedanceOhms;
      choice.settings = std::move(settled.value());
      choice.settings.stubImpedanceOhms = stubImpedanceOhms;
      // A stage's networks are served as request lines are: with the same stub.
      choice.settings.stage.stubImpedanceOhms = stubImpedanceOhms;
    }
  }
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
