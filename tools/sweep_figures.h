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

// The options as given, over the tool's own defaults; after the usage on
// stderr, nothing for any other option.
inline std::optional<SweepOptions> readSweepOptions(int argc, char** argv, SweepOptions options,
                                                    const char* tool) {
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--requests") == 0) {
      options.requests = std::strtoull(argv[i + 1], nullptr, 10);
    } else if (std::strcmp(argv[i], "--seed") == 0) {
      options.seed = std::strtoull(argv[i + 1], nullptr, 10);
    } else {
      std::fprintf(stderr, "usage: %s [--requests N] [--seed S]\n", tool);
      return std::nullopt;
    }
  }
  return options;
}

// The value below which the given share of the values lies.
inline double quantile(std::vector<double> values, double share) {
  if (values.empty()) return std::nan("");
  std::sort(values.begin(), values.end());
  const auto at = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
  return values[at];
}

}  // namespace msmatch::tools
