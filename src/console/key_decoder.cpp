#include "console/key_decoder.h"

#include <optional>

#include "console/code_page_437.h"

namespace msmatch {
namespace {

constexpr Key keyWithoutCode{false, 0};

constexpr Key keyOfCode(unsigned char code) { return Key{true, code}; }

// Continuation bytes after a UTF-8 lead byte; -1 for a byte that cannot lead
// (a stray continuation byte, an overlong lead C0/C1, F5 to FF).
int utf8TailLength(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 1;
  if (lead >= 0xE0 && lead <= 0xEF) return 2;
  if (lead >= 0xF0 && lead <= 0xF4) return 3;
  return -1;
}

bool isUtf8Continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

bool isSequenceFinal(unsigned char byte) { return byte >= 0x40 && byte <= 0x7E; }

}  // namespace

bool TerminalKeyDecoder::nextKey(Key& key) {
  unsigned char byte;
  if (!takeByte(byte)) return false;
  if (byte == escapeKey) {
    key = keyAfterEscape();
  } else if (byte == eraseCharacter_) {
    key = keyOfCode(backspaceKey);
  } else if (byte == endOfFileCharacter_) {
    key = keyOfCode(byte);
    key.endsInputOnEmptyLine = true;
  } else if (byte < 0x80) {
    key = keyOfCode(byte);
  } else {
    key = utf8Key(byte);
  }
  return true;
}

bool TerminalKeyDecoder::takeByte(unsigned char& byte) {
  if (hasPutBack_) {
    hasPutBack_ = false;
    byte = putBackByte_;
    return true;
  }
  return bytes_.nextByte(byte);
}

// The bytes of one key follow each other at once; waiting for them is bounded
// so that a lone Esc or a cut sequence never holds the keyboard.
bool TerminalKeyDecoder::takeByteWithin(unsigned char& byte) {
  if (hasPutBack_) return takeByte(byte);
  return bytes_.nextByteWithin(escapeSequenceDelayMs, byte);
}

void TerminalKeyDecoder::putBack(unsigned char byte) {
  hasPutBack_ = true;
  putBackByte_ = byte;
}

Key TerminalKeyDecoder::keyAfterEscape() {
  unsigned char next;
  if (!takeByteWithin(next)) return keyOfCode(escapeKey);
  if (next == escapeKey) {
    // Esc typed twice (or held down): each one is the Esc key.
    putBack(next);
    return keyOfCode(escapeKey);
  }
  if (next == '[' || next == 'O') return sequenceKey(next);
  // Alt with a character: one key without a code, however many bytes the
  // character has.
  if (next >= 0x80) skipUtf8Character(next);
  return keyWithoutCode;
}

// ESC [ and ESC O: parameter and intermediate bytes, then one final byte.
// Only the plain Left cursor key (final D, nothing between) has a code.
Key TerminalKeyDecoder::sequenceKey(unsigned char introducer) {
  unsigned char byte;
  bool plain = true;
  for (;;) {
    if (!takeByteWithin(byte)) return keyWithoutCode;  // Alt+[ or Alt+O
    if (byte < 0x20 || byte > 0x3F) break;
    plain = false;
  }
  if (!isSequenceFinal(byte)) {
    putBack(byte);  // not part of the sequence: the start of the next key
    return keyWithoutCode;
  }
  if (introducer == '[' && byte == '[' && plain) {
    // The Linux console's F1 to F5: ESC [ [ A to ESC [ [ E.
    if (takeByteWithin(byte) && !isSequenceFinal(byte)) putBack(byte);
    return keyWithoutCode;
  }
  return plain && byte == 'D' ? keyOfCode(backspaceKey) : keyWithoutCode;
}

// The code point of the UTF-8 character that lead begins, its continuation
// bytes taken; none for a malformed character. A byte that does not continue
// the character is put back: it starts the next key.
std::optional<char32_t> TerminalKeyDecoder::takeUtf8Character(unsigned char lead) {
  const int tail = utf8TailLength(lead);
  if (tail < 0) return std::nullopt;
  char32_t codePoint = lead & (0x3F >> tail);
  for (int i = 0; i < tail; ++i) {
    unsigned char byte;
    if (!takeByteWithin(byte)) return std::nullopt;
    if (!isUtf8Continuation(byte)) {
      putBack(byte);
      return std::nullopt;
    }
    codePoint = (codePoint << 6) | (byte & 0x3F);
  }
  static constexpr char32_t smallestOfLength[] = {0, 0x80, 0x800, 0x10000};
  const bool overlong = codePoint < smallestOfLength[tail];
  const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
  if (overlong || surrogate || codePoint > 0x10FFFF) return std::nullopt;
  return codePoint;
}

Key TerminalKeyDecoder::utf8Key(unsigned char lead) {
  const std::optional<char32_t> codePoint = takeUtf8Character(lead);
  if (!codePoint) return keyWithoutCode;
  const int code = codeOfGlyph(*codePoint);
  return code >= 0 ? keyOfCode(static_cast<unsigned char>(code)) : keyWithoutCode;
}

// The character's bytes are taken and the character itself is not wanted.
void TerminalKeyDecoder::skipUtf8Character(unsigned char lead) {
  static_cast<void>(takeUtf8Character(lead));
}

bool PipedKeyDecoder::nextKey(Key& key) {
  unsigned char byte;
  if (!bytes_.nextByte(byte)) return false;
  // The LF of a CR LF belongs to that Enter.
  if (byte == '\n' && afterCarriageReturn_ && !bytes_.nextByte(byte)) return false;
  afterCarriageReturn_ = byte == '\r';
  key = keyOfCode(byte == '\r' || byte == '\n' ? enterKey : byte);
  return true;
}

}  // namespace msmatch
