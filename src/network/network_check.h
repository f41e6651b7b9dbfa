#pragma once
// The check of any network at its design frequency, ideal or on the board:
// the impedance at the Za end, the reflection against conj(Za), return
// loss, VSWR and the VSWR 1.5 band, in the one shape every front end shows.
#include "network/band_finder.h"
#include "network/evaluator.h"
#include "network/match_check.h"

namespace msmatch::network {

// The ideal section's band is exact; the others' edges to these.
// The single stub's, ideal or on the board: to 1e-10 of the design
// frequency within twice it, its scan's steps an eighth of the design
// frequency at most and its stub's resonances bounding them closer
// (band_finder.h).
inline constexpr BandSearch stubBandSearch{1e-10, 2, 1.0 / 8};
// A section on the board: to 1e-6 of the design frequency, an upper edge
// looked for up to ten times it, far beyond where the model holds.
inline constexpr BandSearch boardSectionBandSearch{1e-6, 10, 1e-3};

// Whether a check looks for the band beside its figures at the design
// frequency: a front end that shows no band (the dialogue's --board) has
// none sought, and its check's band is none.
enum class BandSought { yes, no };

struct NetworkCheck {
  // A network of one series line fills the section's members (the line's
  // impedance and electrical length at the design frequency); another
  // leaves them zero.
  MatchCheck check;
  FoundBand band;            // with its evaluations
  int modelEvaluations = 0;  // of the board model, the design frequency's included
};

NetworkCheck checkNetwork(const Evaluator& evaluator, const BandSearch& search,
                          BandSought sought = BandSought::yes);
// The same, going on from the elements at the design frequency evaluated
// already (as Evaluator::at gives them): only the band's evaluations count.
NetworkCheck checkNetwork(const Evaluator& evaluator, const ElementsAt& atDesign,
                          const BandSearch& search, BandSought sought = BandSought::yes);

// The model's own error at the design frequency: the worst return loss of
// the four corners where every strip's impedance moves by +-spread and its
// effective permittivity by +-spread (its electrical length by the square
// root), from the elements there as Evaluator::at gives them. No model
// evaluation: the figures are scaled.
double modelSpreadReturnLossDb(const Evaluator& evaluator, const ElementsAt& atDesign,
                               double spread = 0.01);

}  // namespace msmatch::network
