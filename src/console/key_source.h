#pragma once
// One key from the keyboard: an 8-bit character code, or a key that has none
// (cursor keys other than Left, function keys, and the like).

namespace msmatch {

struct Key {
  bool hasCode;
  unsigned char code;  // only when hasCode
};

inline constexpr unsigned char enterKey = 13;
inline constexpr unsigned char backspaceKey = 8;  // the Left cursor key too
inline constexpr unsigned char escapeKey = 27;

class KeySource {
 public:
  virtual ~KeySource() = default;
  // Waits for the next key. False when the input has ended (no more keys
  // will ever come).
  virtual bool nextKey(Key& key) = 0;
};

}  // namespace msmatch
