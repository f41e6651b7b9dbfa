#pragma once
// Bytes held back in front of a byte sink: sent when the buffer is full and
// whenever its owner asks (before every wait for input, and at the end), so
// that output goes out in few, large writes.
#include <cstddef>
#include <cstring>
#include <string_view>

#include "numeric/invariant.h"

namespace msmatch {

// Where the bytes go: standard output, or a capture in tests.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void write(const char* bytes, std::size_t count) = 0;
};

template <std::size_t capacity>
class OutputBuffer {
 public:
  explicit OutputBuffer(ByteSink& sink) : sink_(&sink) {}
  OutputBuffer(const OutputBuffer&) = delete;
  OutputBuffer& operator=(const OutputBuffer&) = delete;

  void put(std::string_view bytes) {
    if (bytes.size() > capacity - used_) return putInParts(bytes);
    std::memcpy(data_ + used_, bytes.data(), bytes.size());
    used_ += bytes.size();
  }
  void put(char byte) {
    if (used_ == capacity) flush();
    data_[used_++] = byte;
  }

  // The next count bytes (far fewer than the capacity) to write into
  // directly, sent first if they are not free; commit takes them up to end.
  char* room(std::size_t count) {
    MSMATCH_ASSERT(count <= capacity);
    if (count > capacity - used_) flush();
    return data_ + used_;
  }
  void commit(const char* end) {
    MSMATCH_ASSERT(end >= data_ + used_ && end <= data_ + capacity);
    used_ = static_cast<std::size_t>(end - data_);
  }

  // Sends what is held. The buffer is emptied before the sink is called: a
  // sink that fails throws, and what it could not send is never sent twice.
  void flush() {
    if (used_ == 0) return;
    const std::size_t count = used_;
    used_ = 0;
    sink_->write(data_, count);
  }

  // Starts over on another sink. Bytes not yet sent are dropped, as the old
  // sink may be gone.
  void reset(ByteSink& sink) {
    sink_ = &sink;
    used_ = 0;
  }

 private:
  void putInParts(std::string_view bytes) {
    while (!bytes.empty()) {
      if (used_ == capacity) flush();
      const std::size_t count = bytes.size() < capacity - used_ ? bytes.size() : capacity - used_;
      std::memcpy(data_ + used_, bytes.data(), count);
      used_ += count;
      bytes.remove_prefix(count);
    }
  }

  ByteSink* sink_;
  char data_[capacity];
  std::size_t used_ = 0;
};

}  // namespace msmatch
