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


def measured_run(*arguments):
    """Runs the tool under GNU time, whose own memory is small (a child's peak counts that of
    the process it was forked from); gives its status, its standard error, and the seconds
    and peak kilobytes of memory it took."""
    with tempfile.NamedTemporaryFile("r") as figures:
        run = subprocess.run(["/usr/bin/time", "-f", "%e %M", "-o", figures.name, TOOL,
                              *arguments], capture_output=True, text=True)
        # After a line about a non-zero exit status.
        seconds, peak = figures.read().splitlines()[-1].split()
    return run.returncode, run.stderr, float(seconds), int(peak)


ETHANE = os.path.join("beginner", "ethane.txt")
PROPANE = os.path.join("beginner", "propane.txt")
METHANOL = os.path.join("advanced", "methanol.txt")
ETHANOL = os.path.join("advanced", "ethanol.txt")
DIMETHYLPROPANE = os.path.join("beginner", "2-2-dimethylpropane.txt")


def grid_of(layout):
    """The drawing of a layout file, as layout_text takes it."""
    with open(layout) as file:
        return file.read().split("grid:\n", 1)[1].rstrip("\n")


def in_case(name, pattern):
    """The name with its letters in upper or lower case by the bits of `pattern`."""
    letters = iter(range(len(name)))
    return "".join(c.upper() if c.isalpha() and pattern >> next(letters) & 1 else c
                   for c in name)


def layout_text(name, grid, picture=None, smiles="C"):
    text = f"name: {name}\n" + (f"smiles: {smiles}\n" if smiles else "")
    if picture:
        text += f"picture: {picture}\n"
    return text + "grid:\n" + grid + "\n"


METHANE_GRID = "  H\n  |\nH-C-H\n  |\n  H"
PROPAN_1_OL_GRID = "  H H H\n  | | |\nH-C-C-C-O-H\n  | | |\n  H H H"
PROPAN_2_OL_GRID = "  H H H\n  | | |\nH-C-C-C-H\n  | | |\n  H O H\n    |\n    H"
BUTAN_2_OL_GRID = "  H H H H\n  | | | |\nH-C-C-C-C-H\n  | | | |\n  H O H H\n    |\n    H"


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

    def test_picture_checks_the_name_against_the_drawing(self):
        # Without "smiles:" the name alone says what the drawing must be; a name of another
        # molecule is refused, naming the file, the name and the molecule drawn.
        right = os.path.join(self.folder, "right.txt")
        wrong = os.path.join(self.folder, "wrong.txt")
        with open(right, "w") as file:
            file.write(layout_text("propan-2-ol", PROPAN_2_OL_GRID, smiles=None))
        with open(wrong, "w") as file:
            file.write(layout_text("propan-1-ol", PROPAN_2_OL_GRID, smiles=None))
        out = os.path.join(self.folder, "out")
        run = run_tool("picture", right, wrong, "-o", out)
        self.assertEqual(run.returncode, 1)
        self.assertEqual(self.files(out), ["propan-2-ol.jpg", "propan-2-ol.mol"])
        self.assertIn(f"propan-1-ol ({wrong}): the name is another molecule than the drawing, "
                      "which is propan-2-ol (C3H8O)", run.stderr)
        self.assertNotIn("right.txt", run.stderr)

    def test_picture_never_writes_over_its_layout(self):
        layout = self.add(os.path.join(DATA, "advanced", "ethanol.txt"), "ethanol.mol")
        run = run_tool("picture", layout, "-o", self.folder)
        self.assertEqual(run.returncode, 1)
        self.assertIn(f"{layout}: the tool would write its structure file over the layout itself",
                      run.stderr)
        with open(layout) as kept:
            self.assertIn("name: ethanol", kept.read())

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


