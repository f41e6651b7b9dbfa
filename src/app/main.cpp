#include <unistd.h>

#include "app/command_line.h"
#include "console/console_output.h"
#include "console/descriptor_writer.h"
#include "console/input_failure.h"
#include "console/terminal.h"
#include "dialogue/request_loop.h"
#include "html/html_report.h"
#include "html/markup_writer.h"
#include "json/json_lines.h"
#include "json/json_writer.h"
#include "msmatch_version.h"
#include "numeric/fault.h"
#include "numeric/number_model.h"

// The program over its three front ends: the command line chooses the
// dialogue, the JSON lines or the HTML report. Every way out comes back here,
// so that the output is flushed and the terminal session's destructor puts
// the terminal back as it was.
namespace {

// The dialogue on the keys of standard input, raw when it is a terminal.
void runDialogue() {
  msmatch::TerminalSession terminal;
  msmatch::StandardInputKeys keys(terminal, msmatch::console());
  try {
    msmatch::runDialogue(msmatch::console(), keys);
  } catch (const msmatch::ProgramStop&) {
    // The fault report is already on the console; the stop ends the run.
  } catch (const msmatch::InputFailure&) {
    // What was written before the failed read is shown, and the terminal
    // is put back, before main says why the run ends.
    msmatch::console().flush();
    throw;
  }
  msmatch::console().flush();
}

// The JSON lines on the bytes of standard input as they come, even from a
// terminal: no raw mode, no echo of ours.
void runJsonLines() {
  msmatch::JsonWriter out(msmatch::standardOutput());
  msmatch::FileBytes input(STDIN_FILENO, out);
  msmatch::runJsonLines(input, out);
  out.flush();
}

// The HTML report on the bytes of standard input, read as the JSON lines
// read them.
void runHtmlReport() {
  msmatch::MarkupWriter out(msmatch::standardOutput());
  msmatch::FileBytes input(STDIN_FILENO, out);
  msmatch::runHtmlReport(input, out, msmatch::programVersion);
  out.flush();
}

}  // namespace

int main(int argc, char** argv) {
  const msmatch::CommandLineChoice choice = msmatch::answerCommandLine(argc, argv);
  if (choice.reply) return msmatch::writeReply(*choice.reply);
  msmatch::establishArithmeticSettings();
  try {
    switch (choice.frontEnd) {
      case msmatch::FrontEnd::jsonLines: runJsonLines(); break;
      case msmatch::FrontEnd::htmlReport: runHtmlReport(); break;
      case msmatch::FrontEnd::dialogue: runDialogue(); break;
    }
  } catch (const msmatch::OutputFailure& failure) {
    // Standard output failed; the terminal is already back as it was.
    msmatch::reportOutputFailure(failure);
    return msmatch::outputFailureStatus;
  } catch (const msmatch::InputFailure& failure) {
    // Standard input failed: the same, with the reading's reason.
    msmatch::reportInputFailure(failure);
    return msmatch::inputFailureStatus;
  }
  return 0;
}
