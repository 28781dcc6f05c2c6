"""The content tool as a teacher uses it: "picture" renders the answer files of the sound
layouts and names every fault of the others by file, row and column; "course" turns a
folder of layouts and its course.txt into a folder the program can read.

Usage: test_teacher_folder.py CONTENT-TOOL DATA-FOLDER FIXTURES-FOLDER
"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

from layout_chemistry import LayoutError, check_structure_file

TOOL = DATA = FIXTURES = None

ITEM_BITMAPS = 22


def run_tool(*arguments):
    return subprocess.run([TOOL, *arguments], capture_output=True, text=True)


class TeacherFolder(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp()

    def tearDown(self):
        shutil.rmtree(self.folder)

    def add(self, source, name=None):
        """Copies a layout into the teacher's folder; gives its path there."""
        path = os.path.join(self.folder, name or os.path.basename(source))
        shutil.copy(source, path)
        return path

    def files(self, folder=None):
        return sorted(os.listdir(folder or self.folder))

    def read(self, name):
        with open(os.path.join(self.folder, name), "rb") as file:
            return file.read()

    def assert_structure(self, layout, molfile):
        try:
            check_structure_file(layout, molfile)
        except LayoutError as error:
            self.fail(str(error))

    def test_picture_writes_the_sound_layout_and_names_the_fault(self):
        good = self.add(os.path.join(DATA, "advanced", "ethanol.txt"), "good.txt")
        bad = self.add(os.path.join(FIXTURES, "dangling-bond.txt"), "bad.txt")
        out = os.path.join(self.folder, "out")
        run = run_tool("picture", bad, good, "-o", out)
        self.assertEqual(run.returncode, 1)
        self.assertEqual(self.files(out), ["ethanol.jpg", "ethanol.mol"])
        self.assert_structure(good, os.path.join(out, "ethanol.mol"))
        self.assertIn(f"methanol ({bad}), row 3, column 6 (line 7): the single bond", run.stderr)
        self.assertNotIn("good.txt", run.stderr)

    def test_picture_names_a_beginner_entry_by_its_picture(self):
        layout = self.add(os.path.join(DATA, "beginner", "decane.txt"))
        run = run_tool("picture", "-o", self.folder, layout)
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertIn("decane.mol", self.files())
        self.assert_structure(layout, os.path.join(self.folder, "decane.mol"))

    def test_course_fills_the_folder_the_program_reads(self):
        for layout in ("beginner/ethane.txt", "advanced/methanol.txt", "advanced/ethanol.txt"):
            self.add(os.path.join(DATA, layout))
        with open(os.path.join(self.folder, "course.txt"), "w") as course:
            course.write("# my class\nethanol.txt\n\nethane.txt\nmethanol.txt\n")
        # A bitmap of the teacher's own stays.
        with open(os.path.join(self.folder, "carbon.bmp"), "wb") as own:
            own.write(b"mine")

        run = run_tool("course", self.folder)
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertEqual(self.read("alkanelist.txt"), b"ethane\r\n")
        self.assertEqual(self.read("AlkanePic.txt"), b"ethane.jpg\r\n")
        self.assertEqual(self.read("organicnames2.txt"), b"ethanol\r\nmethanol\r\n")
        self.assertEqual(self.read("carbon.bmp"), b"mine")
        files = self.files()
        self.assertEqual(len([name for name in files if name.endswith(".bmp")]), ITEM_BITMAPS)
        for molecule in ("ethane", "ethanol", "methanol"):
            self.assertIn(molecule + ".jpg", files)
            self.assertIn(molecule + ".mol", files)
        self.assert_structure(os.path.join(self.folder, "methanol.txt"),
                              os.path.join(self.folder, "methanol.mol"))

    def test_course_with_a_fault_writes_nothing(self):
        self.add(os.path.join(DATA, "advanced", "ethanol.txt"))
        self.add(os.path.join(FIXTURES, "dangling-bond.txt"))
        with open(os.path.join(self.folder, "course.txt"), "w") as course:
            course.write("ethanol.txt\ndangling-bond.txt\n")
        before = self.files()
        run = run_tool("course", self.folder)
        self.assertEqual(run.returncode, 1)
        self.assertIn("dangling-bond.txt), row 3, column 6", run.stderr)
        self.assertEqual(self.files(), before)

    def test_course_without_course_file_names_it(self):
        run = run_tool("course", self.folder)
        self.assertEqual(run.returncode, 1)
        self.assertIn(os.path.join(self.folder, "course.txt"), run.stderr)


class CommandLine(unittest.TestCase):
    def test_help_and_version(self):
        for option in ("--help", "-h"):
            run = run_tool(option)
            self.assertEqual(run.returncode, 0)
            self.assertIn("tessaran-content picture LAYOUT... -o FOLDER", run.stdout)
            self.assertIn("tessaran-content course FOLDER", run.stdout)
            self.assertIn("tessaran-content name FILE...", run.stdout)
            self.assertIn("tessaran-content structure NAME... [-o FOLDER]", run.stdout)
        run = run_tool("--version")
        self.assertEqual(run.returncode, 0)
        self.assertRegex(run.stdout, r"^tessaran-content \d+\.\d+\.\d+\n$")

    def test_wrong_command_lines_are_refused(self):
        cases = [
            ((), "no command given"),
            (("paint", "x.txt"), 'unknown command "paint"'),
            (("picture", "x.txt"), "picture needs -o FOLDER"),
            (("picture", "-o"), "-o needs a folder"),
            (("picture", "-o", "out"), "picture needs at least one layout file"),
            (("picture", "x.txt", "-q", "-o", "out"), "unknown option -q"),
            (("course",), "wrong number of arguments for course"),
            (("name",), "name needs at least one layout or structure file"),
            (("name", "-q", "x.mol"), "unknown option -q"),
            (("structure",), "structure needs at least one name"),
            (("structure", "-o", "out"), "structure needs at least one name"),
            (("structure", "ethanol", "-o"), "-o needs a folder"),
            (("structure", "ethanol", "--bogus"), "unknown option --bogus"),
        ]
        for arguments, why in cases:
            with self.subTest(arguments=arguments):
                run = run_tool(*arguments)
                self.assertEqual(run.returncode, 2)
                self.assertIn(why, run.stderr)
                self.assertIn("--help", run.stderr)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    TOOL, DATA, FIXTURES = sys.argv[1:4]
    unittest.main(argv=sys.argv[:1], verbosity=2)
