#pragma once
// A transistor's figures at one frequency, from its S-parameters as a file
// gives them: the parameters renormalised to the source and load
// resistances, the stability, and, when it is unconditionally stable, the
// simultaneous conjugate match with the maximum available gain and the
// transistor's two impedances; otherwise the reason there is none. The
// maximum stable gain, |S21| / |S12|, is given either way, unless both are
// zero.
#include <optional>
#include <string_view>

#include "amplifier/conjugate_match.h"
#include "amplifier/s_parameters.h"
#include "amplifier/stability.h"
#include "amplifier/transistor_impedances.h"

namespace msmatch::amplifier {

enum class NoConjugateMatch {
  notFinite,            // a parameter once renormalised, or a figure made from them, is no
                        // finite number
  noForwardGain,        // S21 is zero
  potentiallyUnstable,  // not both K > 1 and |Delta| < 1
};

struct TransistorFigures {
  PortResistances references;  // the source and load resistances
  SParameters s;               // against them
  Stability stability;
  // |S21| / |S12|: infinite when S12 is zero; none when S21 is zero too.
  std::optional<double> maximumStableGain;
  std::optional<double> maximumStableGainDb;
  std::optional<ConjugateMatch> match;
  std::optional<TransistorImpedances> impedances;  // with the match
  std::optional<NoConjugateMatch> noMatch;         // without it
};

// fileReferences: the resistances the parameters are given against;
// terminations: the source's (port 1) and the load's (port 2).
TransistorFigures transistorFigures(const SParameters& s, PortResistances fileReferences,
                                    PortResistances terminations);

struct NoMatchWords {
  std::string_view reason;   // a word for scripts: "potentially_unstable"
  std::string_view message;  // a sentence for people
};

NoMatchWords wordsOf(NoConjugateMatch cause);

}  // namespace msmatch::amplifier
