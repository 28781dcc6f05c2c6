"""Writes an answer structure file for every entry of both courses, made by RDKit from the
entry's SMILES alone, so that the program's check of each drawing is held against a
source independent of the drawing. Hydrogens are left implicit and aromatic rings are
written with aromatic bonds, as chemistry editors save them.

    /usr/bin/python3 tests/content/write_answer_structures.py TOOL DATA-DIR OUT-DIR
"""

import os
import subprocess
import sys

from rdkit import Chem, RDLogger

RDLogger.DisableLog("rdApp.*")


def header(layout):
    """The key: value lines before "grid:"."""
    keys = {}
    with open(layout, encoding="utf-8") as text:
        for line in text:
            line = line.strip()
            if line.lower().startswith("grid:"):
                break
            if line and not line.startswith("#") and ":" in line:
                key, value = line.split(":", 1)
                keys[key.strip().lower()] = value.strip()
    return keys


def structure_file(picture):
    """The picture's name with ".mol" in place of its extension."""
    base, _ = os.path.splitext(picture)
    return base + ".mol"


def main(arguments):
    if len(arguments) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    tool, data, out = arguments
    os.makedirs(out, exist_ok=True)
    for course in ("beginner", "advanced"):
        run = subprocess.run([tool, "layouts", os.path.join(data, course, "course.txt")],
                             capture_output=True, text=True, check=True)
        for layout in run.stdout.splitlines():
            keys = header(layout)
            molecule = Chem.MolFromSmiles(keys["smiles"])
            if molecule is None:
                print(f"{layout}: RDKit cannot read the SMILES", file=sys.stderr)
                return 1
            molecule.SetProp("_Name", keys["name"])
            picture = keys.get("picture") or keys["name"] + ".jpg"
            with open(os.path.join(out, structure_file(picture)), "w", encoding="utf-8") as f:
                f.write(Chem.MolToMolBlock(molecule, kekulize=False))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