class CourseFaults(unittest.TestCase):
    """The tool's table: a course with one kind of fault, what the tool says, its exit
    status, and that a refused course leaves the folder as it was."""

    def setUp(self):
        self.folder = tempfile.mkdtemp()

    def tearDown(self):
        shutil.rmtree(self.folder)

    def write(self, name, text):
        with open(os.path.join(self.folder, name), "w") as file:
            file.write(text)

    def copy(self, layout, name=None):
        shutil.copy(os.path.join(DATA, layout),
                    os.path.join(self.folder, name or os.path.basename(layout)))

    def state(self):
        files = {}
        for name in os.listdir(self.folder):
            path = os.path.join(self.folder, name)
            if os.path.isfile(path) and not os.path.islink(path):
                with open(path, "rb") as file:
                    files[name] = file.read()
            else:
                files[name] = os.readlink(path) if os.path.islink(path) else "folder"
        return files

    def test_each_fault_of_a_course(self):
        long_name = "a" * 252
        cases = [
            # (case, setup, status, what standard error holds)
            ("a layout named as a structure file the course writes",
             lambda: (self.copy(ETHANE), self.copy(METHANOL, "methanol.mol"),
                      self.write("course.txt", "ethane.txt\nmethanol.mol\n")),
             1, [f"{self.folder}/course.txt, line 2: the layout file \"methanol.mol\" has the "
                 "name of a file the course writes into this folder"]),
            ("a layout named as a list the course writes",
             lambda: (self.copy(ETHANOL, "organicnames2.txt"),
                      self.write("course.txt", "organicnames2.txt\n")),
             1, ["line 1: the layout file \"organicnames2.txt\" has the name of a file the "
                 "course writes"]),
            ("an item bitmap's name, in other case",
             lambda: (self.copy(ETHANOL, "Carbon.BMP"), self.write("course.txt", "Carbon.BMP\n")),
             1, ["the layout file \"Carbon.BMP\" has the name of a file the course writes"]),
            ("an advanced name too long for its picture's file name",
             lambda: (self.write("long.txt", layout_text(long_name, METHANE_GRID)),
                      self.write("course.txt", "long.txt\n")),
             1, [f"its picture's file name \"{long_name}.jpg\" would have 256 bytes, and a "
                 "file name may have at most 255: shorten the name to at most 251 characters"]),
            ("a drawing in two pieces",
             lambda: (self.write("two.txt", layout_text("two", "H-H   H-H", smiles="[H][H]")),
                      self.write("course.txt", "two.txt\n")),
             1, ["two (", "two.txt): the drawing is in 2 separate pieces; an entry is one "
                 "molecule"]),
            ("a missing layout, by its line",
             lambda: (self.copy(ETHANE), self.write("course.txt", "# first\nethane.txt\n\ngone.txt\n")),
             1, [f"{self.folder}/course.txt, line 4: the layout file \"gone.txt\" is missing"]),
            ("a layout that is a folder",
             lambda: (os.mkdir(os.path.join(self.folder, "dir.txt")),
                      self.write("course.txt", "dir.txt\n")),
             1, ["line 1: the layout file \"dir.txt\" is not a file"]),
            ("a layout that is a pipe",
             lambda: (os.mkfifo(os.path.join(self.folder, "pipe.txt")),
                      self.write("course.txt", "pipe.txt\n")),
             1, ["line 1: the layout file \"pipe.txt\" is not a file (a folder, a device or a "
                 "pipe), and only a regular file is read"]),
            ("a layout that links to a device",
             lambda: (os.symlink("/dev/zero", os.path.join(self.folder, "zero.txt")),
                      self.write("course.txt", "zero.txt\n")),
             1, ["line 1: the layout file \"zero.txt\" leads out of the folder"]),
            ("a layout of 20 KB",
             lambda: (self.write("big.txt", layout_text("big", METHANE_GRID) + "#" * 20000),
                      self.write("course.txt", "big.txt\n")),
             1, ["the layout file \"big.txt\" is larger than the 16 KB it may have"]),
            ("a course file that is a pipe",
             lambda: os.mkfifo(os.path.join(self.folder, "course.txt")),
             1, [f"{self.folder}/course.txt is not a file"]),
            ("an unknown section",
             lambda: (self.copy(ETHANE), self.write("course.txt", "[expert]\nethane.txt\n")),
             1, ["course.txt, line 1: \"[expert]\" is no section; the sections are [beginner] "
                 "and [advanced]"]),
            ("an advanced section's entry with a picture",
             lambda: (self.copy(ETHANE), self.write("course.txt", "[advanced]\nethane.txt\n")),
             1, ["leave out \"picture:\""]),
            ("Cl typed for chlorine",
             lambda: (self.write("cl.txt", layout_text("chloromethane",
                                                       "  H\n  |\nH-C-Cl\n  |\n  H")),
                      self.write("course.txt", "cl.txt\n")),
             1, ["cl.txt, line 6: row 3, column 6: \"Cl\" would take two cells: write L for "
                 "chlorine"]),
            ("a dash pasted from a word processor",
             lambda: (self.write("dash.txt", layout_text("methane",
                                                         "  H\n  |\nH\u2013C-H\n  |\n  H")),
                      self.write("course.txt", "dash.txt\n")),
             1, ["dash.txt, line 6: row 3, column 2: '\u2013' (U+2013, an en dash: type - "
                 "instead) stands for no item"]),
            ("a drawing too wide",
             lambda: (self.write("wide.txt", layout_text("wide", "H" + "-O" * 8 + "-H",
                                                         smiles="OO")),
                      self.write("course.txt", "wide.txt\n")),
             1, ["the drawing is 19 columns wide and may be at most 18, as many as its answer "
                 "picture shows: draw a long chain bent back on itself, as beginner/decane.txt "
                 "does"]),
            ("a name that is another molecule than the drawing",
             lambda: (self.write("p.txt", layout_text("propan-1-ol", PROPAN_2_OL_GRID,
                                                      smiles=None)),
                      self.write("course.txt", "p.txt\n")),
             1, [f"propan-1-ol ({self.folder}/p.txt): the name is another molecule than the "
                 "drawing, which is propan-2-ol (C3H8O)"]),
            ("a name that does not read",
             lambda: (self.write("p.txt", layout_text("propan-2-lo", PROPAN_2_OL_GRID,
                                                      smiles=None)),
                      self.write("course.txt", "p.txt\n")),
             1, ["propan-2-lo (", "p.txt): the name does not read: ",
                 "; the drawing is propan-2-ol (C3H8O)"]),
            ("a name that reads but breaks a rule",
             lambda: (self.write("p.txt", layout_text("butan-3-ol", BUTAN_2_OL_GRID,
                                                      smiles=None)),
                      self.write("course.txt", "p.txt\n")),
             1, ["butan-3-ol (", "p.txt): Numbered from the wrong end", "so butan-2-ol."]),
            ("a SMILES that is no SMILES",
             lambda: (self.write("p.txt", layout_text("propan-2-ol", PROPAN_2_OL_GRID,
                                                      smiles="this is not smiles")),
                      self.write("course.txt", "p.txt\n")),
             1, ["propan-2-ol (", "p.txt): the SMILES this is not smiles does not read: "
                 "'t' is no atom, bond or ring closure (character 1)"]),
            ("a SMILES of another molecule",
             lambda: (self.write("p.txt", layout_text("propan-2-ol", PROPAN_2_OL_GRID,
                                                      smiles="CCCO")),
                      self.write("course.txt", "p.txt\n")),
             1, ["propan-2-ol (", "p.txt): the SMILES CCCO is another molecule than the "
                 "drawing, which is propan-2-ol (C3H8O)"]),
            ("a wrong valence, in the program's words",
             lambda: (self.write("v.txt", layout_text("v", "H-C-H")),
                      self.write("course.txt", "v.txt\n")),
             1, ["carbon has 2 bonds; carbon makes 4"]),
        ]
        for case, setup, status, messages in cases:
            with self.subTest(case=case):
                for name in os.listdir(self.folder):
                    path = os.path.join(self.folder, name)
                    (os.rmdir if os.path.isdir(path) and not os.path.islink(path)
                     else os.unlink)(path)
                setup()
                before = self.state()
                run = run_tool("course", self.folder)
                self.assertEqual(run.returncode, status, run.stderr)
                for message in messages:
                    self.assertIn(message, run.stderr)
                self.assertEqual(self.state(), before, "a refused course writes nothing")
                self.assertEqual([name for name in os.listdir(os.path.dirname(self.folder))
                                  if name.startswith("." + os.path.basename(self.folder))], [])

    def test_every_fault_is_listed_in_one_run(self):
        self.copy(ETHANE)
        self.write("bad1.txt", layout_text("a", "H-C-H"))
        self.write("bad2.txt", "name: b\n")
        self.write("course.txt", "ethane.txt\nbad1.txt\nnot a name\ngone.txt\nbad2.txt\n"
                                 "[sideways]\nethane.mol\n")
        run = run_tool("course", self.folder)
        self.assertEqual(run.returncode, 1)
        for fault in ("course.txt, line 3: a layout file name is made of letters",
                      "course.txt, line 6: \"[sideways]\" is no section",
                      "a (" + os.path.join(self.folder, "bad1.txt") + "), row 1, column 3",
                      "course.txt, line 4: the layout file \"gone.txt\" is missing",
                      "bad2.txt: there is no \"grid:\"",
                      "course.txt, line 7: the layout file \"ethane.mol\" is missing",
                      "course.txt, line 7: the layout file \"ethane.mol\" has the name of a file"):
            self.assertIn(fault, run.stderr)
        self.assertEqual(len(run.stderr.splitlines()), 7, run.stderr)

    def test_sections_choose_the_window_and_name_beginner_pictures(self):
        self.write("dmp.txt", layout_text("2,2-dimethylpropane",
                                          grid_of(os.path.join(DATA, DIMETHYLPROPANE)),
                                          smiles=None))
        self.copy(PROPANE)
        self.copy(ETHANOL)
        self.copy(METHANOL)
        self.copy(ETHANE)
        self.write("course.txt", "# sections\n[beginner]\ndmp.txt\npropane.txt\n\n"
                                 "[advanced]\nethanol.txt\nmethanol.txt\n[beginner]\n"
                                 "ethane.txt\n")
        run = run_tool("course", self.folder)
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertEqual(run.stdout.splitlines()[0],
                         f"wrote 3 beginner and 2 advanced entries to {self.folder}")
        files = self.state()
        self.assertEqual(files["alkanelist.txt"], b"2,2-dimethylpropane\r\npropane\r\nethane\r\n")
        self.assertEqual(files["AlkanePic.txt"],
                         b"2-2-dimethylpropane.jpg\r\npropane.jpg\r\nethane.jpg\r\n")
        self.assertEqual(files["organicnames2.txt"], b"ethanol\r\nmethanol\r\n")
        for name in ("2-2-dimethylpropane", "propane", "ethane", "ethanol", "methanol"):
            self.assertIn(name + ".jpg", files)
            self.assertIn(name + ".mol", files)

    def test_more_entries_than_the_program_shows_are_warned_of(self):
        # Each name must be the molecule drawn: 502 names in other letter cases of two.
        lines = []
        for k in range(1, 503):
            name, grid = (("propan-1-ol", PROPAN_1_OL_GRID) if k % 2 else
                          ("propan-2-ol", PROPAN_2_OL_GRID))
            self.write(f"m{k}.txt", layout_text(in_case(name, k // 2), grid, f"m{k}.jpg",
                                                smiles=None))
            lines.append(f"m{k}.txt")
        self.write("course.txt", "\n".join(lines))
        run = run_tool("course", self.folder)
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertIn("warning: the beginner course has 502 entries, and the program shows at "
                      "most 500: the first 500 are used and the other 2 are never shown",
                      run.stderr)
        self.assertIn("wrote 502 beginner and 0 advanced entries", run.stdout)

    def test_files_that_are_no_layouts_are_refused_quickly(self):
        huge = os.path.join(self.folder, "huge.txt")
        with open(huge, "wb") as file:
            file.truncate(100 << 20)
        fifo = os.path.join(self.folder, "fifo.txt")
        os.mkfifo(fifo)
        cases = [
            ("/dev/zero as a layout", ("picture", "/dev/zero", "-o", self.folder),
             "/dev/zero is not a file"),
            ("a FIFO as a layout", ("molecule", fifo), f"{fifo} is not a file"),
            ("a 100 MB layout", ("picture", huge, "-o", self.folder),
             f"{huge} is larger than the 16 KB it may have"),
            ("/dev/zero as a course file", ("layouts", "/dev/zero"), "/dev/zero is not a file"),
            ("a 100 MB course file", ("program-folder", self.folder, huge, huge),
             f"{huge} is larger than the 256 KB it may have"),
        ]
        for case, arguments, message in cases:
            with self.subTest(case=case):
                status, error, seconds, peak = measured_run(*arguments)
                self.assertEqual(status, 1, error)
                self.assertIn(message, error)
                print(f"{case}: refused in {seconds:.2f} s, peak memory {peak} KB",
                      file=sys.stderr)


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
