#pragma once
// Runs the built program with a file as its standard input and collects its
// output and exit status.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

namespace msmatch::e2e {

inline std::string readFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  EXPECT_TRUE(file.good()) << "cannot open " << path;
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

struct RunResult {
  std::string output;
  int exitStatus = -1;  // -1: did not exit normally
  bool timedOut = false;
};

// Runs the program with the file as standard input. A run that does not end
// within the limit is killed: a dialogue that misses the end of its input
// would otherwise wait for ever.
inline RunResult runProgram(const std::string& inputPath) {
  RunResult result;
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return result;
  const pid_t child = fork();
  if (child == 0) {
    const int input = open(inputPath.c_str(), O_RDONLY);
    if (input < 0) _exit(127);
    dup2(input, STDIN_FILENO);
    dup2(pipeEnds[1], STDOUT_FILENO);
    close(input);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    execl(MSMATCH_BINARY, MSMATCH_BINARY, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipeEnds[1]);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  char buffer[4096];
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      result.timedOut = true;
      kill(child, SIGKILL);
      break;
    }
    pollfd readable{pipeEnds[0], POLLIN, 0};
    if (poll(&readable, 1, static_cast<int>(left.count())) <= 0) continue;
    const ssize_t count = read(pipeEnds[0], buffer, sizeof buffer);
    if (count <= 0) break;
    result.output.append(buffer, static_cast<std::size_t>(count));
  }
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFEXITED(status)) result.exitStatus = WEXITSTATUS(status);
  return result;
}

}  // namespace msmatch::e2e
