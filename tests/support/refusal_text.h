#pragma once
// A result's refusal as a test compares it: the message, or empty where the
// result was not refused, so that an expected refusal that did not come
// fails its comparison rather than stopping the test program.
#include <string>

#include "numeric/refusal.h"

namespace msmatch::testing {

template <typename T>
std::string refusalText(const OrRefusal<T>& result) {
  return result.refused() ? result.refusal() : std::string();
}

}  // namespace msmatch::testing
