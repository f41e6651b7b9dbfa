#include "console/console_output.h"
#include "dialogue/command_line.h"
#include "numeric/fault.h"

int main(int argc, char** argv) {
  if (const auto status = msmatch::handleCommandLine(argc, argv)) return *status;
  msmatch::console().printString("ENTER ALL TRANISTOR IMPEDANCES AS VIEWED FROM CIRCUIT");
  msmatch::console().printEndOfLine();
  msmatch::console().flush();
  return 0;
}
