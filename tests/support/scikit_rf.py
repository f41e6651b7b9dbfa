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
