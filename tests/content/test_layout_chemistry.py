"""Every answer layout of both courses draws the molecule its SMILES names, and the
check rejects, naming the molecule and the cell, the faults a layout can have.

Usage: test_layout_chemistry.py CONTENT-TOOL DATA-FOLDER FIXTURES-FOLDER
"""

import os
import sys
import unittest

from layout_chemistry import LayoutError, check_layout, course_layouts

TOOL = DATA = FIXTURES = None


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


class FaultyLayouts(unittest.TestCase):
    # Fixture, then what the message must say: the molecule, the cell and the fault.
    CASES = [
        ("five-bonded-carbon.txt", "ethane", "row 3, column 5 (line 7)",
         "carbon has 5 bonds; carbon takes 4"),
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


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    TOOL, DATA, FIXTURES = sys.argv[1:4]
    unittest.main(argv=sys.argv[:1], verbosity=2)
