#include "serve/stub_figures.h"

#include <cmath>

namespace msmatch {

MatchCheck stubMatchCheck(const stub::StubBoardCheck& check) {
  MatchCheck shaped{};
  shaped.inputImpedance = check.inputImpedance;
  shaped.reflection = check.reflection;
  shaped.returnLossDb = check.returnLossDb;
  shaped.standingWaveRatio = check.standingWaveRatio;
  if (check.band) {
    const stub::StubBandGhz& band = *check.band;
    shaped.band = band.highAtScanTop ? MatchBandGhz{band.lowGhz, HUGE_VAL, HUGE_VAL}
                                     : MatchBandGhz{band.lowGhz, band.highGhz, band.fractional};
  }
  return shaped;
}

}  // namespace msmatch
