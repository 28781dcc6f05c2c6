"""Layouts drawn from a structure alone: each course entry's molecule drawn afresh, and
molecules beyond the course given as structure files, are the molecules RDKit reads from
their SMILES, pass the content tool's checks of a course entry (every bond between two
atoms, every valence, the answer box) and give structure files RDKit reads back.

Usage: test_drawn_layouts.py CONTENT-TOOL DATA-FOLDER
"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

from rdkit import Chem, RDLogger

from layout_chemistry import LayoutError, check_layout, check_structure_file, course_layouts

RDLogger.DisableLog("rdApp.*")

TOOL = DATA = None

# Molecules the course lacks, by the name a drawing is titled with and its SMILES: every
# ring size, rings with two groups, two rings, crowded branches and long chains.
BEYOND_THE_COURSE = [
    ("cyclopropane", "C1CC1"),
    ("methylcyclopropane", "CC1CC1"),
    ("cyclopentene", "C1=CCCC1"),
    ("cycloheptane", "C1CCCCCC1"),
    ("cyclooctane", "C1CCCCCCC1"),
    ("cycloocta-1,3-diene", "C1=CC=CCCCC1"),
    ("1,2-dimethylcyclohexane", "CC1CCCCC1C"),
    ("1,3-dichlorobenzene", "Clc1cccc(Cl)c1"),
    ("4-methylphenol", "Cc1ccc(O)cc1"),
    ("benzoic acid", "OC(=O)c1ccccc1"),
    ("phenylmethanol", "OCc1ccccc1"),
    ("ethenylbenzene", "C=Cc1ccccc1"),
    ("phenylbenzene", "c1ccccc1-c1ccccc1"),
    ("cyclohexylbenzene", "C1CCCCC1c1ccccc1"),
    ("cyclohexanone", "O=C1CCCCC1"),
    ("3,3-diethylpentane", "CCC(CC)(CC)CC"),
    ("2,2,3,3-tetramethylpentane", "CCC(C)(C)C(C)(C)C"),
    ("2,2,4,4-tetramethylpentane", "CC(C)(C)CC(C)(C)C"),
    ("hexa-1,3,5-triene", "C=CC=CC=C"),
    ("hex-3-yne", "CCC#CCC"),
    ("2-aminobutanoic acid", "CCC(N)C(=O)O"),
    ("propyl butanoate", "CCCC(=O)OCCC"),
    ("N,N-dimethylethanamide", "CC(=O)N(C)C"),
    ("butanedioic acid", "OC(=O)CCC(=O)O"),
    ("hexane-1,6-diol", "OCCCCCCO"),
    ("pentadecane", "CCCCCCCCCCCCCCC"),
]


def redraw(path):
    run = subprocess.run([TOOL, "redraw", path], capture_output=True, text=True)
    if run.returncode != 0:
        raise LayoutError(run.stderr.strip() or f"{path}: redraw failed")
    return run.stdout


class DrawnLayouts(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp()

    def tearDown(self):
        shutil.rmtree(self.folder)

    def check_drawn(self, layout_text, file_name):
        """Writes a drawn layout, checks its chemistry by RDKit, has the content tool
        write its picture and structure file, and checks that file by RDKit."""
        layout = os.path.join(self.folder, file_name)
        with open(layout, "w", encoding="utf-8") as file:
            file.write(layout_text)
        check_layout(TOOL, layout)
        pictures = os.path.join(self.folder, "pictures")
        run = subprocess.run([TOOL, "picture", layout, "-o", pictures],
                             capture_output=True, text=True)
        self.assertEqual(run.returncode, 0, run.stderr)
        keys = dict(line.split(": ", 1) for line in layout_text.split("grid:")[0].splitlines())
        picture = keys.get("picture") or keys["name"] + ".jpg"
        check_structure_file(layout, os.path.join(pictures, picture[:-len(".jpg")] + ".mol"))

    def test_every_course_entry_drawn_afresh(self):
        for course in ("beginner", "advanced"):
            for path in course_layouts(TOOL, os.path.join(DATA, course, "course.txt")):
                with self.subTest(layout=os.path.basename(path)):
                    try:
                        self.check_drawn(redraw(path), os.path.basename(path))
                    except LayoutError as error:
                        self.fail(str(error))

    def test_molecules_beyond_the_course(self):
        for name, smiles in BEYOND_THE_COURSE:
            with self.subTest(molecule=name):
                molecule = Chem.AddHs(Chem.MolFromSmiles(smiles))
                Chem.Kekulize(molecule, clearAromaticFlags=True)
                molecule.SetProp("_Name", name)
                structure = os.path.join(self.folder, name + ".mol")
                with open(structure, "w") as file:
                    file.write(Chem.MolToMolBlock(molecule, kekulize=True))
                name_line, rest = redraw(structure).split("\n", 1)
                self.assertEqual(name_line, f"name: {name}")
                try:
                    self.check_drawn(f"{name_line}\nsmiles: {smiles}\n{rest}", name + ".txt")
                except LayoutError as error:
                    self.fail(str(error))

    def test_two_runs_give_the_same_bytes(self):
        layouts = [path for course in ("beginner", "advanced")
                   for path in course_layouts(TOOL, os.path.join(DATA, course, "course.txt"))]
        runs = [subprocess.run([TOOL, "redraw", *layouts], capture_output=True, check=True).stdout
                for _ in range(2)]
        self.assertEqual(runs[0], runs[1])


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    TOOL, DATA = sys.argv[1:3]
    unittest.main(argv=sys.argv[:1], verbosity=2)
