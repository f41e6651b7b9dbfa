#include "amplifier/transistor_figures.h"

#include <cmath>
#include <complex>

#include "amplifier/renormalisation.h"

namespace msmatch::amplifier {

namespace {

bool finite(Complex value) { return std::isfinite(value.real()) && std::isfinite(value.imag()); }

bool allFinite(const SParameters& s) {
  for (const Complex& value : {s.s11, s.s21, s.s12, s.s22}) {
    if (!finite(value)) return false;
  }
  return true;
}

bool allFinite(const ConjugateMatch& m) {
  return finite(m.gammaSource) && finite(m.gammaLoad) && finite(m.sourceImpedance) &&
         finite(m.loadImpedance) && std::isfinite(m.maximumAvailableGainDb);
}

std::optional<NoConjugateMatch> causeOfNoMatch(const TransistorFigures& figures) {
  if (!allFinite(figures.s) || !figures.stability.finite) return NoConjugateMatch::notFinite;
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
  // 0 / 0 is no gain at all, not a number to print.
  if (figures.s.s21 != Complex{} || figures.s.s12 != Complex{}) {
    figures.maximumStableGain = std::abs(figures.s.s21) / std::abs(figures.s.s12);
    figures.maximumStableGainDb = decibels(*figures.maximumStableGain);
  }
  figures.noMatch = causeOfNoMatch(figures);
  if (figures.noMatch) return figures;
  const ConjugateMatch match =
      simultaneousConjugateMatch(figures.s, terminations, figures.stability);
  if (!allFinite(match)) {
    figures.noMatch = NoConjugateMatch::notFinite;
    return figures;
  }
  figures.match = match;
  figures.impedances = TransistorImpedances{std::conj(figures.match->sourceImpedance),
                                            std::conj(figures.match->loadImpedance)};
  return figures;
}

NoMatchWords wordsOf(NoConjugateMatch cause) {
  switch (cause) {
    case NoConjugateMatch::notFinite:
      return {"not_finite",
              "the S-parameters against the source and load resistances, or the figures made "
              "from them, are not finite numbers"};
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
