// The single-stub network's band against one section's where both exist: on
// seeded random requests that one section matches, the VSWR 1.5 band of the
// board design (the section under the board model) beside that of the
// recommended single-stub network of the same pair on the same board. The
// figures of the manual's SINGLE-STUB NETWORK section.
//
//   stub_band_sweep [--requests N] [--seed S]
//
// N requests (3,000 unless given) of all three network types: Za 50 ohm for
// an input network, a resistance of 10 to 200 ohm for an output network and
// with a reactance of up to 100 ohm of either sign for an interstage one; Zb
// a resistance of 5 to 200 ohm and a reactance of up to 100 ohm; 1 to 20 GHz
// on er 2.55, h 0.031 in, t 0.0014 in. Those with a band for both networks
// are measured.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "assessment/stub_assessment.h"
#include "scripted_console.h"
#include "serve/request_service.h"
#include "sweep_figures.h"

namespace {

using namespace msmatch;
using tools::quantile;

std::string requestLines(std::uint64_t requests, std::uint64_t seed) {
  std::mt19937_64 random(seed);
  std::uniform_real_distribution<double> unit(0, 1);
  std::string lines;
  for (std::uint64_t i = 0; i < requests; ++i) {
    const int type = 1 + static_cast<int>(3 * unit(random));
    const double zaReal = type == 1 ? 50 : 10 + 190 * unit(random);
    const double zaImag = type == 3 ? -100 + 200 * unit(random) : 0;
    const double zbReal = 5 + 195 * unit(random);
    const double zbImag = -100 + 200 * unit(random);
    const double frequency = 1 + 19 * unit(random);
    char line[160];
    std::snprintf(line, sizeof line, "%d,%.6g,%.6g,%.6g,%.6g,%.6g,2.55,.031,.0014\n", type, zaReal,
                  zaImag, zbReal, zbImag, frequency);
    lines += line;
  }
  return lines;
}

}  // namespace

int main(int argc, char** argv) {
  const tools::SweepCommand command =
      tools::readSweepOptions(argc, argv, {.requests = 3000, .seed = 20}, "stub_band_sweep");
  if (!command.options) return command.exitStatus;
  const auto [requests, seed] = *command.options;
  testing::TextBytes bytes(requestLines(requests, seed));
  RequestService service(bytes);
  ServedRequest served;
  std::vector<double> section, stub, ratio;
  int stubWider = 0;
  while (service.serveNext(served)) {
    const Designed* design = served.designed();
    if (design == nullptr || !design->board.value().design) continue;
    const std::optional<MatchBandGhz>& sectionBand = design->board->design->check.check.band;
    if (!sectionBand) continue;
    const StubAssessment network = assessStub(served.request, std::nullopt);
    if (network.design.verdict != stub::StubVerdict::designed) continue;
    const stub::StubOnBoard& laid = network.solutionsOnBoard[network.design.recommended];
    if (!laid.check || !laid.check->band) continue;
    section.push_back(sectionBand->fractional);
    stub.push_back(laid.check->band->fractional);
    ratio.push_back(stub.back() / section.back());
    if (stub.back() > section.back()) ++stubWider;
  }
  std::printf("requests %llu (seed %llu), measured %zu, the stub's band wider in %d (%.1f%%)\n",
              static_cast<unsigned long long>(requests), static_cast<unsigned long long>(seed),
              section.size(), stubWider, 100.0 * stubWider / static_cast<double>(section.size()));
  const struct {
    const char* name;
    const std::vector<double>& values;
  } rows[] = {{"one section's fractional band", section},
              {"the single stub's fractional band", stub},
              {"the stub's band over the section's", ratio}};
  for (const auto& row : rows) {
    std::printf("%-36s median %.3f, 10th percentile %.3f, 90th %.3f\n", row.name,
                quantile(row.values, 0.5), quantile(row.values, 0.1), quantile(row.values, 0.9));
  }
  return 0;
}
