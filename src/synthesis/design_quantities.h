#pragma once
// Every stored quantity of the design, one Real each, kept for the whole run
// and overwritten by each request that reaches it.
#include "numeric/number_model.h"

namespace msmatch {

struct DesignQuantities {
  // Line-section synthesis
  Real lineImpedanceSquared = 0;
  Real lineImpedance = 0;
  Real tanNumerator = 0;
  Real tanDenominator = 0;
  Real tanMagnitude = 0;
  Real principalAngle = 0;
  Real electricalAngle = 0;
  Real signedFraction = 0;
  Real wavelengthFraction = 0;
  // Width search
  Real freeSpaceWavelength = 0;
  Real uncorrectedLength = 0;
  Real searchStage = 0;
  Real thicknessCorrection = 0;
  Real stripWidth = 0;
  Real effectiveWidth = 0;
  Real scaledHeight = 0;
  Real stripImpedance = 0;
  Real impedanceError = 0;
  // Guide wavelength
  Real widthRatio = 0;
  Real guideFactor = 0;
  Real lineLength = 0;
};

}  // namespace msmatch
