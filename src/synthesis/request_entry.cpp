#include "synthesis/request_entry.h"

#include "numeric/extended_value.h"
#include "numeric/fault.h"

namespace msmatch {
namespace {

// A typed value beyond the Real range is reported here, after all nine
// values have been stored.
constexpr FaultLocation afterRequestStored = 100;
constexpr FaultLocation afterLowerTypeTest = 110;
constexpr FaultLocation afterUpperTypeTest = 120;
constexpr FaultLocation afterInputNetworkTest = 200;
constexpr FaultLocation afterSourceReactanceTest = 210;

// The fields in the order they are typed.
constexpr Real DesignRequest::*typedFieldOrder[typedValueCount] = {
    &DesignRequest::networkType,
    &DesignRequest::zaReal,
    &DesignRequest::zaImag,
    &DesignRequest::zbReal,
    &DesignRequest::zbImag,
    &DesignRequest::freqGhz,
    &DesignRequest::dielectricConstant,
    &DesignRequest::substrateThickness,
    &DesignRequest::conductorThickness,
};

}  // namespace

void storeTypedValues(const Extended (&typed)[typedValueCount], DesignRequest& request) {
  for (int i = 0; i < typedValueCount; ++i) {
    roundToReal(Ext::exactly(typed[i]), request.*typedFieldOrder[i]);
  }
  checkPoint(afterRequestStored);
}

bool networkTypeInRange(const DesignRequest& request) {
  const bool atLeastOne = Ext(1) <= Ext(request.networkType);
  checkPoint(afterLowerTypeTest);
  if (!atLeastOne) return false;
  const bool atMostThree = Ext(request.networkType) <= Ext(3);
  checkPoint(afterUpperTypeTest);
  return atMostThree;
}

bool isInputNetwork(const DesignRequest& request) {
  const bool inputNetwork = Ext(request.networkType) == Ext(1);
  checkPoint(afterInputNetworkTest);
  return inputNetwork;
}

bool sourceIsReactive(const DesignRequest& request) {
  const bool reactive = Ext(request.zaImag) != Ext(0);
  checkPoint(afterSourceReactanceTest);
  return reactive;
}

}  // namespace msmatch
