#pragma once
// The curves of the pictures, sampled with the check's own transmission-line
// formulas: the arc along the section, the impedance at the Za end over the
// band, and the return loss over a span of frequencies.
#include <vector>

#include "html/match_picture.h"
#include "html/stub_picture.h"
#include "network/network.h"

namespace msmatch {

// The impedance seen toward Zb from ever further along the section: from Zb
// itself (no length) to the Za end (the whole section). On the chart of the
// section's Z0 it turns Zb toward the generator, clockwise, by twice the
// electrical length. At least two samples.
std::vector<Impedance> sectionArc(Impedance zb, UniformSection section, int samples);

// Frequencies as ratios to the design frequency.
struct RatioRange {
  double low;
  double high;
};

// The impedance at the Za end as the frequency runs from low to high times
// the design frequency, the electrical length in proportion. At least two
// samples.
std::vector<Impedance> inputImpedanceOverRange(Impedance zb, UniformSection section,
                                               RatioRange ratios, int samples);

struct FrequencySpan {
  double lowGhz;
  double highGhz;
};

// 0.5 to 1.5 times the design frequency, widened to the band's edges where
// they lie beyond it; an edge at infinity leaves its end as it is.
FrequencySpan returnLossSpan(double frequencyGhz, const std::optional<MatchBandGhz>& band);

// The band's edges as ratios to the design frequency, the upper one no
// further than the span: where the band has no upper edge, the trace ends
// with the picture.
RatioRange bandRatios(double frequencyGhz, const MatchBandGhz& band, FrequencySpan span);

struct ReturnLossSample {
  double frequencyGhz;
  double returnLossDb;  // infinite for a perfect match
};

// The return loss at evenly spaced frequencies over the span, with the design
// frequency and the band's edges among them, in order of frequency.
std::vector<ReturnLossSample> returnLossCurve(const MatchPicture& match, FrequencySpan span,
                                              int samples);

// The same for a strip on the board, the board model evaluated afresh at
// every frequency (its dispersion moves both the impedance and the
// electrical length): the design frequency and the strip's own band edges
// among the samples.
std::vector<ReturnLossSample> boardReturnLossCurve(const BoardPicture& strip, FrequencySpan span,
                                                   int samples);

// The single stub's path on the chart: from the line's input impedance at
// the stub's point, the stub's susceptance added in steps at constant
// conductance, to the network's input, conj(Za). At least two samples.
std::vector<Impedance> stubSusceptancePath(Impedance lineInput, double susceptanceSiemens,
                                           int samples);

// The samples of an arc that turns by twice this electrical length on the
// chart: one for every 3 degrees, up to four turns.
int arcSamples(double electricalLengthRad);

// The elements that hang from the through line rather than lie along it.
inline bool isShuntElement(network::ElementKind kind) {
  return kind == network::ElementKind::shuntStub || kind == network::ElementKind::shuntInductor ||
         kind == network::ElementKind::shuntCapacitor;
}

// One element's piece of a network's path on the chart.
struct PathPiece {
  network::ElementKind kind;
  std::vector<Impedance> points;  // each piece starts where the one before ends
};

// A network's path from Zb to its Za end, drawn from its elements alone:
// a series line turns about its own impedance, a series lumped part moves
// at constant resistance, a shunt element at constant conductance; lumped
// parts take their reactance at the design frequency. One piece for each
// element, from the Zb end.
std::vector<PathPiece> networkPath(const network::Network& network);

// The return loss of a single-stub network on the board over the span, both
// strips under the board model at every frequency: the design frequency and
// the network's band edges among the samples.
std::vector<ReturnLossSample> stubReturnLossCurve(const StubBoardCurve& board, double frequencyGhz,
                                                  FrequencySpan span, int samples);

}  // namespace msmatch
