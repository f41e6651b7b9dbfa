// The reading of a Touchstone file from its path, beside the reader of its
// text: within the bounds of touchstone_reader.h, so that a file from a
// stranger (or /dev/zero) cannot take the memory of the machine.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "touchstone/touchstone_reader.h"

namespace msmatch::touchstone {

namespace {

// Where the reading stands against the bounds: the length of the line
// being read (a carriage return ends one too, so a file of CR-only lines is
// not one long line) and its number, counted as the reader counts lines.
class BoundedText {
 public:
  explicit BoundedText(const std::string& path) : path_(path) {}

  // Takes a block; the refusal once a bound is passed.
  std::optional<Refusal> take(const char* block, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
      const char c = block[i];
      if (c == '\n' || c == '\r') {
        if (c == '\n') ++line_;
        lineBytes_ = 0;
      } else if (++lineBytes_ > longestTouchstoneLineBytes) {
        return Refusal{path_ + ":" + std::to_string(line_) + ": a line longer than " +
                       std::to_string(longestTouchstoneLineBytes) +
                       " bytes (64 KiB), the longest line read"};
      }
    }
    if (bytes_.size() + size > largestTouchstoneFileBytes) {
      return Refusal{path_ + ": larger than " + std::to_string(largestTouchstoneFileBytes) +
                     " bytes (4 MiB), the largest file read"};
    }
    bytes_.append(block, size);
    return std::nullopt;
  }

  // At most one byte past the largest file, so that a file of exactly that
  // size is read whole and a larger one is told by its next byte.
  std::size_t wanted(std::size_t blockSize) const {
    const std::size_t room = largestTouchstoneFileBytes + 1 - bytes_.size();
    return room < blockSize ? room : blockSize;
  }

  std::string& bytes() { return bytes_; }

 private:
  const std::string& path_;
  std::string bytes_;
  std::size_t lineBytes_ = 0;
  LineNumber line_ = 1;
};

static_assert(longestTouchstoneLineBytes == 64 * 1024 && largestTouchstoneFileBytes == 4 << 20,
              "the messages name the bounds in KiB and MiB");

// The bytes of a file, or why they are not read: "PATH: ..." or
// "PATH:LINE: ...".
OrRefusal<std::string> bytesOf(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return Refusal{path + ": cannot be read: " + std::strerror(errno)};
  BoundedText text(path);
  char block[65536];
  std::optional<Refusal> beyond;
  std::size_t got = 0;
  while (!beyond && (got = std::fread(block, 1, text.wanted(sizeof block), file)) > 0) {
    beyond = text.take(block, got);
  }
  const bool failed = !beyond && std::ferror(file) != 0;
  const int reason = errno != 0 ? errno : EIO;
  std::fclose(file);
  if (beyond) return *std::move(beyond);
  if (failed) return Refusal{path + ": cannot be read: " + std::strerror(reason)};
  return std::move(text.bytes());
}

}  // namespace

OrRefusal<TwoPortData> readTouchstoneFile(const std::string& path) {
  errno = 0;
  const OrRefusal<std::string> file = bytesOf(path);
  if (file.refused()) return Refusal{file.refusal()};
  return readTouchstone(file.value(), path);
}

}  // namespace msmatch::touchstone
