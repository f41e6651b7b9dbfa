#include "console/console_output.h"
#include "numeric/fault.h"

int main() {
  msmatch::console().printString("ENTER ALL TRANISTOR IMPEDANCES AS VIEWED FROM CIRCUIT");
  msmatch::console().printEndOfLine();
  msmatch::console().flush();
  return 0;
}
