"""The whole amplifier of --stage against scikit-rf's own cascade
(Debian's python3-scikit-rf):

- the `amplifier` arrays of --json (transducer gain, input and output
  return loss) equal, within 1e-9, the cascade that scikit-rf makes of the
  network files --touchstone writes and the transistor files, each
  transistor interpolated linearly between its points by this test: the
  textbook FET at 4 GHz, a bipolar transistor of 26 points at 2.4 GHz on
  FR-4, the two in a two-stage amplifier at 4 GHz, and the FET between a
  75 ohm source and a 50 ohm load;
- K and mu per transistor and frequency equal this test's, and the
  frequencies named potentially unstable are exactly those where its K or
  |Delta| says so;
- stage-amplifier.s2p holds the same cascade at the transistors'
  frequencies, a version 1 file against one resistance, a version 2.0 file
  with [Reference] when source and load differ (which scikit-rf 0.15.4
  cannot read, so this test reads that one itself).

Usage: skrf_amplifier_test.py PROGRAM TOUCHSTONE_FILES
Exit status 0 when everything agrees, 1 when something does not, 77
(skipped) when scikit-rf cannot be imported.
"""

import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from scikit_rf import SKIPPED, numpy_and_skrf  # noqa: E402

TOLERANCE = 1e-9
failures = []

CASES = [
    ("fet", ["fet_ma.s2p"], "4", "2.55,0.031,0.0014", 50, 50),
    ("bjt", ["bjt_wide.s2p"], "2.4", "4.4,0.062,0.0014", 50, 50),
    ("two stages", ["fet_ma.s2p", "bjt_wide.s2p"], "4", "2.55,0.031,0.0014", 50, 50),
    ("fet, 75 ohm source", ["fet_ma.s2p"], "4", "2.55,0.031,0.0014", 75, 50),
]


def interpolated(numpy, network, frequencies_hz):
    """The network's S at the frequencies, linear in the real and imaginary parts."""
    s = numpy.empty((len(frequencies_hz), 2, 2), dtype=complex)
    for i in range(2):
        for j in range(2):
            values = network.s[:, i, j]
            s[:, i, j] = (numpy.interp(frequencies_hz, network.f, values.real)
                          + 1j * numpy.interp(frequencies_hz, network.f, values.imag))
    return s


def at_frequencies(numpy, network, frequencies_hz, name):
    """The network file's own points at the frequencies, which it must hold."""
    index = {f: k for k, f in enumerate(network.f)}
    missing = [f for f in frequencies_hz if f not in index]
    if missing:
        failures.append(f"{name}: lacks the amplifier's frequencies {missing[:3]}")
        return None
    return network.s[[index[f] for f in frequencies_hz]]


def renormalised(numpy, s, old, new):
    """Kurokawa's renormalisation of 2x2 S from real references old to new."""
    g = [(n - o) / (n + o) for o, n in zip(old, new)]
    out = numpy.empty_like(s)
    for k in range(len(s)):
        m = s[k]
        gm = numpy.diag(g)
        c = numpy.diag([1 / numpy.sqrt(1 - x * x) for x in g])
        out[k] = c @ (m - gm) @ numpy.linalg.inv(numpy.eye(2) - gm @ m) @ numpy.linalg.inv(c)
    return out


def stability(numpy, s):
    s11, s21, s12, s22 = s[:, 0, 0], s[:, 1, 0], s[:, 0, 1], s[:, 1, 1]
    delta = s11 * s22 - s12 * s21
    loop = numpy.abs(s12 * s21)
    k = (1 - abs(s11) ** 2 - abs(s22) ** 2 + abs(delta) ** 2) / (2 * loop)
    mu = (1 - abs(s11) ** 2) / (abs(s22 - delta * s11.conjugate()) + loop)
    return k, mu, abs(delta)


def read_version_2(numpy, path):
    """Frequencies in GHz, S (21_12 records) and [Reference] of a version 2.0 file."""
    with open(path) as text:
        lines = [line.split("!")[0].strip() for line in text]
    lines = [line for line in lines if line]
    if lines[0] != "[Version] 2.0":
        failures.append(f"{path}: not a version 2.0 file")
    reference = [float(v) for v in lines[lines.index("[Reference]") + 1].split()]
    records = lines[lines.index("[Network Data]") + 1:lines.index("[End]")]
    values = numpy.array([[float(v) for v in r.split()] for r in records])
    s = numpy.empty((len(values), 2, 2), dtype=complex)
    for n, (i, j) in enumerate([(0, 0), (1, 0), (0, 1), (1, 1)]):
        s[:, i, j] = values[:, 1 + 2 * n] + 1j * values[:, 2 + 2 * n]
    return values[:, 0], s, reference


