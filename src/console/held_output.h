#pragma once
// Output that a writer holds back in a buffer until it is asked to send it.
// The input sends it before every read that may wait, so that everything
// written so far is visible while the program waits for more input.

namespace msmatch {

class HeldOutput {
 public:
  virtual void flush() = 0;

 protected:
  ~HeldOutput() = default;
};

}  // namespace msmatch
