#pragma once
// A console driven in-process: keys from a script, bytes into a string.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/console_output.h"
#include "console/key_decoder.h"
#include "console/key_source.h"
#include "console/line_input.h"

namespace msmatch::testing {

class CapturedBytes : public ByteSink {
 public:
  void write(const char* bytes, std::size_t count) override { text.append(bytes, count); }
  std::string text;
};

// Keeps each write apart, for tests of how the output is cut into writes;
// while failing, a write throws, as one to a device that refuses it would.
class RecordedWrites : public ByteSink {
 public:
  void write(const char* bytes, std::size_t count) override {
    if (failing) throw std::runtime_error("no room");
    writes.emplace_back(bytes, count);
  }
  std::string all() const {
    std::string joined;
    for (const std::string& piece : writes) joined += piece;
    return joined;
  }
  std::vector<std::string> writes;
  bool failing = false;
};

// Takes every byte and keeps none.
class DiscardedBytes : public ByteSink {
 public:
  void write(const char*, std::size_t) override {}
};

inline Key codeKey(unsigned char code) { return {true, code}; }
inline Key keyWithoutCode() { return {false, 0}; }

// Hands out its keys in order, then reports the end of the input.
class ScriptedKeys : public KeySource {
 public:
  ScriptedKeys& type(std::string_view characters) {
    for (char c : characters) keys_.push_back(codeKey(static_cast<unsigned char>(c)));
    return *this;
  }
  ScriptedKeys& press(Key key) {
    keys_.push_back(key);
    return *this;
  }
  bool nextKey(Key& key) override {
    if (next_ == keys_.size()) return false;
    key = keys_[next_++];
    return true;
  }

 private:
  std::vector<Key> keys_;
  std::size_t next_ = 0;
};

// The bytes of a text, as from a pipe, then the end of the input.
class TextBytes : public ByteSource {
 public:
  explicit TextBytes(std::string text) : text_(std::move(text)) {}
  bool nextByte(unsigned char& byte) override {
    if (next_ == text_.size()) return false;
    byte = static_cast<unsigned char>(text_[next_++]);
    return true;
  }
  bool nextByteWithin(int, unsigned char& byte) override { return nextByte(byte); }

 private:
  std::string text_;
  std::size_t next_ = 0;
};

// The characters of the line as a string, code 0 included.
inline std::string lineText(const InputLine& line) {
  return std::string(reinterpret_cast<const char*>(line.characters),
                     static_cast<std::size_t>(line.length));
}

}  // namespace msmatch::testing
