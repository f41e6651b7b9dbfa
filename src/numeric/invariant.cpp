#include "numeric/invariant.h"

#include <cstdio>
#include <cstdlib>

namespace msmatch {

// The output that the program holds back is not sent: it was made by a run
// whose invariant has broken.
void invariantBroken(const char* file, int line, const char* condition) {
  std::fprintf(stderr, "%s:%d: invariant broken: %s\n", file, line, condition);
  std::abort();
}

}  // namespace msmatch
