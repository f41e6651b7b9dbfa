#pragma once
// One key from the keyboard: an 8-bit character code, or a key that has none
// (cursor keys other than Left, function keys, and the like).

namespace msmatch {

struct Key {
  bool hasCode;
  unsigned char code;  // only when hasCode
  // The terminal's end-of-input key (Ctrl+D): on an empty line it ends the
  // input as a pipe's end does; anywhere else it is the character of its code.
  bool endsInputOnEmptyLine = false;
};

inline constexpr unsigned char enterKey = 13;
inline constexpr unsigned char backspaceKey = 8;  // the Left cursor key too
inline constexpr unsigned char escapeKey = 27;

// Told, while a key is awaited, that the program was stopped (Ctrl+Z) and
// has been continued in the foreground: the shell has written over what the
// screen showed.
class ContinueListener {
 public:
  virtual void continuedAfterStop() = 0;

 protected:
  ~ContinueListener() = default;
};

class KeySource {
 public:
  virtual ~KeySource() = default;
  // Waits for the next key. False when the input has ended (no more keys
  // will ever come).
  virtual bool nextKey(Key& key) = 0;
  // Who to tell of a continue after a stop; nullptr for no one. Only a
  // terminal's keys can be stopped under, so the rest never tell.
  virtual void listenForContinue(ContinueListener*) {}
};

}  // namespace msmatch
