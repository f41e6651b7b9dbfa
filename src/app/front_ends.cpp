#include "app/front_ends.h"

#include <unistd.h>

#include "console/console_output.h"
#include "console/descriptor_writer.h"
#include "console/input_failure.h"
#include "console/terminal.h"
#include "csv/csv_rows.h"
#include "csv/csv_writer.h"
#include "dialogue/request_loop.h"
#include "html/html_report.h"
#include "html/markup_writer.h"
#include "json/json_lines.h"
#include "json/json_writer.h"
#include "msmatch_version.h"
#include "numeric/fault.h"

// Each front end flushes its own output and leaves the terminal as it found
// it before it returns, so that main has only a failed output or input to
// report.
namespace msmatch {
namespace {

// The dialogue on the keys of standard input, raw when it is a terminal.
void runDialogueWith(DialogueOptions options) {
  TerminalSession terminal;
  StandardInputKeys keys(terminal, console());
  try {
    runDialogue(console(), keys, options);
  } catch (const ProgramStop&) {
    // The fault report is already on the console; the stop ends the run.
  } catch (const InputFailure&) {
    // What was written before the failed read is shown, and the terminal
    // is put back, before main says why the run ends.
    console().flush();
    throw;
  }
  console().flush();
}

void runDialogueFrontEnd(const FrontEndSettings&) { runDialogueWith({}); }

// The same dialogue with the board's lines below each result, and the
// single-stub network below each no match.
void runBoardDialogueFrontEnd(const FrontEndSettings& settings) {
  runDialogueWith({.boardLines = true, .stubImpedanceOhms = settings.stubImpedanceOhms});
}

ServiceOptions serviceOptionsOf(const FrontEndSettings& settings) {
  return {.stubImpedanceOhms = settings.stubImpedanceOhms};
}

// A front end that renders standard input into a Writer, with each designed
// network's file written as its line is served; what was answered is sent
// before a file that cannot be written ends the run.
template <typename Writer, typename Render>
void runWithNetworkFiles(NetworkFiles& files, const Render& render) {
  Writer out(standardOutput());
  FileBytes input(STDIN_FILENO, out);
  try {
    render(input, out, [&files](const ServedRequest& served) { files.writeLine(served); });
  } catch (const NetworkFileFailure&) {
    out.flush();
    throw;
  }
  out.flush();
}

// The JSON lines on the bytes of standard input as they come, even from a
// terminal: no raw mode, no echo of ours.
void runJsonFrontEnd(const FrontEndSettings& settings) {
  JsonWriter out(standardOutput());
  FileBytes input(STDIN_FILENO, out);
  runJsonLines(input, out, serviceOptionsOf(settings));
  out.flush();
}

// The same with each designed network's file.
void runJsonFrontEndWithFiles(const FrontEndSettings& settings, NetworkFiles& files) {
  runWithNetworkFiles<JsonWriter>(
      files, [&settings](ByteSource& input, JsonWriter& out, const ServedHook& eachServed) {
        runJsonLines(input, out, serviceOptionsOf(settings), eachServed);
      });
}

// The HTML report on the bytes of standard input, read as the JSON lines
// read them.
void runHtmlFrontEnd(const FrontEndSettings& settings) {
  MarkupWriter out(standardOutput());
  FileBytes input(STDIN_FILENO, out);
  runHtmlReport(input, out, programVersion, serviceOptionsOf(settings), {}, settings.htmlSections);
  out.flush();
}

// The same with each designed network's file.
void runHtmlFrontEndWithFiles(const FrontEndSettings& settings, NetworkFiles& files) {
  runWithNetworkFiles<MarkupWriter>(
      files, [&settings](ByteSource& input, MarkupWriter& out, const ServedHook& eachServed) {
        runHtmlReport(input, out, programVersion, serviceOptionsOf(settings), eachServed,
                      settings.htmlSections);
      });
}

// The CSV rows on the bytes of standard input, read as the JSON lines read
// them.
void runCsvFrontEnd(const FrontEndSettings&) {
  CsvWriter out(standardOutput());
  FileBytes input(STDIN_FILENO, out);
  runCsvRows(input, out);
  out.flush();
}

// In the order of the help; the dialogue, which runs without an option,
// first.
constexpr FrontEnd table[] = {
    {"",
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
     "At a terminal, end it with Ctrl+D on an empty line (or Ctrl+C).",
     runDialogueFrontEnd},
    {"--board",
     "the same dialogue, each result followed by the strip width\n"
     "and length that the board model (Hammerstad-Jensen with the\n"
     "Kirschning-Jansen dispersion) needs, and a warning line\n"
     "wherever the design or that model is not to be trusted, and\n"
     "each no match by a series line and a shunt stub that match:\n"
     "msmatch --board",
     runBoardDialogueFrontEnd, nullptr, true},
    {"--json",
     "for scripts: answer each request line with one line of JSON\n"
     "(the request, the design or why there is none, and a check of\n"
     "the match with its bandwidth), and print nothing else:\n"
     "msmatch --json < requests.txt",
     runJsonFrontEnd, runJsonFrontEndWithFiles, true},
    {"--html",
     "for people: one HTML page for the whole run, each design with\n"
     "its figures, a Smith chart and a return-loss curve, to open in\n"
     "a browser or print: msmatch --html < requests.txt > report.html",
     runHtmlFrontEnd, runHtmlFrontEndWithFiles, true},
    {"--csv",
     "for spreadsheets: a header line and one row per request line,\n"
     "comma-separated, with the values of --json:\n"
     "msmatch --csv < requests.txt > designs.csv",
     runCsvFrontEnd},
};

}  // namespace

std::span<const FrontEnd> frontEnds() { return table; }

int runStageFrontEnd(const StageRun& run) {
  const std::string refused = runStage(run, standardOutput(), programVersion);
  if (refused.empty()) return 0;
  writeAll(STDERR_FILENO, refused + "\n");
  return 2;
}

}  // namespace msmatch