def close(name, what, got, want, relative=False):
    scale = numpy_module.abs(want) if relative else 1
    worst = numpy_module.max(numpy_module.abs(got - want) / scale)
    if not worst <= TOLERANCE:
        failures.append(f"{name}: {what} off by {worst:.3g}")
    return worst


def check(skrf, numpy, program, files, case):
    name, transistors, frequency, board, source, load = case
    with tempfile.TemporaryDirectory() as scratch:
        command = [program]
        for t in transistors:
            command += ["--stage", os.path.join(files, t)]
        command += ["--frequency", frequency, "--substrate", board, "--source", str(source),
                    "--load", str(load), "--json", "--touchstone", scratch]
        run = subprocess.run(command, capture_output=True, check=True)
        answer = json.loads(run.stdout)
        amplifier = answer["amplifier"]
        if amplifier is None:
            failures.append(f"{name}: no amplifier ({answer['amplifier_reason']})")
            return
        f_ghz = numpy.array(amplifier["frequencies_ghz"])
        f_hz = f_ghz * 1e9
        grid = skrf.Frequency.from_f(f_ghz, unit="ghz")

        def file_network(word, flipped):
            path = os.path.join(scratch, f"stage-{word}.s2p")
            s = at_frequencies(numpy, skrf.Network(path), f_hz, word)
            network = skrf.Network(frequency=grid, s=s, z0=50)
            return network.flipped() if flipped else network

        read = [skrf.Network(os.path.join(files, t)) for t in transistors]
        parts = [skrf.Network(frequency=grid, s=interpolated(numpy, t, f_hz), z0=50) for t in read]
        whole = file_network("input", False) ** parts[0]
        if len(parts) == 2:
            whole = whole ** file_network("interstage", True) ** parts[1]
        whole = whole ** file_network("output", True)
        s = renormalised(numpy, whole.s, [50, 50], [source, load])

        gain = 10 ** (numpy.array(amplifier["transducer_gain_db"]) / 20)
        close(name, "gain |S21|", gain, abs(s[:, 1, 0]), relative=True)
        for key, (i, j) in (("input_return_loss_db", (0, 0)), ("output_return_loss_db", (1, 1))):
            # null is an infinite return loss: a perfect match.
            rl = numpy.array([numpy.inf if v is None else v for v in amplifier[key]])
            close(name, key, 10 ** (-rl / 20), abs(s[:, i, j]))

        for k, t in enumerate(read):
            ports = [source if k == 0 else 50, load if k == len(read) - 1 else 50]
            ks, mus, deltas = stability(numpy, renormalised(numpy, interpolated(numpy, t, f_hz),
                                                            [50, 50], ports))
            close(name, f"transistor {k + 1}'s K", numpy.array(amplifier["rollett_k"][k]), ks,
                  relative=True)
            close(name, f"transistor {k + 1}'s mu", numpy.array(amplifier["mu"][k]), mus,
                  relative=True)
            unstable = [f for f, kk, d in zip(f_ghz, ks, deltas) if not (kk > 1 and d < 1)]
            if unstable != amplifier["potentially_unstable_ghz"][k]:
                failures.append(f"{name}: transistor {k + 1} potentially unstable at "
                                f"{amplifier['potentially_unstable_ghz'][k]}, here {unstable}")

        # The whole amplifier's file, at the transistors' frequencies.
        marked = numpy.array(amplifier["file_frequencies"])
        path = os.path.join(scratch, "stage-amplifier.s2p")
        if source == load:
            written = skrf.Network(path)
            file_ghz, file_s = written.f / 1e9, written.s
            if numpy.any(written.z0 != source):
                failures.append(f"{name}: stage-amplifier.s2p not against {source} ohm")
        else:
            file_ghz, file_s, reference = read_version_2(numpy, path)
            if reference != [source, load]:
                failures.append(f"{name}: [Reference] {reference}")
        if list(file_ghz) != list(f_ghz[marked]):
            failures.append(f"{name}: stage-amplifier.s2p at {list(file_ghz)[:4]}...")
        else:
            close(name, "stage-amplifier.s2p", file_s, s[marked])
        print(f"{name}: {len(f_ghz)} frequencies, {int(marked.sum())} of the files; "
              f"input band {amplifier['input_vswr_1_5_band']}")
        return amplifier


def main():
    global numpy_module
    program, files = sys.argv[1:3]
    modules = numpy_and_skrf()
    if modules is None:
        return SKIPPED
    numpy, skrf = modules
    numpy_module = numpy
    amplifiers = {case[0]: check(skrf, numpy, program, files, case) for case in CASES}
    bjt = amplifiers.get("bjt")
    if bjt and not bjt["potentially_unstable_ghz"][0]:
        failures.append("bjt: no frequency named potentially unstable")
    for failure in failures:
        print(f"FAIL: {failure}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
