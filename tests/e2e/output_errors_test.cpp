// Standard output that fails or fills up, end to end: a full device and a
// closed pipe end the run with the documented status and message, and a
// non-blocking pipe whose reader is slow still gets every byte, in order.
// Standard input that cannot be read ends every front end the same way.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "program_run.h"

namespace {

using msmatch::e2e::readFile;

const std::string request = "1,50,0,10,15,4,2.55,.031,.0014\n";
const std::string noSpace = "msmatch: write error: No space left on device\n";

struct Outcome {
  int exitStatus = -1;   // -1: did not exit normally
  int signalNumber = 0;  // the signal that ended it, if one did
  std::string standardOutput;
  std::string standardError;
  bool timedOut = false;
};

enum class Destination {
  fullDevice,       // /dev/full
  fullDeviceBoth,   // standard error on /dev/full too
  closedPipe,       // a pipe whose reader has gone
  slowNonBlocking,  // a non-blocking pipe, read late and in small pieces
  pipe,             // a pipe, read as the program writes
};

enum class Source {
  file,       // a file holding the input
  closed,     // no standard input at all: a read gives EBADF
  directory,  // the root directory: a read gives EISDIR
};

void closeIfOpen(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

struct Pipe {
  int ends[2] = {-1, -1};
  Pipe() { EXPECT_EQ(pipe(ends), 0); }
  ~Pipe() {
    for (int& end : ends) closeIfOpen(end);
  }
};

// Reads all there is until end of file, or until the deadline passes.
bool readUntilEnd(int fd, std::string& into, std::chrono::steady_clock::time_point deadline,
                  std::size_t pieceSize) {
  std::vector<char> piece(pieceSize);
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd readable{fd, POLLIN, 0};
    if (poll(&readable, 1, static_cast<int>(left.count())) <= 0) continue;
    const ssize_t count = read(fd, piece.data(), piece.size());
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return true;
    into.append(piece.data(), static_cast<std::size_t>(count));
  }
}

// Runs the program with the arguments and the input, its standard output
// sent where the destination says, SIGPIPE at its default or ignored; its
// standard input the input file, or no file at all.
Outcome run(const std::vector<std::string>& arguments, const std::string& input,
            Destination destination, bool ignoreBrokenPipe = false, Source source = Source::file) {
  Outcome outcome;
  char inputPath[] = "/tmp/msmatch-output-errors-XXXXXX";
  const int inputFile = mkstemp(inputPath);
  EXPECT_GE(inputFile, 0);
  EXPECT_EQ(write(inputFile, input.data(), input.size()), static_cast<ssize_t>(input.size()));
  close(inputFile);

  Pipe output;
  Pipe errors;
  if (destination == Destination::closedPipe) closeIfOpen(output.ends[0]);
  if (destination == Destination::slowNonBlocking) {
    const int flags = fcntl(output.ends[1], F_GETFL);
    EXPECT_EQ(fcntl(output.ends[1], F_SETFL, flags | O_NONBLOCK), 0);
  }
  const pid_t child = fork();
  if (child == 0) {
    signal(SIGPIPE, ignoreBrokenPipe ? SIG_IGN : SIG_DFL);
    const int in = source == Source::closed      ? STDIN_FILENO
                   : source == Source::directory ? open("/", O_RDONLY)
                                                 : open(inputPath, O_RDONLY);
    const bool full =
        destination == Destination::fullDevice || destination == Destination::fullDeviceBoth;
    const int out = full ? open("/dev/full", O_WRONLY) : output.ends[1];
    const int err =
        destination == Destination::fullDeviceBoth ? open("/dev/full", O_WRONLY) : errors.ends[1];
    if (in < 0 || out < 0 || err < 0) _exit(127);
    if (source == Source::closed) {
      close(STDIN_FILENO);
    } else {
      dup2(in, STDIN_FILENO);
    }
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    std::vector<char*> argv{const_cast<char*>(MSMATCH_BINARY)};
    for (const std::string& argument : arguments)
      argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    closefrom(3);
    execv(MSMATCH_BINARY, argv.data());
    _exit(127);
  }
  closeIfOpen(output.ends[1]);
  closeIfOpen(errors.ends[1]);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  bool ended = true;
  if (output.ends[0] >= 0) {
    std::size_t pieceSize = 65536;
    if (destination == Destination::slowNonBlocking) {
      // The program fills the pipe and meets a full one long before the
      // reader starts; then the reader takes less at a time than the
      // program writes, so that writes go through in part.
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      pieceSize = 512;
    }
    ended = readUntilEnd(output.ends[0], outcome.standardOutput, deadline, pieceSize);
  }
  ended = ended && readUntilEnd(errors.ends[0], outcome.standardError, deadline, 4096);
  if (!ended) {
    outcome.timedOut = true;
    kill(child, SIGKILL);
  }
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFEXITED(status)) outcome.exitStatus = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) outcome.signalNumber = WTERMSIG(status);
  unlink(inputPath);
  return outcome;
}

