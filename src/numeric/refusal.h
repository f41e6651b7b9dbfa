#pragma once
// A refusal of what was asked, before any of it is done: one line for
// standard error, and the exit status a refused run ends with. OrRefusal<T>
// is a value or the refusal that stands in for it, so that no caller reads
// an empty message as success.
#include <optional>
#include <string>
#include <utility>

#include "numeric/invariant.h"

namespace msmatch {

// The status of a run refused before it began: a command line, a file or a
// directory that cannot be used.
inline constexpr int refusedStatus = 2;

struct Refusal {
  std::string message;  // one line, without its line end
};

template <typename T>
class OrRefusal {
 public:
  OrRefusal(T value) : value_(std::move(value)) {}
  OrRefusal(Refusal refusal) : refusal_(std::move(refusal.message)) {}

  bool refused() const { return !value_.has_value(); }
  const T& value() const {
    MSMATCH_ASSERT(value_.has_value());
    return *value_;
  }
  T& value() {
    MSMATCH_ASSERT(value_.has_value());
    return *value_;
  }
  const std::string& refusal() const {
    MSMATCH_ASSERT(!value_.has_value());
    return refusal_;
  }

 private:
  std::optional<T> value_;
  std::string refusal_;
};

// What a step that yields nothing but its success gives.
struct Done {};

}  // namespace msmatch
