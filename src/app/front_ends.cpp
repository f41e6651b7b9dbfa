#include "app/front_ends.h"

#include <unistd.h>

#include <vector>

#include "app/line_calculator.h"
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

int runDialogueFrontEnd(const FrontEndSettings&) {
  runDialogueWith({});
  return 0;
}

// The same dialogue with the board's lines below each result, and the
// single-stub network below each no match.
int runBoardDialogueFrontEnd(const FrontEndSettings& settings) {
  runDialogueWith({.boardLines = true,
                   .stubImpedanceOhms = settings.stubImpedanceOhms,
                   .networks = settings.networks});
  return 0;
}

ServiceOptions serviceOptionsOf(const FrontEndSettings& settings) {
  return {.stubImpedanceOhms = settings.stubImpedanceOhms,
          .networks = settings.networks,
          .thicknessUnit = settings.units,
          .etching = settings.etching};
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
int runJsonFrontEnd(const FrontEndSettings& settings) {
  const ServiceOptions service = serviceOptionsOf(settings);
  if (settings.lineFiles) {
    runWithNetworkFiles<JsonWriter>(
        *settings.lineFiles,
        [&service, &settings](ByteSource& input, JsonWriter& out, const ServedHook& eachServed) {
          out.addMils(settings.units == LengthUnit::mil);
          runJsonLines(input, out, service, eachServed);
        });
    return 0;
  }
  JsonWriter out(standardOutput());
  out.addMils(settings.units == LengthUnit::mil);
  FileBytes input(STDIN_FILENO, out);
  runJsonLines(input, out, service);
  out.flush();
  return 0;
}

// The HTML report on the bytes of standard input, read as the JSON lines
// read them.
int runHtmlFrontEnd(const FrontEndSettings& settings) {
  const ServiceOptions service = serviceOptionsOf(settings);
  if (settings.lineFiles) {
    runWithNetworkFiles<MarkupWriter>(
        *settings.lineFiles,
        [&service, &settings](ByteSource& input, MarkupWriter& out, const ServedHook& eachServed) {
          runHtmlReport(input, out, programVersion, service, eachServed, settings.htmlSections);
        });
    return 0;
  }
  MarkupWriter out(standardOutput());
  FileBytes input(STDIN_FILENO, out);
  runHtmlReport(input, out, programVersion, service, {}, settings.htmlSections);
  out.flush();
  return 0;
}

// The CSV rows on the bytes of standard input, read as the JSON lines read
// them.
int runCsvFrontEnd(const FrontEndSettings& settings) {
  CsvWriter out(standardOutput());
  FileBytes input(STDIN_FILENO, out);
  runCsvRows(input, out,
             {.stubImpedanceOhms = std::nullopt,
              .networks = settings.networks,
              .thicknessUnit = settings.units});
  out.flush();
  return 0;
}

// The stage from its transistors' files, in the form of the row given with
// it; a refusal leaves nothing written but its line.
int runStageFrontEnd(const FrontEndSettings& settings) {
  const OrRefusal<Done> run = runStage({.request = settings.stage,
                                        .form = settings.stageForm,
                                        .networkFiles = settings.networkFiles,
                                        .units = settings.units},
                                       standardOutput(), programVersion);
  if (!run.refused()) return 0;
  writeAll(STDERR_FILENO, run.refusal() + "\n");
  return refusedStatus;
}

// The line calculator on standard input, in the form of the row given with
// it.
int runLineFrontEnd(const FrontEndSettings& settings) {
  runLineCalculator({.frequencyGhz = settings.stage.frequencyGhz,
                     .board = settings.stage.board,
                     .unit = settings.units,
                     .json = settings.stageForm == StageForm::json});
  return 0;
}

// In the order of the help; the dialogue, which runs without an option,
// first.
constexpr FrontEnd table[] = {
    {.option = "",
     .help = "Without arguments it asks for one request per line, nine numbers\n"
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
     .run = runDialogueFrontEnd},
    {.option = "--board",
     .help = "the same dialogue, each result followed by the strip width\n"
             "and length that the board model (Hammerstad-Jensen with the\n"
             "Kirschning-Jansen dispersion) needs, the ones to etch, and a\n"
             "warning line wherever the design or that model is not to be\n"
             "trusted, a value looks like a unit mistake or a typed line\n"
             "missed a field, and each no match by a series line and a shunt\n"
             "stub that match: msmatch --board",
     .run = runBoardDialogueFrontEnd,
     .showsSingleStub = true,
     .takesNetworkList = true},
    {.option = "--json",
     .help = "for scripts: answer each request line with one line of JSON\n"
             "(the request, the design or why there is none, and a check of\n"
             "the match with its bandwidth), and print nothing else; the\n"
             "strip to etch is board.width_in and board.length_in:\n"
             "msmatch --json < requests.txt (--units mm|mil|in: the request's\n"
             "thicknesses typed in that unit; mil adds each length in mils)\n"
             "(--via-diameter MM, 0.3 by default, --conductivity S/M or\n"
             "copper, --roughness UM, --loss-tangent TAN: each single stub\n"
             "also as it is to be etched, shortened for its open end or its\n"
             "via, in a pad the stub's width, and checked with them and with\n"
             "the lines' losses)",
     .run = runJsonFrontEnd,
     .takesNetworkFiles = true,
     .showsSingleStub = true,
     .takesNetworkList = true,
     .stageForm = StageForm::json,
     .takesUnits = true},
    {.option = "--html",
     .help = "for people: one HTML page for the whole run, each design with\n"
             "its figures, a Smith chart and a return-loss curve, to open in\n"
             "a browser or print: msmatch --html < requests.txt > report.html\n"
             "(--html-sections K: the first K lines, 0 to 1000000 and 100 by\n"
             "default, get full sections, every later line one table row)",
     .run = runHtmlFrontEnd,
     .takesNetworkFiles = true,
     .takesPageSections = true,
     .showsSingleStub = true,
     .takesNetworkList = true,
     .stageForm = StageForm::html,
     .takesUnits = true},
    {.option = "--csv",
     .help = "for spreadsheets: a header line and one row per request line,\n"
             "comma-separated, with the values of --json (etch board_width_in\n"
             "and board_length_in; --units reads the thicknesses as --json):\n"
             "msmatch --csv < requests.txt > designs.csv",
     .run = runCsvFrontEnd,
     .takesNetworkList = true,
     .takesUnits = true},
    // Last, so that --touchstone's refusal names the rows that take it in
    // the order of the help.
    {.option = "--stage",
     .help = "For an amplifier stage, from the transistor's S-parameters:\n"
             "\n"
             "  msmatch --stage FILE.s2p [--stage FILE2.s2p] --frequency GHZ\n"
             "          --substrate ER,H_IN,T_IN [--units mm|mil|in] [--source OHMS]\n"
             "          [--load OHMS] [--gamma-source MAG,DEG | --input-match noise]\n"
             "          [--gamma-load MAG,DEG] [--force-unstable]\n"
             "          [--json | --html] [--touchstone DIR [--force]]\n"
             "\n"
             "gives each transistor's stability, conjugate match and gain at GHZ (a\n"
             "Touchstone file, interpolated between its frequencies) against a source\n"
             "and a load of OHMS (50 by default), and designs its input and output\n"
             "networks (with a second transistor the interstage one too) as request\n"
             "lines on the board ER, H_IN, T_IN (inches). The plain text ends with\n"
             "those lines: '... | tail -n 2 | msmatch' designs them in the dialogue.\n"
             "GHZ may end in GHz or MHz (4000MHz); H_IN and T_IN in mm, mil, in or um\n"
             "(4.4,1.6mm,35um), and --units sets the unit of those without one.\n"
             "\n"
             "--gamma-source and --gamma-load design for the reflections the first\n"
             "transistor's input and the last one's output are to see in place of the\n"
             "conjugate match, what is not chosen conjugate to what the transistor\n"
             "then presents; --input-match noise takes the file's optimum source\n"
             "reflection for noise. A reflection in an unstable region is refused\n"
             "unless --force-unstable is given.\n"
             "\n"
             "--touchstone DIR, with --json, --html or --stage, writes each designed\n"
             "network as a Touchstone file in DIR (line-N.s2p for request line N;\n"
             "stage-input.s2p, stage-output.s2p, stage-interstage.s2p), on the board\n"
             "model, 201 points from 0.5 to 1.5 times its frequency; an existing file\n"
             "is kept unless --force is given.\n",
     .run = runStageFrontEnd,
     .reads = FrontEndReads::stageFiles,
     .takesNetworkFiles = true,
     .takesNetworkList = true,
     .stageForm = StageForm::text,
     .takesUnits = true},
    // After the stage, whose paragraph it follows in the help.
    {.option = "--line",
     .help = "A line calculator, for the strip of an impedance or a width:\n"
             "\n"
             "  msmatch --line --frequency GHZ --substrate ER,H_IN,T_IN\n"
             "          [--units mm|mil|in] [--json] [FILE...]\n"
             "\n"
             "reads lines Z0=OHMS (the width of that impedance) or W=WIDTH (in the\n"
             "unit of --units, inches by default, or with mm, mil, in or um after it)\n"
             "and answers each with the width, the impedance, the effective\n"
             "permittivity, the guide wavelength and a quarter wave's length under the\n"
             "board model at GHZ, with its warnings; a conductor of 0 is taken.\n",
     .run = runLineFrontEnd,
     .reads = FrontEndReads::stripQuestions,
     .stageForm = StageForm::text,
     .takesUnits = true},
};

}  // namespace

std::span<const FrontEnd> frontEnds() { return table; }

std::string optionsOfRows(std::span<const FrontEnd> rows, bool (*has)(const FrontEnd&),
                          std::string_view lastJoin) {
  std::vector<std::string_view> named;
  for (const FrontEnd& row : rows) {
    if (has(row)) named.push_back(row.option);
  }
  std::string text;
  for (std::size_t i = 0; i < named.size(); ++i) {
    if (i > 0) text += i + 1 == named.size() ? lastJoin : ", ";
    text += named[i];
  }
  return text;
}

bool writesLineFiles(const FrontEnd& frontEnd, const FrontEndSettings& settings) {
  // A stage checks its directory itself, once it knows the files' names.
  return frontEnd.reads == FrontEndReads::requestLines && frontEnd.takesNetworkFiles &&
         settings.networkFiles.has_value();
}

}  // namespace msmatch