struct FailedOutputCase {
  const char* name;
  std::vector<std::string> arguments;
  std::string input;
  Destination destination;
  bool ignoreBrokenPipe;
  int exitStatus;  // -1: ended by the signal instead
  int signalNumber;
  std::string standardError;
};

void PrintTo(const FailedOutputCase& c, std::ostream* os) { *os << c.name; }

class FailedOutputTest : public ::testing::TestWithParam<FailedOutputCase> {};

TEST_P(FailedOutputTest, EndsAtOnceWithItsStatusAndMessage) {
  const FailedOutputCase& c = GetParam();
  const Outcome outcome = run(c.arguments, c.input, c.destination, c.ignoreBrokenPipe);
  ASSERT_FALSE(outcome.timedOut);
  EXPECT_EQ(outcome.exitStatus, c.exitStatus);
  EXPECT_EQ(outcome.signalNumber, c.signalNumber);
  EXPECT_EQ(outcome.standardError, c.standardError);
}

// Each run has more to write than the failed write: many requests, or the
// whole help text.
const std::string manyRequests = [] {
  std::string lines;
  for (int i = 0; i < 50; ++i) lines += request;
  return lines;
}();

INSTANTIATE_TEST_SUITE_P(
    Runs, FailedOutputTest,
    ::testing::Values(
        FailedOutputCase{"dialogue_to_full_device",
                         {},
                         manyRequests,
                         Destination::fullDevice,
                         false,
                         1,
                         0,
                         noSpace},
        FailedOutputCase{"fault_stop_to_full_device",
                         {},
                         "1E39\n",
                         Destination::fullDevice,
                         false,
                         1,
                         0,
                         noSpace},
        FailedOutputCase{
            "empty_input_to_full_device", {}, "", Destination::fullDevice, false, 1, 0, noSpace},
        // Nowhere to say it: the status alone tells.
        FailedOutputCase{"standard_error_full_too",
                         {},
                         manyRequests,
                         Destination::fullDeviceBoth,
                         false,
                         1,
                         0,
                         ""},
        FailedOutputCase{
            "help_to_full_device", {"--help"}, "", Destination::fullDevice, false, 1, 0, noSpace},
        FailedOutputCase{"version_to_full_device",
                         {"--version"},
                         "",
                         Destination::fullDevice,
                         false,
                         1,
                         0,
                         noSpace},
        // As "| head" expects: the closed pipe's signal ends the program.
        FailedOutputCase{"dialogue_to_closed_pipe",
                         {},
                         manyRequests,
                         Destination::closedPipe,
                         false,
                         -1,
                         SIGPIPE,
                         ""},
        FailedOutputCase{
            "help_to_closed_pipe", {"--help"}, "", Destination::closedPipe, false, -1, SIGPIPE, ""},
        // With the signal ignored by the parent, the closed pipe is a write
        // error like any other.
        FailedOutputCase{"dialogue_to_closed_pipe_signal_ignored",
                         {},
                         manyRequests,
                         Destination::closedPipe,
                         true,
                         1,
                         0,
                         "msmatch: write error: Broken pipe\n"},
        FailedOutputCase{"help_to_closed_pipe_signal_ignored",
                         {"--help"},
                         "",
                         Destination::closedPipe,
                         true,
                         1,
                         0,
                         "msmatch: write error: Broken pipe\n"}),
    [](const ::testing::TestParamInfo<FailedOutputCase>& test) {
      return std::string(test.param.name);
    });

