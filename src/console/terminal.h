#pragma once
// The platform's keyboard: standard input, raw when it is a terminal.
//
// Use in main (one session per run, outliving every key read):
//
//   msmatch::TerminalSession terminal;  // raw keys from here on
//   msmatch::StandardInputKeys keys(terminal, msmatch::console());
//   msmatch::LineInput input(msmatch::console(), keys);
//   ... the dialogue; keys.nextKey() is false once standard input has ended.
//
// The destructor puts the terminal back exactly as it was, so every way out
// must unwind through the session: main catches ProgramStop, OutputFailure
// (descriptor_writer.h) and InputFailure (input_failure.h) rather than
// ending the process where they arise.
// Ctrl+C, Ctrl+\, SIGTERM, SIGHUP, SIGPIPE, SIGABRT and the faults SIGSEGV,
// SIGBUS, SIGFPE and SIGILL restore the terminal and then end the process
// with the signal's own default action; Ctrl+Z restores it, stops, and makes
// it raw again on continuing in the foreground, where a read that was waiting
// tells the key source's ContinueListener (the line editor shows its line
// again).
// A handler never touches the terminal from the background, so none of them
// stops on SIGTTOU.
#include <unistd.h>
#include <cstddef>

#include "console/console_output.h"
#include "console/held_output.h"
#include "console/input_failure.h"
#include "console/key_decoder.h"
#include "console/key_source.h"

namespace msmatch {

class TerminalSession {
 public:
  // When fd is a terminal: saves its settings and switches it to raw input
  // (no echo, no line editing, no CR to LF translation, no Ctrl+S/Ctrl+Q flow
  // control) with signal keys kept. Otherwise it changes nothing.
  explicit TerminalSession(int fd = STDIN_FILENO);
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  int fd() const { return fd_; }
  bool isTerminal() const { return isTerminal_; }
  // The terminal's own erase key (127 on Linux); Backspace when it has none.
  unsigned char eraseCharacter() const { return eraseCharacter_; }
  // The terminal's own end-of-file key (Ctrl+D, code 4, on Linux);
  // TerminalKeyDecoder::noEndOfFileCharacter when it has none.
  int endOfFileCharacter() const { return endOfFileCharacter_; }

 private:
  int fd_;
  bool isTerminal_;
  unsigned char eraseCharacter_;
  int endOfFileCharacter_;
};

// The bytes of a file descriptor, read in large blocks. Flushes the output
// (the console, or another front end's) before every read that may wait, so
// the prompt or the last answer is visible. An interrupted read is tried
// again; a read that fails throws InputFailure.
class FileBytes final : public ByteSource {
 public:
  FileBytes(int fd, HeldOutput& output) : fd_(fd), output_(output) {}
  bool nextByte(unsigned char& byte) override;
  bool nextByteWithin(int milliseconds, unsigned char& byte) override;
  void listenForContinue(ContinueListener* listener) { listener_ = listener; }

 private:
  bool refill();
  void tellOfContinue();

  int fd_;
  HeldOutput& output_;
  ContinueListener* listener_ = nullptr;
  unsigned char block_[65536];
  std::size_t next_ = 0;
  std::size_t end_ = 0;
  bool ended_ = false;
};

// The keys of the run: decoded as a terminal's keys or as piped bytes.
class StandardInputKeys final : public KeySource {
 public:
  StandardInputKeys(const TerminalSession& terminal, ConsoleOutput& output)
      : bytes_(terminal.fd(), output),
        terminalKeys_(bytes_, terminal.eraseCharacter(), terminal.endOfFileCharacter()),
        pipedKeys_(bytes_),
        decoder_(terminal.isTerminal() ? static_cast<KeySource*>(&terminalKeys_) : &pipedKeys_) {}
  bool nextKey(Key& key) override { return decoder_->nextKey(key); }
  void listenForContinue(ContinueListener* listener) override {
    bytes_.listenForContinue(listener);
  }

 private:
  FileBytes bytes_;
  TerminalKeyDecoder terminalKeys_;
  PipedKeyDecoder pipedKeys_;
  KeySource* decoder_;
};

}  // namespace msmatch
