#include "app/input_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <thread>
#include <utility>

#include "console/descriptor_writer.h"
#include "console/input_failure.h"
#include "numeric/refusal.h"

namespace msmatch {
namespace {

struct OpenFile {
  std::string name;
  int fd;
};

std::string failureLine(std::string_view name, int error) {
  std::string line = "msmatch: ";
  line += name;
  line += ": ";
  line += std::strerror(error);
  line += '\n';
  return line;
}

// The descriptor, or -errno. A directory opens but cannot be read, so it is
// refused here with the error its first read would give.
int openForReading(const std::string& name, int standardInput) {
  if (name == "-") return standardInput;
  const int fd = open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -errno;
  struct stat status;
  if (fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
    close(fd);
    return -EISDIR;
  }
  return fd;
}

// A read that fails part way ends the run as a failed standard input would,
// with the file's name; what the front end wrote stays written.
void copyInTurn(const std::vector<OpenFile>& files, int pipeEnd) {
  char block[65536];
  for (const OpenFile& file : files) {
    for (;;) {
      const ssize_t count = read(file.fd, block, sizeof block);
      if (count < 0 && errno == EINTR) continue;
      if (count < 0) {
        const std::string line = failureLine(file.name, errno);
        writeAll(STDERR_FILENO, line);
        _exit(inputFailureStatus);
      }
      if (count == 0) break;
      // The front end may end before it has read everything; then the
      // process ends and this thread with it.
      if (writeAll(pipeEnd, std::string_view(block, static_cast<std::size_t>(count))) != 0) {
        close(pipeEnd);
        return;
      }
    }
  }
  close(pipeEnd);
}

}  // namespace

std::optional<CommandLineReply> takeInputFiles(const std::vector<std::string>& names) {
  if (names.empty() || (names.size() == 1 && names.front() == "-")) return std::nullopt;
  std::vector<OpenFile> files;
  for (const std::string& name : names) {
    const int fd = openForReading(name, STDIN_FILENO);
    if (fd < 0) {
      for (const OpenFile& file : files)
        if (file.fd != STDIN_FILENO) close(file.fd);
      return CommandLineReply{.exitStatus = refusedStatus,
                              .standardOutput = {},
                              .standardError = failureLine(name, -fd)};
    }
    files.push_back({name, fd});
  }
  // Standard input itself is read from a copy of its descriptor, as the
  // pipe takes its place.
  const int standardInput = dup(STDIN_FILENO);
  int ends[2];
  if (standardInput < 0 || pipe2(ends, O_CLOEXEC) != 0) {
    return CommandLineReply{.exitStatus = refusedStatus,
                            .standardOutput = {},
                            .standardError = failureLine("-", errno)};
  }
  for (OpenFile& file : files)
    if (file.fd == STDIN_FILENO) file.fd = standardInput;
  dup2(ends[0], STDIN_FILENO);
  close(ends[0]);
  std::thread(copyInTurn, std::move(files), ends[1]).detach();
  return std::nullopt;
}

}  // namespace msmatch
