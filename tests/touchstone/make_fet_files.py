"""Writes the transistor files of the tests (run by hand; the files are kept
in the repository). The textbook GaAs FET at 4 GHz, S11 0.72 at -116 deg,
S21 2.60 at 76 deg, S12 0.03 at 57 deg, S22 0.73 at -54 deg against 50 ohms,
with made-up neighbours a quarter GHz apart, in every form the reader
takes: version 1 in MA, DB and RI, the same in version 2.0, and in RI
against 75 ohms (renormalised here through the impedance matrix). And a
potentially unstable transistor; a made-up bipolar transistor from 1 to 6
GHz whose parameters vary smoothly over 26 points (potentially unstable
below 1.6 GHz); and a unilateral two-port whose input is exactly a
parallel 200 ohm and 1 pF and whose output a series 10 ohm and 2 pF, for
the Bode-Fano bound.

Usage: make_fet_files.py DIR
"""

import cmath
import math
import sys

# GHz: (|S11|, deg), (|S21|, deg), (|S12|, deg), (|S22|, deg)
FET = [
    (3.50, (0.74, -106), (2.80, 86), (0.028, 61), (0.75, -48)),
    (3.75, (0.73, -111), (2.70, 81), (0.029, 59), (0.74, -51)),
    (4.00, (0.72, -116), (2.60, 76), (0.030, 57), (0.73, -54)),
    (4.25, (0.71, -121), (2.50, 71), (0.031, 55), (0.72, -57)),
    (4.50, (0.70, -126), (2.40, 66), (0.032, 53), (0.71, -60)),
]
# GHz, minimum noise figure dB, |Gamma opt|, its angle, Rn / 50
NOISE = [(3.5, 1.2, 0.55, 120, 0.21), (4.0, 1.3, 0.52, 128, 0.19), (4.5, 1.4, 0.50, 136, 0.18)]
UNSTABLE = [
    (1.8, (0.90, -58), (3.20, 126), (0.019, 63), (0.79, -26)),
    (1.9, (0.894, -60.6), (3.122, 123.6), (0.020, 62.4), (0.781, -27.6)),
    (2.0, (0.89, -63), (3.05, 121), (0.021, 62), (0.77, -29)),
]


def bjt(f):
    """The made-up bipolar transistor at f GHz, S11 S21 S12 S22."""
    return [(0.62 - 0.02 * f, -75 - 32 * f), (9.0 / f ** 0.8, 155 - 27 * f),
            (0.024 + 0.006 * f, 68 - 12 * f), (0.55 - 0.03 * f, -18 - 11 * f)]


def rc_ports(f):
    """The unilateral RC two-port at f GHz, as complex S11 S21 S12 S22 against 50 ohm."""
    w = 2 * math.pi * f * 1e9
    z_in = 1 / (1 / 200 + 1j * w * 1e-12)
    z_out = 10 + 1 / (1j * w * 2e-12)
    return [(z_in - 50) / (z_in + 50), 2 + 0j, 0j, (z_out - 50) / (z_out + 50)]


def complex_of(pair):
    magnitude, degrees = pair
    return magnitude * cmath.exp(1j * math.radians(degrees))


def renormalised(s, old, new):
    """Through Z = old (I - S)^-1 (I + S), then S' = (Z - new)(Z + new)^-1,
    with both ports at the same references."""
    s11, s21, s12, s22 = s
    det = (1 - s11) * (1 - s22) - s12 * s21
    z11 = old * ((1 + s11) * (1 - s22) + s12 * s21) / det
    z22 = old * ((1 - s11) * (1 + s22) + s12 * s21) / det
    z12 = old * 2 * s12 / det
    z21 = old * 2 * s21 / det
    d = (z11 + new) * (z22 + new) - z12 * z21
    return (((z11 - new) * (z22 + new) - z12 * z21) / d, 2 * z21 * new / d, 2 * z12 * new / d,
            ((z11 + new) * (z22 - new) - z12 * z21) / d)


def pairs(record, form):
    out = []
    for pair in record:
        if form == "MA":
            out += [repr(float(pair[0])), repr(float(pair[1]))]
        elif form == "DB":
            out += [repr(20 * math.log10(pair[0])), repr(float(pair[1]))]
        else:
            value = complex_of(pair) if isinstance(pair, tuple) else pair
            out += [repr(value.real), repr(value.imag)]
    return out


def order(record, twelve_first):
    s11, s21, s12, s22 = record
    return [s11, s12, s21, s22] if twelve_first else [s11, s21, s12, s22]


def write(path, lines):
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


