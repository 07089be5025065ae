#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Checks the library's IPC variations against an exact computation of its own.

Usage: check_variations.py DRIVER DATA_DIR PAIRS

Reads data/ipc's CSV files with fractions.Fraction, links base 2025 to base
1992 by the coefficient of each calendar month, and for every pair of months
in PAIRS computes both indices and (B / A - 1) x 100 rounded to one decimal,
halves away from zero. The driver is given the same pairs; every line must
agree. Exits 1 naming each pair that does not.
"""
import csv
import subprocess
import sys
from fractions import Fraction
from pathlib import Path


def rows(path):
    with open(path, newline="", encoding="utf-8") as f:
        reader = csv.reader(f)
        next(reader)
        return [(key, Fraction(value)) for key, value in reader if key]


def series(data):
    index = dict(rows(data / "indice_base1992_1954-2001.csv"))
    coefficients = {int(m): c for m, c in rows(data / "coeficientes_enlace_base2025.csv")}
    for month, figure in rows(data / "indice_base2025_2002-2026.csv"):
        index[month] = figure * coefficients[int(month[5:])]
    return index


def tenths(a, b):
    exact = (b / a - 1) * 1000
    magnitude = abs(exact)
    rounded = int(magnitude) + (1 if magnitude - int(magnitude) >= Fraction(1, 2) else 0)
    return -rounded if exact < 0 else rounded


def text(value):
    # Exact decimal text without trailing zeros: every index has at most
    # twelve decimals.
    scaled = value * 10**12
    assert scaled.denominator == 1
    whole, decimals = divmod(scaled.numerator, 10**12)
    decimals = f"{decimals:012d}".rstrip("0")
    return f"{whole}.{decimals}" if decimals else f"{whole}"


def main():
    driver, data, pairs_file = sys.argv[1], Path(sys.argv[2]), sys.argv[3]
    index = series(data)
    pairs = [line.split() for line in open(pairs_file, encoding="utf-8") if line.strip() and not line.startswith("#")]
    months = sorted(index)
    # The first and the last months of the data, whatever they are.
    pairs += [[months[0], months[-1]], [months[-1], months[0]]]
    answer = subprocess.run(
        [driver], input="".join(f"{a} {b}\n" for a, b in pairs), capture_output=True, text=True, check=True
    ).stdout.splitlines()
    failures = 0
    if len(answer) != len(pairs):
        print(f"the driver answered {len(answer)} lines for {len(pairs)} pairs")
        return 1
    for (a, b), got in zip(pairs, answer):
        expected = f"{a} {b} {text(index[a])} {text(index[b])} {tenths(index[a], index[b])}"
        if got != expected:
            failures += 1
            print(f"{a} -> {b}: expected «{expected}», the library says «{got}»")
        else:
            print(f"ok {got}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
