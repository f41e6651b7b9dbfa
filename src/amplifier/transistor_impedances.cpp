#include "amplifier/transistor_impedances.h"

namespace msmatch::amplifier {

RequestImpedances requestImpedances(const TransistorImpedances& transistor) {
  return {transistor.input, transistor.output, std::nullopt, std::nullopt};
}

RequestImpedances requestImpedances(const TransistorImpedances& first,
                                    const TransistorImpedances& second) {
  return {first.input, second.output, first.output, second.input};
}

}  // namespace msmatch::amplifier
