"""The Touchstone files against scikit-rf (Debian's python3-scikit-rf):

- skrf.Network reads every version 1 transistor file of the tests to the
  frequencies, reference resistances and S-parameters our reader gives;
- our reader gives each version 2.0 file the parameters skrf reads from its
  version 1 twin (scikit-rf 0.15.4 reads no version 2.0 file);
- skrf's renormalisation to other source and load resistances gives ours;
- skrf reads a file our writer wrote, 201 points of the transistor
  interpolated between its frequencies, to exactly the values written, with
  its comment lines, and its own linear interpolation of the file gives the
  same values.

Usage: skrf_touchstone_test.py TOUCHSTONE_VALUES_PROGRAM FILES_DIR
Exit status 0 when everything agrees, 1 when something does not, 77
(skipped) when scikit-rf cannot be imported.
"""

import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from scikit_rf import SKIPPED, numpy_and_skrf  # noqa: E402

TOLERANCE = 1e-12
VERSION_1 = ["fet_ma.s2p", "fet_db.s2p", "fet_ri.s2p", "fet_ri_75.s2p", "unstable.s2p"]
VERSION_2 = {"fet_ma_v2.s2p": "fet_ma.s2p", "fet_db_v2.s2p": "fet_db.s2p",
             "fet_ri_v2.s2p": "fet_ri.s2p"}
RENORMALISATIONS = [("fet_ma.s2p", 25, 75), ("fet_ma.s2p", 10, 200), ("fet_ri_75.s2p", 50, 50),
                    ("unstable.s2p", 75, 30)]

failures = []


def ours(program, *args):
    """(references, [(Hz, [S11, S21, S12, S22])]) as our program prints them,
    its GHz times 1e9 as scikit-rf takes a file's GHz."""
    run = subprocess.run([program, *args], capture_output=True, text=True, check=True)
    lines = run.stdout.splitlines()
    references = [float(v) for v in lines[0].split()]
    points = []
    for line in lines[1:]:
        v = [float(x) for x in line.split()]
        points.append((v[0] * 1e9, [complex(v[1 + 2 * k], v[2 + 2 * k]) for k in range(4)]))
    return references, points


def theirs(network):
    """The same from a scikit-rf network, S in our order S11 S21 S12 S22."""
    points = []
    for f, s in zip(network.f, network.s):
        points.append((f, [s[0, 0], s[1, 0], s[0, 1], s[1, 1]]))
    return [network.z0[0, 0].real, network.z0[0, 1].real], points


def close(a, b, tolerance):
    return abs(a - b) <= tolerance * max(1.0, abs(b))


def compare(what, mine, skrf_values, tolerance=TOLERANCE):
    (my_references, my_points), (their_references, their_points) = mine, skrf_values
    if len(my_points) != len(their_points):
        failures.append(f"{what}: {len(my_points)} points, scikit-rf {len(their_points)}")
        return
    for mine_r, theirs_r in zip(my_references, their_references):
        if not close(mine_r, theirs_r, tolerance):
            failures.append(f"{what}: reference {mine_r!r}, scikit-rf {theirs_r!r}")
    worst = 0.0
    for (f, s), (g, t) in zip(my_points, their_points):
        if not close(f, g, tolerance):
            failures.append(f"{what}: frequency {f!r} Hz, scikit-rf {g!r}")
        for k, name in enumerate(["S11", "S21", "S12", "S22"]):
            worst = max(worst, abs(s[k] - t[k]) / max(1.0, abs(t[k])))
            if not close(s[k], t[k], tolerance):
                failures.append(f"{what}: {name} at {f!r} Hz {s[k]!r}, scikit-rf {t[k]!r}")
    print(f"{what}: {len(my_points)} points, largest deviation {worst:.3g}")


def main():
    program, files = sys.argv[1], sys.argv[2]
    modules = numpy_and_skrf()
    if modules is None:
        return SKIPPED
    numpy, skrf = modules

    def network(name):
        return skrf.Network(os.path.join(files, name))

    for name in VERSION_1:
        compare(f"read {name}", ours(program, "read", os.path.join(files, name)),
                theirs(network(name)))
    for name, twin in VERSION_2.items():
        compare(f"read {name} (scikit-rf: {twin})",
                ours(program, "read", os.path.join(files, name)), theirs(network(twin)))
    for name, port1, port2 in RENORMALISATIONS:
        renormalised = network(name)
        renormalised.renormalize([port1, port2])
        compare(f"renormalise {name} to {port1} and {port2} ohms",
                ours(program, "renormalise", os.path.join(files, name), str(port1), str(port2)),
                theirs(renormalised))

    with tempfile.TemporaryDirectory() as scratch:
        written = os.path.join(scratch, "written.s2p")
        wrote = ours(program, "sweep", os.path.join(files, "fet_ma.s2p"), "3.5", "4.5", "201",
                     written)
        read_back = skrf.Network(written)
        compare("written file read back, exactly", wrote, theirs(read_back), tolerance=0)
        comments = read_back.comments
        for line in ["msmatch tests: the transistor interpolated", "at 201 points"]:
            if line not in comments:
                failures.append(f"written file: comment {line!r} not among {comments!r}")
        original = network("fet_ma.s2p")
        interpolated = original.interpolate(read_back.frequency, basis="s", coords="cart")
        compare("written file against scikit-rf's interpolation", wrote, theirs(interpolated))

    for failure in failures:
        print(f"FAIL: {failure}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
