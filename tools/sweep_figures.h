#pragma once
// What the sweeping tools share: their two options, --requests N and
// --seed S, and the percentiles of the figures they measure.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace msmatch::tools {

struct SweepOptions {
  std::uint64_t requests;
  std::uint64_t seed;
};

// What the command line asks of a sweeping tool: a sweep with these
// options, or else to end at once with exitStatus (0 after the usage that
// --help asked for, on stdout; 2 after a refusal, the usage on stderr).
struct SweepCommand {
  std::optional<SweepOptions> options;
  int exitStatus = 0;
};

// The options as given, over the tool's own defaults. Every argument is
// read, so that --help alone or an option without its value never starts a
// sweep of minutes.
inline SweepCommand readSweepOptions(int argc, char** argv, SweepOptions options,
                                     const char* tool) {
  for (int i = 1; i < argc; ++i) {
    const bool hasValue = i + 1 < argc;
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::printf("usage: %s [--requests N] [--seed S]\n", tool);
      return {};
    }
    if (hasValue && std::strcmp(argv[i], "--requests") == 0) {
      options.requests = std::strtoull(argv[++i], nullptr, 10);
    } else if (hasValue && std::strcmp(argv[i], "--seed") == 0) {
      options.seed = std::strtoull(argv[++i], nullptr, 10);
    } else {
      std::fprintf(stderr, "usage: %s [--requests N] [--seed S]\n", tool);
      return {.options = std::nullopt, .exitStatus = 2};
    }
  }
  return {.options = options};
}

// The value below which the given share of the values lies.
inline double quantile(std::vector<double> values, double share) {
  if (values.empty()) return std::nan("");
  std::sort(values.begin(), values.end());
  const auto at = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
  return values[at];
}

}  // namespace msmatch::tools
