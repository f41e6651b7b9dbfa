"""The board model against scikit-rf's microstrip (skrf.media.MLine, the
Hammerstad-Jensen static line with the Kirschning-Jansen dispersion), on a
table of strips of zero conductor thickness across the models' stated
ranges: the static impedance and effective permittivity, and the effective
permittivity at frequency, each within a relative 1e-9.

Two figures are left out on purpose. Debian's scikit-rf 0.15.4 divides the
thickness correction by the absolute thickness instead of the thickness over
the height, and closes a parenthesis of the R8 term of its impedance
dispersion early, so that the frequency factor falls outside the exp(). A
comparison of either would hold the board model to those slips; the unit
tests check the thickness correction and the impedance dispersion against
the published forms and the Hammerstad-Jensen check table instead.

Usage: skrf_comparison_test.py BOARD_FIGURES_PROGRAM
Exit status 0 when every figure agrees, 1 when one does not, 77 (skipped)
when scikit-rf cannot be imported.
"""

import itertools
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from scikit_rf import SKIPPED, import_quietly  # noqa: E402

TOLERANCE = 1e-9
METRES_PER_INCH = 0.0254
LIGHT_MM_GHZ = 299.792458  # the speed of light, mm GHz

# Width ratios, dielectric constants and heights over the free-space
# wavelength across the stated ranges: the static model's W/h from 0.01 to
# 100 and er up to 128; the dispersion's W/h from 0.1 to 100, er from 1 to
# 20 and h / lambda0 up to 0.13.
STATIC_RATIOS = [0.01, 0.02, 0.05, 0.1, 0.2, 0.5, 1, 2, 5, 10, 20, 50, 100]
STATIC_DIELECTRICS = [1, 1.5, 2.2, 3.0, 4.4, 6.15, 9.8, 12.9, 20, 50, 127]
DISPERSION_RATIOS = [0.1, 0.2, 0.5, 1, 2, 5, 10, 20, 50, 100]
DISPERSION_DIELECTRICS = [1, 1.5, 2.2, 3.0, 4.4, 6.15, 9.8, 12.9, 16, 20]
HEIGHTS_OVER_WAVELENGTH = [0.001, 0.01, 0.03, 0.06, 0.1, 0.13]
HEIGHTS_IN = [0.005, 0.031, 0.25]


def strips():
    """(width in, height in, er, frequency GHz, whether the dispersion is
    within its range) for every strip of the table."""
    for u, er, h in itertools.product(STATIC_RATIOS, STATIC_DIELECTRICS, HEIGHTS_IN):
        dispersed = u in DISPERSION_RATIOS and er in DISPERSION_DIELECTRICS
        for ratio in HEIGHTS_OVER_WAVELENGTH if dispersed else [0.01]:
            frequency = ratio * LIGHT_MM_GHZ / (h * 25.4)
            yield u * h, h, er, frequency, dispersed


def board_model(program, table):
    text = "".join(f"{w!r} {h!r} 0 {er!r} {f!r}\n" for w, h, er, f, _ in table)
    run = subprocess.run([program], input=text, capture_output=True, text=True, check=True)
    return [tuple(float(v) for v in line.split()) for line in run.stdout.splitlines()]


def scikit_rf(skrf, mline, w, h, er, f):
    frequency = skrf.Frequency.from_f([f * 1e9], unit="hz")
    line = mline(frequency=frequency, w=w * METRES_PER_INCH, h=h * METRES_PER_INCH, t=0,
                 ep_r=er, diel="frequencyinvariant", tand=0, rho=None,
                 disp="kirschningjansen")
    return (float(line.Z0[0]), float(line.ep_reff[0].real), float(line.ep_reff_f[0].real))


def main():
    modules = import_quietly("skrf", "skrf.media")
    if modules is None:
        return SKIPPED
    skrf, media = modules
    MLine = media.MLine

    table = list(strips())
    ours = board_model(sys.argv[1], table)
    assert len(ours) == len(table), "the board model answered another number of strips"
    names = ["static impedance", "static effective permittivity",
             "effective permittivity at frequency"]
    worst = [0.0, 0.0, 0.0]
    failures = 0
    for (w, h, er, f, dispersed), model in zip(table, ours):
        theirs = scikit_rf(skrf, MLine, w, h, er, f)
        mine = (model[0], model[1], model[2])
        for k in range(3 if dispersed else 2):
            deviation = abs(mine[k] / theirs[k] - 1)
            worst[k] = max(worst[k], deviation)
            if not deviation <= TOLERANCE:
                failures += 1
                print(f"FAIL: W/h {w / h:g}, er {er:g}, h {h:g} in, {f:.6g} GHz: {names[k]} "
                      f"{mine[k]!r}, scikit-rf {theirs[k]!r}")
    dispersed_count = sum(1 for strip in table if strip[4])
    print(f"{len(table)} strips, {dispersed_count} of them at frequency; "
          "largest relative deviations:")
    for name, deviation in zip(names, worst):
        print(f"  {name}: {deviation:.3g}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
