// The numeric faults that extreme requests still reach, each stopping the
// program at the check point of its own statement.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "synthesis_requests.h"

namespace msmatch {
namespace {

using testing::designOnce;
using testing::request;

struct FaultCase {
  const char* name;
  DesignRequest request;
  FaultCode code;
  FaultLocation location;
};

template <typename Case>
requires requires(const Case& c) { c.name; }
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class SynthesisFault : public ::testing::TestWithParam<FaultCase> {
 protected:
  void SetUp() override { clearPendingFault(); }
  void TearDown() override { clearPendingFault(); }
};

TEST_P(SynthesisFault, StopsAtTheCheckPointOfItsStatement) {
  const FaultCase& c = GetParam();
  DesignQuantities q;
  try {
    designOnce(c.request, q);
    FAIL() << "the design ran to its end";
  } catch (const ProgramStop& stop) {
    EXPECT_EQ(stop.code, c.code);
    EXPECT_EQ(stop.location, c.location);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Requests, SynthesisFault,
    ::testing::Values(
        // Two resistances whose product is beyond the Real range.
        FaultCase{"SquareBeyondReal", request(2, 1e30, 0, 3e30, 0, 4, 2.55, .031, .0014),
                  FaultCode::overflow, 1017},
        // A frequency of 1E-40 GHz: a wavelength of about 1E41 inches.
        FaultCase{"WavelengthBeyondReal", request(1, 50, 0, 10, 15, 1e-40, 2.55, .031, .0014),
                  FaultCode::overflow, 1560},
        // ER 0.01 asks for a strip some 250 times the substrate: the effective dielectric
        // constant of the wide-strip formula goes below zero.
        FaultCase{"DielectricBelowOneOnAWideStrip", request(1, 50, 0, 10, 15, 4, .01, .031, .0014),
                  FaultCode::invalidOperation, 2299}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace msmatch
