#pragma once
// Turns the bytes of standard input into keys: the escape sequences and UTF-8
// characters of a terminal, or the plain bytes of a pipe or file.
#include <optional>

#include "console/key_source.h"

namespace msmatch {

// Where the decoders take their bytes from.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Waits for the next byte. False at the end of the input.
  virtual bool nextByte(unsigned char& byte) = 0;
  // The next byte if one comes within the delay; false when none does (or the
  // input has ended).
  virtual bool nextByteWithin(int milliseconds, unsigned char& byte) = 0;
};

// How long the bytes of one escape sequence may lag behind its Esc: a lone Esc
// is the Esc key once nothing follows within this delay.
inline constexpr int escapeSequenceDelayMs = 50;

// Keys from a terminal in raw mode (UTF-8). Enter arrives as CR, Ctrl+J as LF;
// the terminal's erase character and the Left cursor key are Backspace; the
// terminal's end-of-file character (Ctrl+D) is its own code, marked as the key
// that ends the input on an empty line; every other escape sequence and every
// character outside code page 437 is a key without a code.
class TerminalKeyDecoder final : public KeySource {
 public:
  // A terminal without an end-of-file character: no key ends the input.
  static constexpr int noEndOfFileCharacter = -1;

  TerminalKeyDecoder(ByteSource& bytes, unsigned char eraseCharacter, int endOfFileCharacter)
      : bytes_(bytes), eraseCharacter_(eraseCharacter), endOfFileCharacter_(endOfFileCharacter) {}
  bool nextKey(Key& key) override;

 private:
  bool takeByte(unsigned char& byte);
  bool takeByteWithin(unsigned char& byte);
  void putBack(unsigned char byte);
  Key keyAfterEscape();
  Key sequenceKey(unsigned char introducer);
  std::optional<char32_t> takeUtf8Character(unsigned char lead);
  Key utf8Key(unsigned char lead);
  void skipUtf8Character(unsigned char lead);

  ByteSource& bytes_;
  unsigned char eraseCharacter_;
  int endOfFileCharacter_;
  bool hasPutBack_ = false;
  unsigned char putBackByte_ = 0;
};

// Keys from a pipe or a file: every byte is its own key, except LF and CR,
// which are Enter; CR LF is one Enter.
class PipedKeyDecoder final : public KeySource {
 public:
  explicit PipedKeyDecoder(ByteSource& bytes) : bytes_(bytes) {}
  bool nextKey(Key& key) override;

 private:
  ByteSource& bytes_;
  bool afterCarriageReturn_ = false;
};

}  // namespace msmatch
