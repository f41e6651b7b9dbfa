#include "hammerstad_jensen.h"

#include "board/static_model.h"

namespace reference {

// The board layer's static model, the program's own: the widths and lengths
// share one unit, as the model takes only their ratios.
LineProperties analyseMicrostrip(double width, const Substrate& substrate) {
  const msmatch::board::LineFigures line = msmatch::board::hammerstadJensenLine(
      width, {substrate.dielectricConstant, substrate.height, substrate.conductorThickness});
  return {line.impedanceOhms, line.effectivePermittivity};
}

double synthesiseWidth(double targetImpedance, const Substrate& substrate) {
  // From a thousandth to a thousand substrate heights: every line from a
  // fraction of an ohm to a few hundred ohms lies inside.
  double narrow = 1e-3 * substrate.height;
  double wide = 1e3 * substrate.height;
  for (int halving = 0; halving < 200 && wide - narrow > 1e-15 * wide; ++halving) {
    const double middle = (narrow + wide) / 2;
    if (analyseMicrostrip(middle, substrate).impedance > targetImpedance) {
      narrow = middle;
    } else {
      wide = middle;
    }
  }
  return (narrow + wide) / 2;
}

}  // namespace reference
