#include "amplifier/transistor_figures.h"

#include <cmath>
#include <complex>

#include "amplifier/renormalisation.h"

namespace msmatch::amplifier {

namespace {

bool allFinite(const SParameters& s) {
  for (const Complex& value : {s.s11, s.s21, s.s12, s.s22}) {
    if (!std::isfinite(value.real()) || !std::isfinite(value.imag())) return false;
  }
  return true;
}

std::optional<NoConjugateMatch> causeOfNoMatch(const TransistorFigures& figures) {
  if (!allFinite(figures.s)) return NoConjugateMatch::notFinite;
  if (figures.s.s21 == Complex{}) return NoConjugateMatch::noForwardGain;
  if (!figures.stability.unconditionallyStable) return NoConjugateMatch::potentiallyUnstable;
  return std::nullopt;
}

}  // namespace

TransistorFigures transistorFigures(const SParameters& s, PortResistances fileReferences,
                                    PortResistances terminations) {
  TransistorFigures figures{};
  figures.references = terminations;
  figures.s = renormalised(s, fileReferences, terminations);
  figures.stability = stabilityOf(figures.s);
  figures.maximumStableGain = std::abs(figures.s.s21) / std::abs(figures.s.s12);
  figures.maximumStableGainDb = decibels(figures.maximumStableGain);
  figures.noMatch = causeOfNoMatch(figures);
  if (figures.noMatch) return figures;
  figures.match = simultaneousConjugateMatch(figures.s, terminations, figures.stability);
  figures.impedances = TransistorImpedances{std::conj(figures.match->sourceImpedance),
                                            std::conj(figures.match->loadImpedance)};
  return figures;
}

NoMatchWords wordsOf(NoConjugateMatch cause) {
  switch (cause) {
    case NoConjugateMatch::notFinite:
      return {"not_finite",
              "the S-parameters are not finite numbers against the source and load resistances"};
    case NoConjugateMatch::noForwardGain:
      return {"no_forward_gain", "S21 is zero: the transistor has no gain to match for"};
    case NoConjugateMatch::potentiallyUnstable:
      return {"potentially_unstable",
              "the transistor is potentially unstable (not both K > 1 and |delta| < 1): there "
              "is no simultaneous conjugate match; the maximum stable gain is given instead"};
  }
  return {"", ""};
}

}  // namespace msmatch::amplifier
