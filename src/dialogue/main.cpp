#include "console/console_output.h"
#include "console/descriptor_writer.h"
#include "console/terminal.h"
#include "dialogue/command_line.h"
#include "dialogue/request_loop.h"
#include "numeric/fault.h"
#include "numeric/number_model.h"

namespace {

// The dialogue on the keys of standard input. Every way out comes back
// through here, so that the output is flushed and the terminal session's
// destructor puts the terminal back as it was.
void runSession() {
  msmatch::TerminalSession terminal;
  msmatch::StandardInputKeys keys(terminal, msmatch::console());
  try {
    msmatch::runDialogue(msmatch::console(), keys);
  } catch (const msmatch::ProgramStop&) {
    // The fault report is already on the console; the stop ends the run.
  }
  msmatch::console().flush();
}

}  // namespace

int main(int argc, char** argv) {
  if (const auto status = msmatch::handleCommandLine(argc, argv)) return *status;
  msmatch::establishArithmeticSettings();
  try {
    runSession();
  } catch (const msmatch::OutputFailure& failure) {
    // Standard output failed; the terminal is already back as it was.
    msmatch::reportOutputFailure(failure);
    return msmatch::outputFailureStatus;
  }
  return 0;
}
