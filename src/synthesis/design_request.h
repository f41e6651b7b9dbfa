#pragma once
// The nine values of one request line, in the order they are typed.
#include "numeric/number_model.h"

namespace msmatch {

struct DesignRequest {
  Real networkType = 0;  // 1 input, 2 output, 3 interstage network
  Real zaReal = 0;       // Za, ohms
  Real zaImag = 0;
  Real zbReal = 0;  // Zb, ohms
  Real zbImag = 0;
  Real freqGhz = 0;             // GHz
  Real dielectricConstant = 0;  // relative
  Real substrateThickness = 0;  // inches
  Real conductorThickness = 0;  // inches
};

}  // namespace msmatch
