#include "app/command_line.h"

#include <unistd.h>

#include <string_view>

#include "console/descriptor_writer.h"
#include "msmatch_version.h"

namespace msmatch {
namespace {

constexpr int refusedStatus = 2;

constexpr std::string_view usageText =
    "Usage: msmatch [--json | --html | --help | --version]\n"
    "\n"
    "Designs one section of microstrip line that matches two impedances: the\n"
    "input, output or interstage network of a transistor amplifier stage.\n"
    "Without arguments it asks for one request per line, nine numbers\n"
    "separated by commas or blanks:\n"
    "\n"
    "  1 network type: 1 input, 2 output, 3 interstage network\n"
    "  2 real part of Za (ohms)       3 imaginary part of Za (ohms)\n"
    "  4 real part of Zb (ohms)       5 imaginary part of Zb (ohms)\n"
    "  6 frequency (GHz)              7 relative dielectric constant\n"
    "  8 substrate thickness (inches) 9 conductor thickness (inches)\n"
    "\n"
    "and answers each with the line impedance, its length and the strip width.\n"
    "Requests can come from a file or a pipe: msmatch < requests.txt\n"
    "At a terminal, end it with Ctrl+D on an empty line (or Ctrl+C).\n"
    "\n"
    "  --json     for scripts: answer each request line with one line of JSON\n"
    "             (the request, the design or why there is none, and a check of\n"
    "             the match with its bandwidth), and print nothing else:\n"
    "             msmatch --json < requests.txt\n"
    "  --html     for people: one HTML page for the whole run, each design with\n"
    "             its figures, a Smith chart and a return-loss curve, to open in\n"
    "             a browser or print: msmatch --html < requests.txt > report.html\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "The manual: man msmatch\n";

CommandLineReply refusal(std::string_view argument) {
  std::string message = "msmatch: unrecognised argument '";
  message += argument;
  message += "'; see 'msmatch --help'\n";
  return {refusedStatus, {}, message};
}

// Two front ends cannot run at once: neither is chosen over the other.
CommandLineReply frontEndsRefused() {
  return {
      refusedStatus, {}, "msmatch: --json and --html exclude each other; see 'msmatch --help'\n"};
}

// Names the front end of an option; the second of two different ones is
// refused.
bool choose(CommandLineChoice& choice, FrontEnd frontEnd) {
  if (choice.frontEnd != FrontEnd::dialogue && choice.frontEnd != frontEnd) {
    choice.reply = frontEndsRefused();
    return false;
  }
  choice.frontEnd = frontEnd;
  return true;
}

}  // namespace

CommandLineChoice answerCommandLine(int argc, const char* const* argv) {
  bool helpWanted = false;
  bool versionWanted = false;
  CommandLineChoice choice;
  // The first argument that is not an option of ours decides, wherever it
  // stands, so that a mistyped option is never silently passed over.
  for (int index = 1; index < argc; ++index) {
    const std::string_view argument = argv[index];
    if (argument == "--help") {
      helpWanted = true;
    } else if (argument == "--version") {
      versionWanted = true;
    } else if (argument == "--json") {
      if (!choose(choice, FrontEnd::jsonLines)) return choice;
    } else if (argument == "--html") {
      if (!choose(choice, FrontEnd::htmlReport)) return choice;
    } else {
      choice.reply = refusal(argument);
      return choice;
    }
  }
  if (helpWanted) {
    choice.reply = CommandLineReply{0, std::string(usageText), {}};
  } else if (versionWanted) {
    choice.reply = CommandLineReply{0, std::string("msmatch ") + programVersion + "\n", {}};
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
