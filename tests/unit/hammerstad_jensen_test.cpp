#include "hammerstad_jensen.h"

#include <gtest/gtest.h>

namespace reference {
namespace {

// The model's published check figures: h 0.031 in, t 0.0014 in, er 2.2.
TEST(HammerstadJensen, SynthesisMeetsTheCheckFigures) {
  const Substrate duroid{2.2, 0.031, 0.0014};
  struct Case {
    double impedance, width, effectivePermittivity;
  };
  for (const Case& c :
       {Case{25, 0.240804, 1.98291}, Case{50, 0.093608, 1.86905}, Case{100, 0.025765, 1.73786}}) {
    const double width = synthesiseWidth(c.impedance, duroid);
    EXPECT_NEAR(width, c.width, 0.5e-6) << c.impedance << " ohms";
    EXPECT_NEAR(analyseMicrostrip(width, duroid).effectivePermittivity, c.effectivePermittivity,
                0.5e-5)
        << c.impedance << " ohms";
  }
}

// W 3.00 mm, h 1.55 mm, t 35 um, er 4.413.
TEST(HammerstadJensen, AnalysisMeetsTheCheckFigure) {
  const LineProperties line = analyseMicrostrip(3.00, Substrate{4.413, 1.55, 0.035});
  EXPECT_NEAR(line.impedance, 49.153, 0.5e-3);
  EXPECT_NEAR(line.effectivePermittivity, 3.318, 0.5e-3);
}

// Synthesis is the inverse of analysis across substrates and impedances,
// very narrow and very wide strips included.
TEST(HammerstadJensen, SynthesisInvertsAnalysis) {
  for (const Substrate& substrate : {Substrate{2.2, 0.031, 0.0014}, Substrate{4.4, 0.062, 0.0014},
                                     Substrate{9.8, 0.025, 0.0002}}) {
    for (double impedance : {5.0, 25.0, 50.0, 100.0, 150.0}) {
      const double width = synthesiseWidth(impedance, substrate);
      EXPECT_NEAR(analyseMicrostrip(width, substrate).impedance, impedance, 1e-9 * impedance)
          << substrate.dielectricConstant << ", " << impedance << " ohms";
    }
  }
}

}  // namespace
}  // namespace reference
