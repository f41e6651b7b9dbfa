"""Debian's scikit-rf for the tests that compare with it, imported quietly.

It says on standard output that it found no matplotlib; the tests' own
output stays clean. None, with the reason printed, when it cannot be
imported: the caller then ends with the skip status.
"""
import importlib
import io
import sys

SKIPPED = 77


def import_quietly(*names):
    """The modules named, in order, or None when one cannot be imported."""
    sys.stdout, printed = io.StringIO(), sys.stdout
    try:
        modules = [importlib.import_module(name) for name in names]
    except ImportError as error:
        sys.stdout = printed
        print(f"SKIPPED: scikit-rf cannot be imported ({error}); "
              "install Debian's python3-scikit-rf")
        return None
    finally:
        sys.stdout = printed
    print(f"scikit-rf {sys.modules['skrf'].__version__}")
    return modules


def numpy_and_skrf():
    """numpy and skrf, or None, as import_quietly gives them.

    Debian's scikit-rf 0.15.4 turns impedances through numpy.complex (in its
    renormalisation too), an alias newer numpy no longer has: it is put back.
    """
    modules = import_quietly("numpy", "skrf")
    if modules is None:
        return None
    numpy = modules[0]
    if "complex" not in vars(numpy):
        numpy.complex = complex
    return modules
