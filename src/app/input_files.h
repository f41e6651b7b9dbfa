#pragma once
// The input files of the command line, given to the front end as its
// standard input: their bytes in turn, as a pipe would bring them.
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"

namespace msmatch {

// Opens every file named ("-" is standard input) before anything is written;
// the refusal of the first that cannot be read (one line, status 2), or else
// makes standard input their bytes in turn. No names, or "-" alone, leave
// standard input as it is.
std::optional<CommandLineReply> takeInputFiles(const std::vector<std::string>& names);

}  // namespace msmatch
