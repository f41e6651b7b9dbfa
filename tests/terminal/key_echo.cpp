// For the terminal tests: shows every key that the keyboard layer hands out,
// as [code] or [-] for a key without a code, and [END] when the input ends.
#include <cstdio>

#include "console/console_output.h"
#include "console/terminal.h"

int main() {
  msmatch::ConsoleOutput& output = msmatch::console();
  msmatch::TerminalSession terminal;
  msmatch::StandardInputKeys keys(terminal, output);
  output.writeText("KEYS? ");
  msmatch::Key key;
  while (keys.nextKey(key)) {
    char text[8] = "[-]";
    if (key.hasCode) std::snprintf(text, sizeof text, "[%d]", key.code);
    output.writeText(text);
    if (key.hasCode && key.code == msmatch::enterKey) output.printEndOfLine();
  }
  output.writeText("[END]");
  output.printEndOfLine();
  output.flush();
  return 0;
}
