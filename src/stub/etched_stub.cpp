#include "stub/etched_stub.h"

#include <cmath>
#include <numbers>

#include "board/board_model.h"
#include "board/open_end.h"
#include "board/via_ground.h"
#include "numeric/invariant.h"

namespace msmatch::stub {

EtchedStub etchedStub(const network::Network& laidOut, const board::Board& board,
                      const network::Etching& etching) {
  MSMATCH_ASSERT(!laidOut.elements.empty());
  const network::Element& stub = laidOut.elements.back();
  MSMATCH_ASSERT(stub.kind == network::ElementKind::shuntStub && stub.strip.has_value());
  const double widthIn = stub.strip->widthIn;
  const double f0 = laidOut.frequencyGhz;
  const board::BoardLine line = board::boardLine(widthIn, board, f0);
  const double guideIn =
      board::lightInchGhz / (f0 * std::sqrt(line.atFrequency.effectivePermittivity));
  double allowanceIn = 0;
  if (stub.end == network::StubEnd::open && etching.openEnds) {
    allowanceIn = board.heightIn * board::kirschningJansenKosterOpenEnd(
                                       widthIn / board.heightIn, board.dielectricConstant,
                                       line.quasiStatic.effectivePermittivity);
  } else if (stub.end == network::StubEnd::shorted && etching.vias) {
    const double reactance = 2 * std::numbers::pi * f0 * 1e9 *
                             board::goldfarbPucelViaHenries(etching.viaDiameterIn, board.heightIn);
    allowanceIn =
        std::atan(reactance / line.atFrequency.impedanceOhms) / (2 * std::numbers::pi) * guideIn;
  }
  double lengthIn = stub.strip->lengthIn - allowanceIn;
  if (lengthIn < 0) lengthIn += guideIn / 2;
  return {lengthIn, stub.strip->lengthIn - lengthIn};
}

network::Network etchedCascade(const network::Network& laidOut, const board::Board& board,
                               const network::Etching& etching) {
  network::Network etched = laidOut;
  etched.elements.back().strip->lengthIn = etchedStub(laidOut, board, etching).lengthIn;
  return etched;
}

}  // namespace msmatch::stub
