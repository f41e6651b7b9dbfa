#include "assessment/board_warnings.h"

namespace msmatch {

std::string_view warningWord(BoardWarning warning) {
  switch (warning) {
    case BoardWarning::lineImpedanceAboveModel: return "line_impedance_above_model";
    case BoardWarning::lineImpedanceBelowModel: return "line_impedance_below_model";
    case BoardWarning::boardOutsideModel: return "board_outside_model";
    case BoardWarning::reportedWidthNotPositive: return "reported_width_not_positive";
    case BoardWarning::stripNarrowerThanConductor: return "strip_narrower_than_conductor";
    case BoardWarning::widthRatioOutsideModel: return "width_ratio_outside_model";
    case BoardWarning::dielectricOutsideModel: return "dielectric_outside_model";
    case BoardWarning::beyondDispersionModel: return "beyond_dispersion_model";
    case BoardWarning::aboveTransverseResonance: return "above_transverse_resonance";
    case BoardWarning::aboveSurfaceWaveCoupling: return "above_surface_wave_coupling";
    case BoardWarning::effectivePermittivityAboveDielectric:
      return "effective_permittivity_above_dielectric";
    case BoardWarning::returnLossBelowMatch: return "board_return_loss_below_20_db";
    case BoardWarning::likelyMillimetres: return "likely_millimetres";
    case BoardWarning::likelyMegahertz: return "likely_megahertz";
    case BoardWarning::likelyHertzOrKilohertz: return "likely_hertz_or_kilohertz";
    case BoardWarning::dielectricConstantImplausible: return "dielectric_constant_implausible";
    case BoardWarning::conductorThickerThanSubstrate: return "conductor_thicker_than_substrate";
  }
  return "";
}

}  // namespace msmatch
