"""Every answer layout of both courses draws the molecule its SMILES names, the structure
file the build wrote beside its picture holds that molecule at the layout's cells, and the
checks reject, naming the molecule and the cell, the faults a layout or a structure file
can have.

Usage: test_layout_chemistry.py CONTENT-TOOL DATA-FOLDER FIXTURES-FOLDER PROGRAM-FOLDER
"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

from rdkit import Chem

from layout_chemistry import (LayoutError, canonical, check_layout, check_structure_file,
                              course_layouts, read_drawing, structure_file_of)
from name_referee import opsin_read

TOOL = DATA = FIXTURES = PROGRAM = None


def every_course_layout():
    for course in ("beginner", "advanced"):
        yield from course_layouts(TOOL, os.path.join(DATA, course, "course.txt"))


class CourseLayouts(unittest.TestCase):
    def check_course(self, course):
        layouts = course_layouts(TOOL, os.path.join(DATA, course, "course.txt"))
        self.assertTrue(layouts)
        for layout in layouts:
            with self.subTest(layout=os.path.basename(layout)):
                try:
                    check_layout(TOOL, layout)
                except LayoutError as error:
                    self.fail(str(error))

    def test_beginner_course(self):
        self.check_course("beginner")

    def test_advanced_course(self):
        self.check_course("advanced")

    def test_every_structure_file_reads_back_as_its_molecule(self):
        for layout in every_course_layout():
            with self.subTest(layout=os.path.basename(layout)):
                try:
                    check_structure_file(layout, structure_file_of(layout, PROGRAM))
                except LayoutError as error:
                    self.fail(str(error))


class CourseNames(unittest.TestCase):
    def test_opsin_reads_every_course_name_as_its_drawing(self):
        # The names the student is shown, read by the open name parser (one Java machine
        # for them all), are the molecules drawn.
        drawings = [read_drawing(TOOL, layout) for layout in every_course_layout()]
        names = [drawing.GetProp("name") for drawing in drawings]
        self.assertGreaterEqual(len(names), 100)
        for name, drawing, read in zip(names, drawings, opsin_read(names)):
            with self.subTest(name=name):
                self.assertEqual(read, canonical(Chem.RemoveHs(drawing)))


class FaultyLayouts(unittest.TestCase):
    # Fixture, then what the message must say: the molecule, the cell and the fault.
    CASES = [
        ("five-bonded-carbon.txt", "ethane", "row 3, column 5 (line 7)",
         "carbon has 5 bonds; carbon makes 4"),
        ("dangling-bond.txt", "methanol", "row 3, column 6 (line 7)",
         "the single bond, horizontal points at nothing to its right"),
        ("wrong-smiles.txt", "propan-2-ol", "row 3, column 9 (line 7, O)",
         "the drawing is not the molecule of the SMILES CC(O)C"),
    ]

    def test_each_fault_is_named(self):
        for fixture, molecule, cell, fault in self.CASES:
            with self.subTest(fixture=fixture):
                path = os.path.join(FIXTURES, fixture)
                with self.assertRaises(LayoutError) as raised:
                    check_layout(TOOL, path)
                message = str(raised.exception)
                self.assertIn(f"{molecule} ({path})", message)
                self.assertIn(cell, message)
                self.assertIn(fault, message)


def moved_first_atom(text):
    """A molfile with its first atom one column to the right."""
    lines = text.split("\n")
    x = float(lines[4][:10])
    lines[4] = f"{x + 1:10.4f}" + lines[4][10:]
    return "\n".join(lines)


def other_kekule_structure(text):
    """A molfile with every single bond between carbons made double and every double one
    single: benzene's other Kekule structure, the same molecule with its bonds moved."""
    lines = text.split("\n")
    atoms, bonds = int(lines[3][:3]), int(lines[3][3:6])
    symbols = [line[31:34].strip() for line in lines[4:4 + atoms]]
    for number in range(4 + atoms, 4 + atoms + bonds):
        line = lines[number]
        first, second, order = int(line[:3]), int(line[3:6]), int(line[6:9])
        if symbols[first - 1] == symbols[second - 1] == "C":
            lines[number] = line[:6] + f"{3 - order:3d}" + line[9:]
    return "\n".join(lines)


class FaultyStructureFiles(unittest.TestCase):
    """The read-back check fails a structure file that is not the layout's molecule or
    does not redraw it."""

    # Layout, what is done to its structure file, and what the message must say.
    CASES = [
        ("ethanol", "another molecule", lambda text: text.replace(" O ", " S "),
         "holds C2H6S [H]SC([H])([H])C([H])([H])[H], the SMILES CCO is C2H6O"),
        ("ethanol", "another title", lambda text: text.replace("ethanol", "ethanal", 1),
         "titled 'ethanal', not 'ethanol'"),
        ("ethanol", "an atom off its cell", moved_first_atom,
         "atom 1, H, stands at row 1, column 4, where the layout has no atom"),
        ("benzene", "the double bonds moved", other_kekule_structure,
         "is not a bond the layout draws"),
    ]

    def setUp(self):
        self.folder = tempfile.mkdtemp()

    def tearDown(self):
        shutil.rmtree(self.folder)

    def written(self, molecule):
        layout = os.path.join(DATA, "advanced", molecule + ".txt")
        run = subprocess.run([TOOL, "picture", layout, "-o", self.folder],
                             capture_output=True, text=True)
        self.assertEqual(run.returncode, 0, run.stderr)
        return layout, os.path.join(self.folder, molecule + ".mol")

    def test_each_fault_is_named(self):
        for molecule, what, damage, fault in self.CASES:
            with self.subTest(what):
                layout, molfile = self.written(molecule)
                check_structure_file(layout, molfile)
                with open(molfile) as file:
                    text = file.read()
                with open(molfile, "w") as file:
                    file.write(damage(text))
                with self.assertRaises(LayoutError) as raised:
                    check_structure_file(layout, molfile)
                self.assertIn(molfile, str(raised.exception))
                self.assertIn(fault, str(raised.exception))


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    TOOL, DATA, FIXTURES, PROGRAM = sys.argv[1:5]
    unittest.main(argv=sys.argv[:1], verbosity=2)
