#pragma once
// The transistor's impedances as the request lines take them. A request
// line's network, terminated by Zb, presents conj(Za) at its Za end; a
// lossless network that does so presents conj(Zb) at its Zb end. So the
// transistor impedance a line names is the conjugate of the impedance its
// network must present to the transistor:
//
// - the input impedance, conj(Zs): the transistor's own input impedance
//   when its output sees ZL, as seen from the input network;
// - the output impedance, conj(ZL): its output impedance when its input
//   sees Zs, as seen from the output network;
//
// with Zs and ZL the source and load impedances of the simultaneous
// conjugate match. The textbook GaAs FET at 4 GHz (S11 0.72 at -116 deg,
// S21 2.60 at 76 deg, S12 0.03 at 57 deg, S22 0.73 at -54 deg, 50 ohms) has
// Zs 4.413 + j26.755 and ZL 12.630 + j83.426 ohms: its input impedance is
// 4.413 - j26.755 ohms and its output impedance 12.630 - j83.426 ohms.
//
// The numbers of the impedances are those of the request lines: the input
// network (type 1) matches the source resistance to number 1, the first
// transistor's input; the output network (type 2) the load resistance to
// number 2, the last transistor's output; the interstage network (type 3)
// has number 3, the first transistor's output, as Zb and number 4, the
// second transistor's input, as Za.
#include <optional>

#include "amplifier/s_parameters.h"

namespace msmatch::amplifier {

struct TransistorImpedances {
  Complex input;   // conj(Zs)
  Complex output;  // conj(ZL)
};

struct RequestImpedances {
  Complex number1;                 // the first transistor's input
  Complex number2;                 // the last transistor's output
  std::optional<Complex> number3;  // the first transistor's output, with two
  std::optional<Complex> number4;  // the second transistor's input, with two
};

// One stage: numbers 1 and 2.
RequestImpedances requestImpedances(const TransistorImpedances& transistor);

// Two stages: all four.
RequestImpedances requestImpedances(const TransistorImpedances& first,
                                    const TransistorImpedances& second);

}  // namespace msmatch::amplifier
