// Widths of 25, 50 and 100 ohm lines on common substrates: the width that
// msmatch's own search finds beside the Hammerstad-Jensen width, and how far
// apart they are. Plain text by default; --tbl gives the rows of the table in
// the manual, which must be this tool's output unchanged.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "hammerstad_jensen.h"
#include "numeric/fault.h"
#include "numeric/number_model.h"
#include "synthesis/design_quantities.h"
#include "synthesis/design_request.h"
#include "synthesis/width_search.h"

namespace {

struct NamedSubstrate {
  const char* name;
  // As a user types them into msmatch, and the Real values it stores.
  const char* typedDielectricConstant;
  const char* typedHeight;
  const char* typedConductorThickness;
  float dielectricConstant;
  float height;              // inches
  float conductorThickness;  // inches
};

constexpr NamedSubstrate substrates[] = {
    {"RT/duroid 5880", "2.2", "0.031", "0.0014", 2.2f, 0.031f, 0.0014f},
    {"FR-4", "4.4", "0.062", "0.0014", 4.4f, 0.062f, 0.0014f},
    {"alumina", "9.8", "0.025", "0.0002", 9.8f, 0.025f, 0.0002f},
};
constexpr float impedances[] = {25, 50, 100};

// msmatch's width for a line of the given impedance: its own search, run on a
// request of that substrate. False when the search finds no width.
bool programWidth(const NamedSubstrate& substrate, float impedance, float& width) {
  msmatch::DesignRequest request;
  request.networkType = 1;
  request.freqGhz = 1;  // any frequency: the width does not depend on it
  request.dielectricConstant = substrate.dielectricConstant;
  request.substrateThickness = substrate.height;
  request.conductorThickness = substrate.conductorThickness;
  msmatch::DesignQuantities quantities;
  quantities.lineImpedance = impedance;
  quantities.wavelengthFraction = 0.25f;
  if (msmatch::widthSearchStage(request, quantities) != msmatch::DesignOutcome::matched) {
    return false;
  }
  width = quantities.stripWidth;
  return true;
}

// The same Real values the program computes with, widened exactly.
reference::Substrate referenceSubstrate(const NamedSubstrate& substrate) {
  return {substrate.dielectricConstant, substrate.height, substrate.conductorThickness};
}

}  // namespace

int main(int argc, char** argv) {
  const bool tblRows = argc == 2 && std::strcmp(argv[1], "--tbl") == 0;
  if (argc > 1 && !tblRows) {
    std::fprintf(stderr, "usage: microstrip_comparison [--tbl]\n");
    return 2;
  }
  msmatch::establishArithmeticSettings();
  if (!tblRows) {
    std::printf("%-15s %4s %6s %6s %5s %9s %9s %7s %9s\n", "substrate", "er", "h in", "t in",
                "ohms", "msmatch", "H-J", "diff %", "H-J ohms");
  }
  try {
    for (const NamedSubstrate& substrate : substrates) {
      for (float impedance : impedances) {
        float program = 0;
        if (!programWidth(substrate, impedance, program)) {
          std::fprintf(stderr, "no width found for %g ohms on %s\n", impedance, substrate.name);
          return 1;
        }
        const double hj = reference::synthesiseWidth(impedance, referenceSubstrate(substrate));
        const double difference = (program - hj) / hj * 100;
        // What the model says a strip of msmatch's width really has.
        const double actual =
            reference::analyseMicrostrip(program, referenceSubstrate(substrate)).impedance;
        if (tblRows) {
          // In roff a minus sign is \- (a plain - is a hyphen).
          std::printf("%s\t%.0f\t%.5f\t%.5f\t%s%.1f\t%.1f\n", substrate.name, impedance, program,
                      hj, difference < 0 ? "\\-" : "+", std::fabs(difference), actual);
        } else {
          std::printf("%-15s %4s %6s %6s %5.0f %9.5f %9.5f %+7.1f %9.1f\n", substrate.name,
                      substrate.typedDielectricConstant, substrate.typedHeight,
                      substrate.typedConductorThickness, impedance, program, hj, difference,
                      actual);
        }
      }
    }
  } catch (const msmatch::ProgramStop& stop) {
    std::fprintf(stderr, "\nthe width search stopped with fault %d at %d\n",
                 static_cast<int>(stop.code), stop.location);
    return 1;
  }
  return 0;
}
