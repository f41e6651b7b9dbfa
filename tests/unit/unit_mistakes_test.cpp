// The unit mistakes a request's values look like, at the edges of their
// bounds: a value on a bound is plausible, one past it is not.
#include "assessment/unit_mistakes.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace msmatch {
namespace {

struct MistakeCase {
  const char* name;
  double frequencyGhz;
  board::Board board;
  std::vector<BoardWarning> expected;
};

void PrintTo(const MistakeCase& c, std::ostream* os) { *os << c.name; }

class UnitMistakeCases : public ::testing::TestWithParam<MistakeCase> {};

TEST_P(UnitMistakeCases, NameTheMistakesTheValuesLookLike) {
  const MistakeCase& c = GetParam();
  std::vector<BoardWarning> found;
  unitMistakes(c.frequencyGhz, c.board).forEach([&found](BoardWarning w) { found.push_back(w); });
  EXPECT_EQ(found, c.expected);
}

using W = BoardWarning;
INSTANTIATE_TEST_SUITE_P(
    Bounds, UnitMistakeCases,
    ::testing::Values(
        MistakeCase{"fr4_in_inches", 2.4, {4.4, 0.063, 0.0014}, {}},
        MistakeCase{"every_value_on_its_bound", 300, {30, 0.5, 0.02}, {}},
        MistakeCase{"lowest_frequency_on_its_bound", 0.01, {4.4, 0.063, 0.0014}, {}},
        MistakeCase{"fr4_in_millimetres", 2.4, {4.4, 1.6, 0.035}, {W::likelyMillimetres}},
        MistakeCase{
            "only_the_conductor_in_millimetres", 2.4, {4.4, 0.063, 0.035}, {W::likelyMillimetres}},
        MistakeCase{"megahertz", 2400, {4.4, 0.063, 0.0014}, {W::likelyMegahertz}},
        MistakeCase{"kilohertz", 2.4e-6, {4.4, 0.063, 0.0014}, {W::likelyHertzOrKilohertz}},
        // No frequency at all is the board model's to warn of, not a unit.
        MistakeCase{"no_frequency", 0, {4.4, 0.063, 0.0014}, {}},
        MistakeCase{"a_thickness_in_the_dielectric_field",
                    2.4,
                    {63, 0.063, 0.0014},
                    {W::dielectricConstantImplausible}},
        MistakeCase{
            "thicknesses_swapped", 2.4, {4.4, 0.0014, 0.012}, {W::conductorThickerThanSubstrate}},
        MistakeCase{"all_at_once",
                    4000,
                    {44, 0.0014, 1.6},
                    {W::likelyMillimetres, W::likelyMegahertz, W::dielectricConstantImplausible,
                     W::conductorThickerThanSubstrate}}),
    [](const ::testing::TestParamInfo<MistakeCase>& test) { return std::string(test.param.name); });

// A request as stored is judged by its stored values.
TEST(UnitMistakes, OfAStoredRequestAreThoseOfItsValues) {
  const DesignRequest request{.networkType = 1,
                              .zaReal = 50,
                              .zaImag = 0,
                              .zbReal = 10,
                              .zbImag = 15,
                              .freqGhz = 2400,
                              .dielectricConstant = 4.4f,
                              .substrateThickness = 1.6f,
                              .conductorThickness = 0.035f};
  const BoardWarnings mistakes = unitMistakes(request);
  EXPECT_TRUE(mistakes.has(W::likelyMillimetres));
  EXPECT_TRUE(mistakes.has(W::likelyMegahertz));
  EXPECT_FALSE(mistakes.has(W::conductorThickerThanSubstrate));
}

}  // namespace
}  // namespace msmatch
