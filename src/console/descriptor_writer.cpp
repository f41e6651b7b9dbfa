#include "console/descriptor_writer.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace msmatch {

int writeAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
      continue;
    }
    if (written == 0) return ENOSPC;  // no progress and no reason: a full device
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return errno;
    // A non-blocking descriptor from the parent: wait until the reader has
    // made room. An error or hang-up wakes the poll too, and the next write
    // says what it is.
    pollfd writable = {descriptor, POLLOUT, 0};
    while (poll(&writable, 1, -1) < 0) {
      if (errno != EINTR) return errno;
    }
  }
  return 0;
}

void reportOutputFailure(const OutputFailure& failure) {
  std::string line = "msmatch: write error: ";
  line += std::strerror(failure.errorNumber);
  line += '\n';
  writeAll(STDERR_FILENO, line);
}

}  // namespace msmatch
