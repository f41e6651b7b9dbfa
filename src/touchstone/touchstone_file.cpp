// The reading of a Touchstone file from its path, beside the reader of its
// text.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "touchstone/touchstone_reader.h"

namespace msmatch::touchstone {

namespace {

// The file's bytes, or none with errno saying why.
std::optional<std::string> bytesOf(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return std::nullopt;
  std::string bytes;
  char block[65536];
  std::size_t got = 0;
  while ((got = std::fread(block, 1, sizeof block, file)) > 0) bytes.append(block, got);
  const bool failed = std::ferror(file) != 0;
  const int reason = errno;
  std::fclose(file);
  if (failed) {
    errno = reason;
    return std::nullopt;
  }
  return bytes;
}

}  // namespace

TouchstoneRead readTouchstoneFile(const std::string& path) {
  errno = 0;
  const std::optional<std::string> bytes = bytesOf(path);
  if (!bytes) {
    return {std::nullopt, path + ": cannot be read: " + std::strerror(errno != 0 ? errno : EIO)};
  }
  return readTouchstone(*bytes, path);
}

}  // namespace msmatch::touchstone
