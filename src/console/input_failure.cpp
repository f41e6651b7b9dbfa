#include "console/input_failure.h"

#include <unistd.h>

#include <cstring>
#include <string>

#include "console/descriptor_writer.h"

namespace msmatch {

void reportInputFailure(const InputFailure& failure) {
  std::string line = "msmatch: read error: ";
  line += std::strerror(failure.errorNumber);
  line += '\n';
  writeAll(STDERR_FILENO, line);
}

}  // namespace msmatch