struct FailedInputCase {
  const char* name;
  std::vector<std::string> arguments;
  Source source;
  std::string standardError;
  // The output is what the front end writes on an empty input, up to and
  // including the first of these bytes: all it wrote before its first read.
  std::string lastBytesBeforeTheRead;
};

void PrintTo(const FailedInputCase& c, std::ostream* os) { *os << c.name; }

class FailedInputTest : public ::testing::TestWithParam<FailedInputCase> {};

// A read that fails is no end of the input: the run ends with status 1 and
// the reason, after what it wrote so far and nothing more.
TEST_P(FailedInputTest, EndsWithTheReadErrorNotAsAtTheEndOfInput) {
  const FailedInputCase& c = GetParam();
  const Outcome emptyInput = run(c.arguments, "", Destination::pipe);
  ASSERT_EQ(emptyInput.exitStatus, 0);
  std::size_t cut = 0;
  if (!c.lastBytesBeforeTheRead.empty()) {
    const std::size_t at = emptyInput.standardOutput.find(c.lastBytesBeforeTheRead);
    ASSERT_NE(at, std::string::npos);
    cut = at + c.lastBytesBeforeTheRead.size();
  }

  const Outcome outcome = run(c.arguments, "", Destination::pipe, false, c.source);
  ASSERT_FALSE(outcome.timedOut);
  EXPECT_EQ(outcome.exitStatus, 1);
  EXPECT_EQ(outcome.signalNumber, 0);
  EXPECT_EQ(outcome.standardError, c.standardError);
  EXPECT_EQ(outcome.standardOutput, emptyInput.standardOutput.substr(0, cut));
}

const std::string badDescriptor = "msmatch: read error: Bad file descriptor\n";
const std::string isDirectory = "msmatch: read error: Is a directory\n";

INSTANTIATE_TEST_SUITE_P(
    Runs, FailedInputTest,
    ::testing::Values(
        FailedInputCase{"dialogue_closed", {}, Source::closed, badDescriptor, "ENTER DATA? "},
        FailedInputCase{"dialogue_directory", {}, Source::directory, isDirectory, "ENTER DATA? "},
        FailedInputCase{"json_closed", {"--json"}, Source::closed, badDescriptor, ""},
        FailedInputCase{"json_directory", {"--json"}, Source::directory, isDirectory, ""},
        // The page's beginning, up to where its sections would start.
        FailedInputCase{"html_closed", {"--html"}, Source::closed, badDescriptor, "<main>\n"},
        FailedInputCase{"html_directory", {"--html"}, Source::directory, isDirectory, "<main>\n"}),
    [](const ::testing::TestParamInfo<FailedInputCase>& test) {
      return std::string(test.param.name);
    });

// A parent can hand down a non-blocking standard output. Over 2 MB go out
// while the reader lags behind: all of it arrives, in order, and the run ends
// as usual.
TEST(NonBlockingOutput, SlowReaderGetsEveryByteInOrder) {
  const std::string one = readFile(std::string(SCENARIO_DIR) + "/result_input_network.out");
  const std::size_t bannerEnd = one.find('\n') + 1;
  const std::string banner = one.substr(0, bannerEnd);
  const std::string finalPrompt = "ENTER DATA? \n";
  const std::string answer = one.substr(bannerEnd, one.size() - bannerEnd - finalPrompt.size());
  const int requests = 3000;
  std::string input;
  std::string expected = banner;
  for (int i = 0; i < requests; ++i) {
    input += request;
    expected += answer;
  }
  expected += finalPrompt;
  ASSERT_GT(expected.size(), 2000000u);

  const Outcome outcome = run({}, input, Destination::slowNonBlocking);
  ASSERT_FALSE(outcome.timedOut);
  EXPECT_EQ(outcome.exitStatus, 0);
  EXPECT_EQ(outcome.standardError, "");
  EXPECT_EQ(outcome.standardOutput.size(), expected.size());
  EXPECT_TRUE(outcome.standardOutput == expected) << "the output differs from the expected answers";
}

}  // namespace
