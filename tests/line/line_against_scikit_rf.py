"""msmatch --line against scikit-rf's microstrip (skrf.media.MLine), on
boards of zero conductor thickness: the static impedance and effective
permittivity of each strip, asked for by its width and by an impedance,
within a relative 1e-8, and the effective permittivity at the frequency
where the dispersion is within its stated range.

Only a conductor of no thickness is compared, and the impedance at the
frequency not at all: Debian's scikit-rf 0.15.4 divides the thickness
correction by the absolute thickness instead of the thickness over the
height, and closes a parenthesis of the R8 term of its impedance
dispersion early. Both would hold the calculator to those slips.

Usage: line_against_scikit_rf.py PROGRAM
Exit status 0 when every figure agrees, 1 when one does not, 77 (skipped)
when scikit-rf cannot be imported.
"""

import json
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from scikit_rf import SKIPPED, import_quietly  # noqa: E402

TOLERANCE = 1e-8
METRES_PER_INCH = 0.0254

# (er, height in, frequency GHz): FR-4, PTFE, alumina and a thin GaAs-like
# substrate, at frequencies where h / lambda0 stays within the dispersion's
# range; widths over W/h 0.1 to 10 and impedances across what they span.
BOARDS = [(4.4, 0.063, 2.4), (2.2, 0.031, 10), (9.8, 0.025, 6), (12.9, 0.004, 30)]
WIDTH_RATIOS = [0.1, 0.3, 1, 3, 10]
IMPEDANCES = [20, 35.355, 50, 70.71, 100]


def answers(program, er, h, f, questions):
    run = subprocess.run([program, "--line", "--frequency", repr(f), "--substrate",
                          f"{er!r},{h!r},0", "--json"],
                         input="".join(q + "\n" for q in questions),
                         capture_output=True, text=True, check=True)
    return [json.loads(line) for line in run.stdout.splitlines()]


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
    program = sys.argv[1]
    failures = 0
    compared = 0
    worst = 0.0
    for er, h, f in BOARDS:
        questions = [f"W={u * h!r}" for u in WIDTH_RATIOS] + [f"Z0={z!r}" for z in IMPEDANCES]
        for question, answer in zip(questions, answers(program, er, h, f, questions)):
            if answer["width_in"] is None:
                failures += 1
                print(f"FAIL: er {er}, h {h} in: {question} has no width: {answer['warnings']}")
                continue
            theirs = scikit_rf(skrf, media.MLine, answer["width_in"], h, er, f)
            ours = (answer["static_impedance_ohms"], answer["static_effective_permittivity"],
                    answer["effective_permittivity"])
            for name, mine, their in zip(("static impedance", "static effective permittivity",
                                          "effective permittivity at frequency"), ours, theirs):
                deviation = abs(mine / their - 1)
                worst = max(worst, deviation)
                compared += 1
                if not deviation <= TOLERANCE:
                    failures += 1
                    print(f"FAIL: er {er}, h {h} in, {f} GHz, {question}: {name} {mine!r}, "
                          f"scikit-rf {their!r}")
    print(f"{compared} figures compared, largest relative deviation {worst:.3g}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
