#include "console/terminal.h"

#include <poll.h>
#include <termios.h>
#include <cerrno>
#include <csignal>
#include <iterator>

namespace msmatch {
namespace {

// The signal handlers need the settings, so they live here rather than in the
// session object; there is one session per run.
int terminalFd = -1;
termios savedSettings;
termios rawSettings;
volatile sig_atomic_t rawWanted = 0;
// Set once a Ctrl+Z stop has been continued; the read that was waiting takes
// it once the program is in the foreground to show its screen again.
volatile sig_atomic_t continuedAfterStop = 0;

// Each ends the process with its default action once the terminal is back;
// the last four are faults that should never come, but if one does it must
// not leave the terminal raw.
constexpr int endingSignals[] = {SIGINT,  SIGQUIT, SIGTERM, SIGHUP, SIGPIPE,
                                 SIGABRT, SIGSEGV, SIGBUS,  SIGFPE, SIGILL};
struct sigaction previousEnding[std::size(endingSignals)];
struct sigaction previousStop;
struct sigaction previousContinue;
struct sigaction stopAction;

// Sets the terminal only while the program is in the foreground. From the
// background (a job stopped with Ctrl+Z, then killed or sent on with bg) the
// terminal belongs to the shell, which has it as the program left it on
// stopping, and tcsetattr there would stop the program again on SIGTTOU.
// SIGTTOU is held back around the call too, in case the terminal changes
// hands in between. A terminal that is not the controlling one has no
// foreground to ask about (tcgetpgrp fails) and never stops anyone.
bool inForeground() {
  const pid_t foreground = tcgetpgrp(terminalFd);
  return foreground == -1 || foreground == getpgrp();
}

void setIfInForeground(const termios& settings) {
  sigset_t terminalOutput;
  sigset_t previousMask;
  sigemptyset(&terminalOutput);
  sigaddset(&terminalOutput, SIGTTOU);
  sigprocmask(SIG_BLOCK, &terminalOutput, &previousMask);
  if (inForeground()) tcsetattr(terminalFd, TCSANOW, &settings);
  sigprocmask(SIG_SETMASK, &previousMask, nullptr);
}

extern "C" void restoreAndEnd(int signalNumber) {
  setIfInForeground(savedSettings);
  signal(signalNumber, SIG_DFL);
  raise(signalNumber);  // blocked while here: acts as the handler returns
}

extern "C" void restoreAndStop(int) {
  const int savedErrno = errno;
  setIfInForeground(savedSettings);
  signal(SIGTSTP, SIG_DFL);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  raise(SIGTSTP);  // stopped here until SIGCONT
  // Raw again here too: in an orphaned process group (no shell to resume
  // it) the stop is discarded and no SIGCONT comes.
  if (rawWanted) setIfInForeground(rawSettings);
  continuedAfterStop = 1;
  sigaction(SIGTSTP, &stopAction, nullptr);
  errno = savedErrno;
}

// Continued by fg: raw again. Continued by bg: nothing; the next read of the
// keyboard stops the program (SIGTTIN) until fg continues it once more.
extern "C" void rawAgain(int) {
  const int savedErrno = errno;
  if (rawWanted) setIfInForeground(rawSettings);
  errno = savedErrno;
}

// A signal that the parent set to be ignored (nohup, a background job) stays
// ignored. The stop and continue handlers interrupt a waiting read rather
// than restart it, so that the reader can show its screen again; every
// other call the program makes is tried again on EINTR.
void handle(int signalNumber, void (*handler)(int), struct sigaction& previous) {
  sigaction(signalNumber, nullptr, &previous);
  if (previous.sa_handler == SIG_IGN) return;
  struct sigaction action = {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = signalNumber == SIGTSTP || signalNumber == SIGCONT ? 0 : SA_RESTART;
  sigaction(signalNumber, &action, nullptr);
  if (signalNumber == SIGTSTP) stopAction = action;
}

// A terminal that hangs up fails the read that was waiting on it (EIO)
// before its reads come back empty; either way it polls as hung up. Any
// other failure of a read is a read error.
bool hungUp(int fd, int readError) {
  if (readError != EIO) return false;
  pollfd state = {fd, POLLIN, 0};
  int result;
  while ((result = poll(&state, 1, 0)) < 0 && errno == EINTR) {
  }
  return result > 0 && (state.revents & POLLHUP) != 0;
}

termios rawFrom(const termios& settings) {
  termios raw = settings;
  // ISIG stays: the signal keys keep the platform's meaning.
  raw.c_lflag &= ~(ECHO | ICANON | IEXTEN);
  // CR stays CR (Enter) and LF stays LF (Ctrl+J); all 8 bits; Ctrl+S and
  // Ctrl+Q are keys.
  raw.c_iflag &= ~(ICRNL | INLCR | IGNCR | ISTRIP | IXON);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  return raw;
}

}  // namespace

TerminalSession::TerminalSession(int fd)
    : fd_(fd),
      isTerminal_(tcgetattr(fd, &savedSettings) == 0),
      eraseCharacter_(backspaceKey),
      endOfFileCharacter_(TerminalKeyDecoder::noEndOfFileCharacter) {
  if (!isTerminal_) return;
  if (savedSettings.c_cc[VERASE] != _POSIX_VDISABLE) eraseCharacter_ = savedSettings.c_cc[VERASE];
  // From the settings as they were: raw mode sets VMIN, which shares the
  // slot of VEOF on some systems.
  if (savedSettings.c_cc[VEOF] != _POSIX_VDISABLE) endOfFileCharacter_ = savedSettings.c_cc[VEOF];
  terminalFd = fd;
  rawSettings = rawFrom(savedSettings);
  for (std::size_t i = 0; i < std::size(endingSignals); ++i) {
    handle(endingSignals[i], restoreAndEnd, previousEnding[i]);
  }
  handle(SIGTSTP, restoreAndStop, previousStop);
  handle(SIGCONT, rawAgain, previousContinue);
  rawWanted = 1;
  tcsetattr(fd, TCSANOW, &rawSettings);  // never TCSAFLUSH: keys typed ahead count
}

TerminalSession::~TerminalSession() {
  if (!isTerminal_) return;
  rawWanted = 0;
  tcsetattr(fd_, TCSANOW, &savedSettings);
  sigaction(SIGCONT, &previousContinue, nullptr);
  sigaction(SIGTSTP, &previousStop, nullptr);
  for (std::size_t i = 0; i < std::size(endingSignals); ++i) {
    sigaction(endingSignals[i], &previousEnding[i], nullptr);
  }
}

bool FileBytes::nextByte(unsigned char& byte) {
  if (next_ == end_) {
    if (ended_) return false;
    output_.flush();
    if (!refill()) return false;
  }
  byte = block_[next_++];
  return true;
}

bool FileBytes::nextByteWithin(int milliseconds, unsigned char& byte) {
  if (next_ == end_) {
    if (ended_) return false;
    pollfd ready = {fd_, POLLIN, 0};
    int result;
    while ((result = poll(&ready, 1, milliseconds)) < 0 && errno == EINTR) {
    }
    if (result <= 0 || !refill()) return false;
  }
  byte = block_[next_++];
  return true;
}

// Reads what is there, waiting for at least one byte. False once the input
// has ended: end of file, or a terminal that hung up. Any other read that
// fails throws: a failure is no end of the input.
bool FileBytes::refill() {
  for (;;) {
    const ssize_t count = read(fd_, block_, sizeof block_);
    if (count > 0) {
      next_ = 0;
      end_ = static_cast<std::size_t>(count);
      return true;
    }
    if (count < 0 && errno == EINTR) {
      tellOfContinue();
      continue;
    }
    if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd ready = {fd_, POLLIN, 0};
      poll(&ready, 1, -1);  // a non-blocking descriptor from the parent
      continue;
    }
    if (count < 0) {
      const int readError = errno;
      if (!hungUp(fd_, readError)) throw InputFailure{readError};
    }
    ended_ = true;
    return false;
  }
}

// Only from the foreground: continued in the background, the next read stops
// the program (SIGTTIN), and the fg that continues it interrupts that read
// again, which tells it then.
void FileBytes::tellOfContinue() {
  if (!continuedAfterStop || !inForeground()) return;
  continuedAfterStop = 0;
  if (listener_ == nullptr) return;
  listener_->continuedAfterStop();
  output_.flush();
}

}  // namespace msmatch
