#include "program_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

namespace msmatch::testing {
namespace {

using Clock = std::chrono::steady_clock;

void closeIfOpen(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

// One output stream of the program: the end it writes to and, for a pipe
// that is read, the runner's end.
struct StreamEnds {
  int reader = -1;
  int writer = -1;
  StreamEnds() = default;
  StreamEnds(const StreamEnds&) = delete;
  StreamEnds& operator=(const StreamEnds&) = delete;
  ~StreamEnds() {
    closeIfOpen(reader);
    closeIfOpen(writer);
  }
};

void prepare(OutputEnd end, StreamEnds& ends) {
  if (end == OutputEnd::fullDevice) {
    ends.writer = open("/dev/full", O_WRONLY);
    if (ends.writer < 0) throw std::runtime_error("cannot open /dev/full");
    return;
  }
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("no pipe for the program's output");
  ends.reader = fds[0];
  ends.writer = fds[1];
  if (end == OutputEnd::closedPipe) closeIfOpen(ends.reader);
  if (end == OutputEnd::slowNonBlocking &&
      fcntl(ends.writer, F_SETFL, fcntl(ends.writer, F_GETFL) | O_NONBLOCK) != 0) {
    throw std::runtime_error("cannot make the output pipe non-blocking");
  }
}

// A file of the bytes, read from its start; it has no name, so nothing is
// left behind.
int fileOf(const std::string& bytes) {
  char path[] = "/tmp/msmatch-run-XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) throw std::runtime_error("no temporary file for the program's input");
  unlink(path);
  for (std::size_t written = 0; written < bytes.size();) {
    const ssize_t count = write(fd, bytes.data() + written, bytes.size() - written);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {
      close(fd);
      throw std::runtime_error("cannot write the program's input");
    }
    written += static_cast<std::size_t>(count);
  }
  lseek(fd, 0, SEEK_SET);
  return fd;
}

// The descriptor to hand down as standard input; -1 for none.
int inputFor(const ProgramRun& run) {
  switch (run.standardInput) {
    case InputEnd::bytes: return fileOf(run.input);
    case InputEnd::closed: return -1;
    case InputEnd::directory: {
      const int fd = open("/", O_RDONLY);
      if (fd < 0) throw std::runtime_error("cannot open the root directory");
      return fd;
    }
  }
  return -1;
}

struct Reading {
  int& fd;
  std::string& into;
  std::size_t pieceSize;
};

// Reads each stream until its end, both at once so that neither pipe fills
// while the other is read; false when the deadline comes first.
bool readToEnd(Reading (&readings)[2], Clock::time_point deadline) {
  std::string piece;
  for (;;) {
    pollfd waiting[2];
    Reading* of[2];
    nfds_t count = 0;
    for (Reading& r : readings) {
      if (r.fd < 0) continue;
      waiting[count] = {r.fd, POLLIN, 0};
      of[count++] = &r;
    }
    if (count == 0) return true;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return false;
    if (poll(waiting, count, static_cast<int>(left.count())) <= 0) continue;
    for (nfds_t i = 0; i < count; ++i) {
      if (waiting[i].revents == 0) continue;
      Reading& r = *of[i];
      piece.resize(r.pieceSize);
      const ssize_t got = read(r.fd, piece.data(), piece.size());
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) {
        closeIfOpen(r.fd);
        continue;
      }
      r.into.append(piece.data(), static_cast<std::size_t>(got));
    }
  }
}

}  // namespace

RunResult runProgram(const std::string& program, const ProgramRun& run) {
  RunResult result;
  int input = inputFor(run);
  StreamEnds output;
  StreamEnds errors;
  try {
    prepare(run.standardOutput, output);
    prepare(run.standardError, errors);
  } catch (...) {
    closeIfOpen(input);
    throw;
  }
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& argument : run.arguments)
    argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  const pid_t child = fork();
  if (child < 0) {
    closeIfOpen(input);
    throw std::runtime_error("cannot start " + program);
  }
  if (child == 0) {
    signal(SIGPIPE, run.brokenPipeIgnored ? SIG_IGN : SIG_DFL);
    if (input >= 0 && dup2(input, STDIN_FILENO) < 0) _exit(127);
    if (dup2(output.writer, STDOUT_FILENO) < 0 || dup2(errors.writer, STDERR_FILENO) < 0)
      _exit(127);
    if (input < 0) close(STDIN_FILENO);
    closefrom(3);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  closeIfOpen(input);
  closeIfOpen(output.writer);
  closeIfOpen(errors.writer);

  const auto deadline = Clock::now() + run.timeLimit;
  std::size_t outputPiece = 65536;
  if (run.standardOutput == OutputEnd::slowNonBlocking) {
    // The program fills the pipe and meets a full one long before the
    // reader starts; then the reader takes less at a time than the program
    // writes, so that writes go through in part.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    outputPiece = 512;
  }
  Reading readings[2] = {{output.reader, result.standardOutput, outputPiece},
                         {errors.reader, result.standardError, 4096}};
  if (!readToEnd(readings, deadline)) {
    result.timedOut = true;
    kill(child, SIGKILL);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) result.exitStatus = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signalNumber = WTERMSIG(status);
  return result;
}

std::string readFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + path);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace msmatch::testing
