#!/usr/bin/python3
"""The progress export read back by Python's csv module, with no display.

    test_csv_roundtrip.py RECORD_WRITER TESSARAN

Two checks are recorded, one of a name holding a comma, a quote, a line break and a leading
"=", then "tessaran --export-progress FILE" writes the CSV without a display; Python's csv
module must read back every field, the formula name with the apostrophe put before it.
"""

import csv
import os
import subprocess
import sys
import tempfile

FORMULA_NAME = '=1,2-"di"\nchloroethane'
PLAIN_NAME = "2,2-dimethylpropane"
FOLDER = "/home/teacher/course, with a comma"


def main():
    writer, program = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as home:
        env = dict(os.environ, XDG_DATA_HOME=home)
        env.pop("DISPLAY", None)
        env.pop("WAYLAND_DISPLAY", None)
        env.pop("QT_QPA_PLATFORM", None)
        record = os.path.join(home, "tessaran", "progress.sqlite")
        for name, verdict, seconds, shown, course in (
            (FORMULA_NAME, "wrong_atoms", "4", "1", "advanced"),
            (PLAIN_NAME, "correct", "12.25", "0", "names"),
        ):
            subprocess.run(
                [writer, "row", record, name, verdict, seconds, shown, course, FOLDER],
                check=True,
            )
        out = os.path.join(home, "progress.csv")
        done = subprocess.run([program, "--export-progress", out], env=env,
                              capture_output=True, text=True, timeout=60)
        if done.returncode != 0:
            sys.exit(f"FAIL: the export ended with {done.returncode}: {done.stderr}")

        with open(out, "rb") as raw:
            data = raw.read()
        if not data.startswith(b"time,course,entry,folder,verdict,seconds,answer_shown\r\n"):
            sys.exit(f"FAIL: the header row is {data[:80]!r}")
        with open(out, newline="", encoding="utf-8") as text:
            rows = list(csv.reader(text, strict=True))

    expected = [
        ["advanced", "'" + FORMULA_NAME, FOLDER, "wrong_atoms", "4", "yes"],
        ["names", PLAIN_NAME, FOLDER, "correct", "12.25", "no"],
    ]
    if rows[0] != ["time", "course", "entry", "folder", "verdict", "seconds", "answer_shown"]:
        sys.exit(f"FAIL: header {rows[0]}")
    if len(rows) != 3:
        sys.exit(f"FAIL: {len(rows) - 1} rows read back, not 2: {rows}")
    for row, want in zip(rows[1:], expected):
        if row[1:] != want:
            sys.exit(f"FAIL: read back {row[1:]}, not {want}")
        if not (row[0].endswith("Z") and "T" in row[0]):
            sys.exit(f"FAIL: the time {row[0]!r} is not ISO 8601 in UTC")
    print("PASS: both rows read back field for field, the formula name behind an apostrophe")


if __name__ == "__main__":
    main()
