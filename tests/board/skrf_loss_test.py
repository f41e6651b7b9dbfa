"""The loss models against scikit-rf's microstrip (skrf.media.MLine), on a
table of strips across the boards the program designs for:

- the dielectric's attenuation, the same filling-factor form in both, with
  the static effective permittivity at zero thickness: within 1e-9, at a
  loss tangent of 1e-4, as scikit-rf works that permittivity out from the
  complex dielectric constant, which moves it by the square of the loss
  tangent;
- the skin depth: within 1e-9, as scikit-rf's mu0 is the measured one of
  2019, 5.5e-10 from 4 pi 1e-7;
- the Hammerstad-Bekkadal roughness factor, which scikit-rf multiplies into
  its conductor loss: the ratio of its rough to its smooth conductor loss,
  within 1e-9. The ratio cancels what else that loss holds, among it the
  impedance dispersion, whose R8 term Debian's scikit-rf 0.15.4 closes
  early; at zero thickness, as its thickness correction divides by the
  absolute thickness instead of the thickness over the height.

The conductor loss itself is another model there (Hammerstad and Jensen's
current distribution factor, not Pucel's forms, and at zero thickness,
where Pucel's forms do not hold), so it is not compared: the unit tests
hold Pucel's forms to their own limits.

Usage: skrf_loss_test.py LOSS_FIGURES_PROGRAM
Exit status 0 when every figure agrees, 1 when one does not, 77 (skipped)
when scikit-rf cannot be imported.
"""

import itertools
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from scikit_rf import SKIPPED, import_quietly  # noqa: E402

METRES_PER_INCH = 0.0254
COPPER = 5.8e7

RATIOS = [0.2, 0.5, 1, 2, 3, 5, 10]
DIELECTRICS = [2.2, 3.0, 4.4, 9.8]
HEIGHTS_IN = [0.005, 0.031, 0.062]
FREQUENCIES_GHZ = [0.5, 2, 10]
ROUGHNESSES = [0, 0.3e-6, 1e-6, 3e-6]


def table():
    for u, er, h, f, rough in itertools.product(RATIOS, DIELECTRICS, HEIGHTS_IN,
                                                FREQUENCIES_GHZ, ROUGHNESSES):
        yield u * h, h, er, f, rough, 1e-4


def ours(program, strips):
    text = "".join(f"{w!r} {h!r} 0 {er!r} {f!r} {COPPER!r} {r!r} {tand!r}\n"
                   for w, h, er, f, r, tand in strips)
    run = subprocess.run([program], input=text, capture_output=True, text=True, check=True)
    return [tuple(float(v) for v in line.split()) for line in run.stdout.splitlines()]


def theirs(skrf, mline, tline, w, h, er, f, rough, tand):
    frequency = skrf.Frequency.from_f([f * 1e9], unit="hz")

    def line(roughness):
        return mline(frequency=frequency, w=w * METRES_PER_INCH, h=h * METRES_PER_INCH, t=0,
                     ep_r=er, diel="frequencyinvariant", tand=tand, rho=1 / COPPER,
                     rough=roughness, disp="kirschningjansen")

    rough_line, smooth_line = line(rough), line(0)
    return (float(tline.skin_depth(f * 1e9, 1 / COPPER, 1)),
            float(rough_line.alpha_conductor[0]) / float(smooth_line.alpha_conductor[0]),
            float(rough_line.alpha_dielectric[0]))


def main():
    modules = import_quietly("skrf", "skrf.media", "skrf.tlineFunctions")
    if modules is None:
        return SKIPPED
    skrf, media, tline = modules
    strips = list(table())
    figures = ours(sys.argv[1], strips)
    assert len(figures) == len(strips), "the loss figures answered another number of strips"
    checks = [("skin depth", 0, 1e-9), ("roughness factor", 1, 1e-9),
              ("dielectric attenuation", 2, 1e-9)]
    worst = {name: 0.0 for name, _, _ in checks}
    failures = 0
    for strip, mine in zip(strips, figures):
        w, h, er, f, rough, tand = strip
        other = theirs(skrf, media.MLine, tline, *strip)
        label = f"W/h {w / h:g}, er {er:g}, h {h:g} in, {f:g} GHz, roughness {rough:g} m"
        for name, k, tolerance in checks:
            deviation = abs(mine[k] / other[k] - 1)
            worst[name] = max(worst[name], deviation)
            if not deviation <= tolerance:
                failures += 1
                print(f"FAIL: {label}: {name} {mine[k]!r}, scikit-rf {other[k]!r}")
    print(f"{len(strips)} strips; largest relative deviations:")
    for name, deviation in worst.items():
        print(f"  {name}: {deviation:.3g}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
