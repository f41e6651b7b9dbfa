#pragma once
// What a reader of a design must know about the board: each warning a fixed
// word, in a fixed order.
#include <cstdint>
#include <string_view>

namespace msmatch {

enum class BoardWarning : std::uint8_t {
  // No board design: the line impedance is above what the narrowest strip
  // of the model's range gives, below what the widest gives, or the board or
  // frequency is one the model does not take.
  lineImpedanceAboveModel,
  lineImpedanceBelowModel,
  boardOutsideModel,
  // The reported strip has no width to judge.
  reportedWidthNotPositive,
  // A strip (the reported one or the board design) narrower than the
  // conductor is thick.
  stripNarrowerThanConductor,
  // A strip's W / h, the substrate's er, or h / lambda0 outside what all
  // three published forms state their accuracy for.
  widthRatioOutsideModel,
  dielectricOutsideModel,
  beyondDispersionModel,
  // The design frequency above a strip's first transverse resonance, or
  // above the lowest TM surface wave's strong coupling.
  aboveTransverseResonance,
  aboveSurfaceWaveCoupling,
  // The program's own guide-wavelength permittivity above the substrate's
  // dielectric constant, which no quasi-TEM line can have.
  effectivePermittivityAboveDielectric,
  // The board design's return loss at the design frequency below
  // matchReturnLossDb: a strip of two ends of a Q no board builds.
  returnLossBelowMatch,
  // The request's values look like a unit mistake, each named by the
  // mistake a user most likely made (see unit_mistakes.h).
  likelyMillimetres,
  likelyMegahertz,
  likelyHertzOrKilohertz,
  dielectricConstantImplausible,
  conductorThickerThanSubstrate,
};
inline constexpr int boardWarningCount = 17;

// Below this return loss on the board at the design frequency a network is
// not called a match: 20 dB, a tenth of the wave reflected.
inline constexpr double matchReturnLossDb = 20;
// No number (a reflection that is none) is below it too.
inline bool belowMatchReturnLoss(double returnLossDb) {
  return !(returnLossDb >= matchReturnLossDb);
}

// The word of each warning, lower case with underscores.
std::string_view warningWord(BoardWarning warning);

// A set of warnings, listed in the order of the enumeration.
class BoardWarnings {
 public:
  void add(BoardWarning warning) { bits_ |= bit(warning); }
  void add(const BoardWarnings& others) { bits_ |= others.bits_; }
  bool has(BoardWarning warning) const { return (bits_ & bit(warning)) != 0; }
  bool empty() const { return bits_ == 0; }
  template <typename Visit>
  void forEach(Visit visit) const {
    for (int i = 0; i < boardWarningCount; ++i) {
      if (bits_ & (1u << i)) visit(static_cast<BoardWarning>(i));
    }
  }

 private:
  static std::uint32_t bit(BoardWarning warning) { return 1u << static_cast<unsigned>(warning); }
  std::uint32_t bits_ = 0;
};

}  // namespace msmatch
