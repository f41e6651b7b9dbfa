#pragma once
// Invariants that the code relies on and a comment proves: a depth within its
// bound, a count within its buffer, a value in the domain a caller promised.
// MSMATCH_ASSERT(condition) checks one where assertions are on (every Debug
// build, and every build configured with MSMATCH_ASSERTIONS, as the tests',
// the sanitizers' and the fuzz targets' are); a broken one writes its file,
// line and condition on standard error and aborts, before anything is written
// past a bound. Where they are off, the condition is not evaluated.

#if !defined(NDEBUG) || defined(MSMATCH_ASSERTIONS)
#define MSMATCH_ASSERT(condition) \
  ((condition) ? static_cast<void>(0) : ::msmatch::invariantBroken(__FILE__, __LINE__, #condition))
#else
#define MSMATCH_ASSERT(condition) static_cast<void>(sizeof(!(condition)))
#endif

namespace msmatch {

#if !defined(NDEBUG) || defined(MSMATCH_ASSERTIONS)
inline constexpr bool assertionsChecked = true;
#else
inline constexpr bool assertionsChecked = false;
#endif

// Says where and which invariant broke, then aborts.
[[noreturn]] void invariantBroken(const char* file, int line, const char* condition);

}  // namespace msmatch
