// Standard input as the program reads it: real pipes for the waits and the
// end of input, a pseudo-terminal for the raw settings.
#include "console/terminal.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <termios.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "scripted_console.h"

namespace msmatch {
namespace {

using Clock = std::chrono::steady_clock;

// Writes to a file descriptor (the console's side of a pipe).
class DescriptorSink final : public ByteSink {
 public:
  explicit DescriptorSink(int fd) : fd_(fd) {}
  void write(const char* bytes, std::size_t count) override {
    ASSERT_EQ(::write(fd_, bytes, count), static_cast<ssize_t>(count));
  }

 private:
  int fd_;
};

struct Pipe {
  int readEnd = -1;
  int writeEnd = -1;
  Pipe() {
    int ends[2];
    if (pipe(ends) == 0) {
      readEnd = ends[0];
      writeEnd = ends[1];
    }
  }
  ~Pipe() {
    closeWriteEnd();
    if (readEnd >= 0) close(readEnd);
  }
  void send(const std::string& bytes) const {
    ASSERT_EQ(write(writeEnd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  void closeWriteEnd() {
    if (writeEnd >= 0) close(writeEnd);
    writeEnd = -1;
  }
};

int keyValue(const Key& key) { return key.hasCode ? key.code : -1; }

long millisecondsSince(Clock::time_point start) {
  return static_cast<long>(
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

class FileBytesTest : public ::testing::Test {
 protected:
  testing::DiscardedBytes sink;
  ConsoleOutput output{sink};
  Pipe input;
  Key key{};
};

TEST_F(FileBytesTest, EscAloneIsEscOnceTheDelayHasPassed) {
  FileBytes bytes(input.readEnd, output);
  TerminalKeyDecoder keys(bytes, 127, 4);
  input.send("\x1b");
  const Clock::time_point start = Clock::now();
  ASSERT_TRUE(keys.nextKey(key));
  const long waited = millisecondsSince(start);
  EXPECT_EQ(keyValue(key), 27);
  EXPECT_GE(waited, 40);
  EXPECT_LT(waited, 1000);

  input.send("\x1b[D\x1b[1;5D");
  ASSERT_TRUE(keys.nextKey(key));
  EXPECT_EQ(keyValue(key), 8);
  ASSERT_TRUE(keys.nextKey(key));
  EXPECT_EQ(keyValue(key), -1);
}

TEST_F(FileBytesTest, BytesLongAfterEscAreKeysOfTheirOwn) {
  FileBytes bytes(input.readEnd, output);
  TerminalKeyDecoder keys(bytes, 127, 4);
  std::thread typist([this] {
    input.send("\x1b");
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    input.send("[A");
    input.closeWriteEnd();
  });
  std::vector<int> seen;
  while (keys.nextKey(key) && seen.size() < 10) seen.push_back(keyValue(key));
  typist.join();
  EXPECT_EQ(seen, (std::vector<int>{27, '[', 'A'}));
}

TEST_F(FileBytesTest, TheConsoleIsFlushedBeforeTheWaitForAKey) {
  Pipe screen;
  DescriptorSink screenSink(screen.writeEnd);
  ConsoleOutput prompting(screenSink);
  FileBytes bytes(input.readEnd, prompting);
  PipedKeyDecoder keys(bytes);
  prompting.writeText("? ");

  // The key is typed only once the prompt is on the screen.
  bool promptSeen = false;
  std::thread typist([&] {
    pollfd ready = {screen.readEnd, POLLIN, 0};
    char shown[8] = {};
    if (poll(&ready, 1, 3000) == 1 && read(screen.readEnd, shown, sizeof shown - 1) > 0) {
      promptSeen = std::string(shown) == "? ";
    }
    input.send("a");
    input.closeWriteEnd();
  });
  ASSERT_TRUE(keys.nextKey(key));
  typist.join();
  EXPECT_TRUE(promptSeen);
  EXPECT_EQ(keyValue(key), 'a');
}

TEST_F(FileBytesTest, PipedInputLargerThanOneBlockArrivesWholeThenEnds) {
  std::string text;
  for (int i = 0; i < 150000; ++i) text += static_cast<char>(i % 97 == 0 ? '\n' : 'a' + i % 26);
  FileBytes bytes(input.readEnd, output);
  PipedKeyDecoder keys(bytes);
  std::thread writer([&] {
    input.send(text);
    input.closeWriteEnd();
  });
  std::string received;
  while (keys.nextKey(key)) received += static_cast<char>(key.code == 13 ? '\n' : key.code);
  writer.join();
  EXPECT_EQ(received, text);
  EXPECT_FALSE(keys.nextKey(key)) << "the end of input stays the end";
}

extern "C" void ignoreSignal(int) {}

TEST_F(FileBytesTest, ASignalDuringTheWaitDoesNotEndTheInput) {
  struct sigaction interrupting = {};
  interrupting.sa_handler = ignoreSignal;
  sigemptyset(&interrupting.sa_mask);
  interrupting.sa_flags = 0;  // no restart: the read sees EINTR
  struct sigaction previous;
  sigaction(SIGUSR1, &interrupting, &previous);

  FileBytes bytes(input.readEnd, output);
  PipedKeyDecoder keys(bytes);
  const pthread_t reader = pthread_self();
  std::thread typist([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    pthread_kill(reader, SIGUSR1);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    input.send("z");
  });
  const bool gotKey = keys.nextKey(key);
  typist.join();
  sigaction(SIGUSR1, &previous, nullptr);
  ASSERT_TRUE(gotKey);
  EXPECT_EQ(keyValue(key), 'z');
}

// A read that fails is no end of the input: it throws with the read's
// errno, whether the byte is waited for or only looked for after an Esc.
TEST_F(FileBytesTest, AFailedReadThrowsItsErrorInsteadOfEndingTheInput) {
  const int directory = open("/", O_RDONLY);
  ASSERT_GE(directory, 0);
  const int closed = dup(input.readEnd);
  ASSERT_GE(closed, 0);
  close(closed);
  const struct {
    const char* name;
    int fd;
    bool withinDelay;
    int errorNumber;
  } cases[] = {
      {"directory", directory, false, EISDIR},
      {"directory, after an Esc", directory, true, EISDIR},
      {"closed", closed, false, EBADF},
      {"closed, after an Esc", closed, true, EBADF},
  };
  for (const auto& c : cases) {
    FileBytes bytes(c.fd, output);
    unsigned char byte = 0;
    try {
      if (c.withinDelay) {
        bytes.nextByteWithin(escapeSequenceDelayMs, byte);
      } else {
        bytes.nextByte(byte);
      }
      ADD_FAILURE() << c.name << ": no InputFailure";
    } catch (const InputFailure& failure) {
      EXPECT_EQ(failure.errorNumber, c.errorNumber) << c.name;
    }
  }
  close(directory);
}

// A pseudo-terminal as standard input.
class TerminalSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    controller = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(controller, 0);
    ASSERT_EQ(grantpt(controller), 0);
    ASSERT_EQ(unlockpt(controller), 0);
    terminal = open(ptsname(controller), O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    ASSERT_EQ(tcgetattr(terminal, &before), 0);
  }
  void TearDown() override {
    if (terminal >= 0) close(terminal);
    if (controller >= 0) close(controller);
  }
  termios current() const {
    termios settings{};
    EXPECT_EQ(tcgetattr(terminal, &settings), 0);
    return settings;
  }

  int controller = -1;
  int terminal = -1;
  termios before{};
};

bool sameSettings(const termios& a, const termios& b) {
  if (a.c_iflag != b.c_iflag || a.c_oflag != b.c_oflag || a.c_cflag != b.c_cflag ||
      a.c_lflag != b.c_lflag)
    return false;
  for (int i = 0; i < NCCS; ++i)
    if (a.c_cc[i] != b.c_cc[i]) return false;
  return true;
}

TEST_F(TerminalSessionTest, RawWhileTheSessionLastsAndExactlyAsBeforeAfterwards) {
  {
    TerminalSession session(terminal);
    EXPECT_TRUE(session.isTerminal());
    EXPECT_EQ(session.eraseCharacter(), before.c_cc[VERASE]);
    EXPECT_EQ(session.endOfFileCharacter(), before.c_cc[VEOF]);
    const termios raw = current();
    EXPECT_EQ(raw.c_lflag & (ECHO | ICANON | IEXTEN), 0u);
    EXPECT_NE(raw.c_lflag & ISIG, 0u) << "Ctrl+C keeps its meaning";
    EXPECT_EQ(raw.c_iflag & (ICRNL | INLCR | IGNCR | ISTRIP | IXON), 0u);
    EXPECT_EQ(raw.c_oflag, before.c_oflag);
    EXPECT_EQ(raw.c_cflag, before.c_cflag);
    EXPECT_EQ(raw.c_cc[VMIN], 1);
    EXPECT_EQ(raw.c_cc[VTIME], 0);
    EXPECT_EQ(raw.c_cc[VINTR], before.c_cc[VINTR]);
  }
  EXPECT_TRUE(sameSettings(current(), before));
  struct sigaction interrupt;
  sigaction(SIGINT, nullptr, &interrupt);
  EXPECT_EQ(interrupt.sa_handler, SIG_DFL) << "the signal actions are given back too";
}

TEST_F(TerminalSessionTest, KeysFromTheTerminalAreDecodedAsTerminalKeys) {
  TerminalSession session(terminal);
  testing::DiscardedBytes sink;
  ConsoleOutput output(sink);
  StandardInputKeys keys(session, output);
  const std::string typed = "a\r\n\x7f\x1b[D\xc3\xa9";
  ASSERT_EQ(write(controller, typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
  std::vector<int> seen;
  Key key;
  for (int i = 0; i < 6 && keys.nextKey(key); ++i) seen.push_back(keyValue(key));
  EXPECT_EQ(seen, (std::vector<int>{'a', 13, 10, 8, 8, 130}));
}

// A terminal that hangs up while a read waits on it fails that read (EIO):
// it is still the end of the input, not a read error.
TEST_F(TerminalSessionTest, AHangUpDuringTheWaitEndsTheInput) {
  testing::DiscardedBytes sink;
  ConsoleOutput output(sink);
  FileBytes bytes(terminal, output);
  std::thread hangUp([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    close(controller);
    controller = -1;
  });
  unsigned char byte = 0;
  bool gotByte = true;
  bool failed = false;
  try {
    gotByte = bytes.nextByte(byte);
  } catch (const InputFailure&) {
    failed = true;
  }
  hangUp.join();
  EXPECT_FALSE(failed);
  EXPECT_FALSE(gotByte);
  EXPECT_FALSE(bytes.nextByte(byte)) << "the end of input stays the end";
}

TEST_F(TerminalSessionTest, ATerminalWithoutAnEndOfFileKeyHasNoKeyThatEndsTheInput) {
  termios withoutEndOfFile = before;
  withoutEndOfFile.c_cc[VEOF] = _POSIX_VDISABLE;
  ASSERT_EQ(tcsetattr(terminal, TCSANOW, &withoutEndOfFile), 0);
  TerminalSession session(terminal);
  EXPECT_EQ(session.endOfFileCharacter(), TerminalKeyDecoder::noEndOfFileCharacter);
}

TEST(TerminalSessionOnAPipe, ChangesNothingAndDecodesPipedBytes) {
  Pipe input;
  TerminalSession session(input.readEnd);
  EXPECT_FALSE(session.isTerminal());
  struct sigaction interrupt;
  sigaction(SIGINT, nullptr, &interrupt);
  EXPECT_EQ(interrupt.sa_handler, SIG_DFL);

  testing::DiscardedBytes sink;
  ConsoleOutput output(sink);
  StandardInputKeys keys(session, output);
  input.send("a\r\n\x1b[D");
  input.closeWriteEnd();
  std::vector<int> seen;
  Key key;
  while (keys.nextKey(key) && seen.size() < 10) seen.push_back(keyValue(key));
  EXPECT_EQ(seen, (std::vector<int>{'a', 13, 27, '[', 'D'}));
}

}  // namespace
}  // namespace msmatch