def main():
    out = sys.argv[1]
    head = "! The textbook GaAs FET at 4 GHz, with neighbours a quarter GHz apart"
    noise = ["! Noise parameters: GHz, NFmin dB, |Gamma opt|, angle, Rn / 50"]
    noise += [" ".join(repr(float(v)) for v in row) for row in NOISE]

    # Version 1, MA, with the noise parameters after the S-parameters.
    write(f"{out}/fet_ma.s2p", [head, "! MA in GHz, version 1", "# GHz S MA R 50",
                                "! GHz S11 S21 S12 S22"] +
          [" ".join([repr(f)] + pairs(r, "MA")) for f, *r in FET] + noise)
    # Version 1, DB in MHz, the option line in lower case (scikit-rf 0.15.4
    # takes its tokens in this order only), each record wrapped after its
    # second pair, comments at the ends of lines.
    lines = [head, "#  mhz s db r 50   ! DB in MHz"]
    for f, *r in FET:
        values = pairs(r, "DB")
        lines += [" ".join([repr(f * 1000)] + values[:4]) + "  ! S11 S21",
                  "    " + " ".join(values[4:])]
    write(f"{out}/fet_db.s2p", lines)
    # Version 1, RI in Hz, a comment line between records.
    lines = [head, "# Hz S RI R 50"]
    for f, *r in FET:
        lines += [f"! {f} GHz", " ".join([repr(int(f * 1e9))] + pairs(r, "RI"))]
    write(f"{out}/fet_ri.s2p", lines)
    # Version 1, RI against 75 ohms.
    lines = [head + ", renormalised to 75 ohms", "# GHz S RI R 75"]
    for f, *r in FET:
        s = renormalised([complex_of(p) for p in r], 50, 75)
        lines.append(" ".join([repr(f)] + pairs(s, "RI")))
    write(f"{out}/fet_ri_75.s2p", lines)

    # Version 2.0, MA, 12_21, with [Reference] and noise data.
    lines = [head, "[Version] 2.0", "# GHz S MA R 50", "[Number of Ports] 2",
             "[Two-Port Data Order] 12_21", "[Number of Frequencies] 5",
             "[Number of Noise Frequencies] 3", "[Reference] 50 50", "[Network Data]"]
    lines += [" ".join([repr(f)] + pairs(order(r, True), "MA")) for f, *r in FET]
    lines += ["[Noise Data]"] + noise[1:] + ["[End]"]
    write(f"{out}/fet_ma_v2.s2p", lines)
    # Version 2.0, DB in MHz, 21_12, no [Reference], wrapped records, an
    # information block, keywords in other cases, the option line's tokens
    # in another order and case.
    lines = [head, "[version] 2.0", "# db R 50 s MHZ", "[Number of Ports] 2",
             "[Begin Information]", "  made by hand for the tests", "[End Information]",
             "[TWO-PORT DATA ORDER] 21_12", "[Number of Frequencies] 5", "[Network Data]"]
    for f, *r in FET:
        values = pairs(order(r, False), "DB")
        lines += [" ".join([repr(f * 1000)] + values[:2]), "  " + " ".join(values[2:])]
    lines += ["[End]"]
    write(f"{out}/fet_db_v2.s2p", lines)
    # Version 2.0, RI, 12_21, [Reference] over two lines, [Matrix Format].
    lines = [head, "[Version] 2.0", "# GHz S RI R 50", "[Number of Ports] 2",
             "[Two-Port Data Order] 12_21", "[Number of Frequencies] 5", "[Reference] 50",
             "50", "[Matrix Format] Full", "[Network Data]"]
    lines += [" ".join([repr(f)] + pairs(order(r, True), "RI")) for f, *r in FET]
    lines += ["[End]", "! after the end"]
    write(f"{out}/fet_ri_v2.s2p", lines)

    write(f"{out}/unstable.s2p",
          ["! A potentially unstable bipolar transistor near 1.9 GHz", "# GHz S MA R 50"] +
          [" ".join([repr(f)] + pairs(r, "MA")) for f, *r in UNSTABLE])
    frequencies = [round(1 + 0.2 * i, 10) for i in range(26)]
    write(f"{out}/bjt_wide.s2p",
          ["! A made-up bipolar transistor from 1 to 6 GHz, 26 points", "# GHz S MA R 50"] +
          [" ".join([repr(f)] + pairs(bjt(f), "MA")) for f in frequencies])
    frequencies = [round(1 + 0.1 * i, 10) for i in range(21)]
    write(f"{out}/rc_ports.s2p",
          ["! Unilateral: the input a parallel 200 ohm and 1 pF, the output a series "
           "10 ohm and 2 pF", "# GHz S RI R 50"] +
          [" ".join([repr(f)] + pairs(rc_ports(f), "RI")) for f in frequencies])


if __name__ == "__main__":
    main()
