"""The Touchstone files of the designed networks against scikit-rf
(Debian's python3-scikit-rf):

- skrf.Network reads every file that msmatch --json --touchstone and
  msmatch --stage --touchstone write: 201 points from 0.5 to 1.5 times the
  design frequency, RI against 50 ohm, a reciprocal lossless two-port;
- with port 2 terminated in Zb, scikit-rf's cascade gives at the design
  frequency the input impedance that --json gives for the board design, to
  a relative 1e-6 (the files hold every double exactly; the margin covers
  the termination's arithmetic in a different order);
- the textbook FET's input and output networks, single-stub networks as no
  single section exists, match conj(Za) to at least 40 dB return loss.

Usage: skrf_networks_test.py PROGRAM REQUESTS TOUCHSTONE_FILES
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

RELATIVE = 1e-6
MINIMUM_RETURN_LOSS_DB = 40
failures = []


def input_impedance(skrf, numpy, network, zb, index):
    """Zin at port 1 at the point, port 2 terminated in Zb, by scikit-rf."""
    gamma = (zb - 50) / (zb + 50)
    load = skrf.Network(frequency=network.frequency,
                        s=numpy.full((len(network.f), 1, 1), gamma), z0=50)
    return (network ** load).z[index, 0, 0]


def frequency_texts(path):
    """The frequency of every record of a version 1 file, as written."""
    with open(path) as text:
        return [line.split()[0] for line in text
                if line.strip() and line[0] not in "!#"]


def read_file(skrf, numpy, path, design_ghz, stage=False):
    """A stage's network files hold the stage's frequencies beside the sweep."""
    network = skrf.Network(path)
    name = os.path.basename(path)
    if len(network.f) != 201 and not (stage and len(network.f) > 201):
        failures.append(f"{name}: {len(network.f)} points")
    # The shortest decimal of each frequency: 1.212, never 1.2120000476837158.
    long_texts = [t for t in frequency_texts(path) if len(t.replace(".", "").lstrip("0")) > 12]
    if long_texts:
        failures.append(f"{name}: frequencies written long, {long_texts[:3]}")
    ends = (network.f[0] / 1e9, network.f[-1] / 1e9)
    for got, want in zip(ends, (0.5 * design_ghz, 1.5 * design_ghz)):
        if abs(got - want) > 1e-12 * want:
            failures.append(f"{name}: sweep ends {ends}, design frequency {design_ghz}")
    if numpy.any(network.z0 != 50):
        failures.append(f"{name}: reference not 50 ohm")
    s = network.s
    if numpy.max(numpy.abs(s[:, 0, 1] - s[:, 1, 0])) > 1e-12:
        failures.append(f"{name}: not reciprocal")
    power = numpy.abs(s[:, 0, 0]) ** 2 + numpy.abs(s[:, 1, 0]) ** 2
    if numpy.max(numpy.abs(power - 1)) > 1e-12:
        failures.append(f"{name}: not lossless")
    if not any(line.startswith(" msmatch ") or line.startswith("msmatch ")
               for line in network.comments.splitlines()):
        failures.append(f"{name}: no comment naming the program: {network.comments!r}")
    return network


def design_index(network, design_ghz):
    return int(abs(network.f - design_ghz * 1e9).argmin())


def check_board_design(skrf, numpy, path, answer, stage=False):
    request = answer["request"]
    design_ghz = request["frequency_ghz"]
    network = read_file(skrf, numpy, path, design_ghz, stage)
    zb = complex(*request["zb_ohms"])
    index = design_index(network, design_ghz)
    got = input_impedance(skrf, numpy, network, zb, index)
    want = complex(*answer["board"]["check"]["input_impedance_ohms"])
    if abs(got - want) > RELATIVE * abs(want):
        failures.append(f"{os.path.basename(path)}: Zin {got}, --json {want}")
    return abs(got - want) / abs(want)


def return_loss(skrf, numpy, path, answer, stage=False):
    request = answer["request"]
    design_ghz = request["frequency_ghz"]
    network = read_file(skrf, numpy, path, design_ghz, stage)
    za, zb = complex(*request["za_ohms"]), complex(*request["zb_ohms"])
    zin = input_impedance(skrf, numpy, network, zb, design_index(network, design_ghz))
    reflection = abs(zin - za.conjugate()) / abs(zin + za)
    return -20 * numpy.log10(reflection)


def main():
    program, requests, files = sys.argv[1:4]
    modules = numpy_and_skrf()
    if modules is None:
        return SKIPPED
    numpy, skrf = modules
    with tempfile.TemporaryDirectory() as scratch:
        lines = os.path.join(scratch, "lines")
        os.mkdir(lines)
        with open(requests, "rb") as given:
            # And two at a frequency that is no float: 2.4 is 2.4000000953674316 as one.
            typed = given.read() + b"1,50,0,20,-10,2.4,4.4,0.062,0.0014\n2,50,0,30,40,2.4,4.4,0.062,0.0014\n"
            run = subprocess.run([program, "--json", "--touchstone", lines], input=typed,
                                 capture_output=True, check=True)
        answers = [json.loads(line) for line in run.stdout.decode().splitlines()]
        checked, stubs, worst = 0, 0, 0.0
        for answer in answers:
            path = os.path.join(lines, f"line-{answer['line']}.s2p")
            if answer["outcome"] == "design" and answer["board"] is not None:
                worst = max(worst, check_board_design(skrf, numpy, path, answer))
                checked += 1
            elif answer["outcome"] == "design" and os.path.exists(path):
                failures.append(f"line {answer['line']}: a file without a board design")
            elif answer["outcome"] == "no_match" and os.path.exists(path):
                loss = return_loss(skrf, numpy, path, answer)
                stubs += 1
                if not loss >= MINIMUM_RETURN_LOSS_DB:
                    failures.append(f"line {answer['line']}, single stub: {loss} dB return loss")
        if checked < 3:
            failures.append(f"only {checked} designed lines among the requests")
        print(f"{checked} line files against --json, largest relative deviation {worst:.3g}; "
              f"{stubs} single-stub line files")

        stage = os.path.join(scratch, "stage")
        os.mkdir(stage)
        run = subprocess.run([program, "--stage", os.path.join(files, "fet_ma.s2p"),
                              "--stage", os.path.join(files, "fet_db.s2p"),
                              "--frequency", "4", "--substrate", "2.55,0.031,0.0014", "--json",
                              "--touchstone", stage], capture_output=True, check=True)
        networks = json.loads(run.stdout)["networks"]
        for network in networks:
            path = os.path.join(stage, f"stage-{network['network']}.s2p")
            answer = network["answer"]
            if answer["outcome"] == "design":
                check_board_design(skrf, numpy, path, answer, stage=True)
            else:
                # No single section: the single-stub network's file.
                loss = return_loss(skrf, numpy, path, answer, stage=True)
                print(f"{network['network']} network, single stub: {loss:.1f} dB return loss")
                if not loss >= MINIMUM_RETURN_LOSS_DB:
                    failures.append(f"{network['network']} network: {loss} dB return loss")
        if [n["answer"]["outcome"] for n in networks] != ["no_match", "no_match", "design"]:
            failures.append(f"the FET's networks: {[n['answer']['outcome'] for n in networks]}")

    for failure in failures:
        print(f"FAIL: {failure}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
