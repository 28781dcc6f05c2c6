"""`tessaran-content course` replaces a course in one step: killed at any moment, or failing
at any moment, it leaves the teacher's folder holding the old course or the new one, never
a mixture, and in either the names lists and the structure files agree, as RDKit reads
them. What a killed run leaves beside the folder is cleared by the next run.

The kills come at chosen system calls (strace's fault injection: the n-th call of one kind
gets SIGKILL, or fails) and after short delays.

Usage: test_course_swap.py CONTENT-TOOL
"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

from rdkit import Chem, RDLogger

RDLogger.DisableLog("rdApp.*")

TOOL = None

DRAWINGS = {
    "methane": ("C", "  H\n  |\nH-C-H\n  |\n  H\n"),
    "ethane": ("CC", "  H H\n  | |\nH-C-C-H\n  | |\n  H H\n"),
    "methanol": ("CO", "  H\n  |\nH-C-O-H\n  |\n  H\n"),
    "ethanol": ("CCO", "  H H\n  | |\nH-C-C-O-H\n  | |\n  H H\n"),
}
SMILES = {name: smiles for name, (smiles, _) in DRAWINGS.items()}

# The mark of a staging folder not yet swapped in: for an instant after the swap it is in
# the folder, until the run removes it. It is no file of the course.
STAGING_MARK = ".tessaran-content-staging"


def write_course(folder, version, beginner=40, advanced=20):
    """Layouts and a course file: the same files and pictures in both versions, but what
    each picture shows changes, so a mixture of versions pairs a name with another
    molecule."""
    lines = ["[beginner]"]
    for k in range(1, beginner + 1):
        molecule = ("methane", "ethane")[(k + version) % 2]
        smiles, grid = DRAWINGS[molecule]
        with open(os.path.join(folder, f"entry-{k}.txt"), "w") as layout:
            layout.write(f"name: {molecule} {k}\nsmiles: {smiles}\npicture: p-{k}.jpg\n"
                         f"grid:\n{grid}")
        lines.append(f"entry-{k}.txt")
    lines.append("[advanced]")
    for k in range(1, advanced + 1):
        molecule = ("methanol", "ethanol")[(k + version) % 2]
        smiles, grid = DRAWINGS[molecule]
        with open(os.path.join(folder, f"adv-{k}.txt"), "w") as layout:
            layout.write(f"name: {molecule} {k}\nsmiles: {smiles}\ngrid:\n{grid}")
        lines.append(f"adv-{k}.txt")
    with open(os.path.join(folder, "course.txt"), "w") as course:
        course.write("\n".join(lines) + "\n")


def snapshot(folder):
    """Every file under the folder with its bytes, the staging mark left out."""
    files = {}
    for root, dirs, names in os.walk(folder):
        for name in names:
            path = os.path.join(root, name)
            if name != STAGING_MARK:
                with open(path, "rb") as file:
                    files[os.path.relpath(path, folder)] = file.read()
    return files


def leftovers(folder):
    parent, name = os.path.split(folder)
    return [entry for entry in os.listdir(parent) if entry.startswith(f".{name}.staging-")]


def list_lines(folder, name):
    path = os.path.join(folder, name)
    if not os.path.exists(path):
        return []
    with open(path, "rb") as file:
        return [line.decode() for line in file.read().split(b"\r\n") if line]


def canonical(smiles):
    return Chem.MolToSmiles(Chem.MolFromSmiles(smiles))


def answer_mismatches(folder):
    """The entries whose structure file, as the program finds it from the lists, is not the
    molecule the entry's name says: RDKit reads each file."""
    wrong = []
    names = list_lines(folder, "alkanelist.txt")
    pictures = list_lines(folder, "AlkanePic.txt")
    if len(names) != len(pictures):
        wrong.append(f"{len(names)} beginner names but {len(pictures)} pictures")
    entries = list(zip(names, pictures))
    entries += [(name, name + ".jpg") for name in list_lines(folder, "organicnames2.txt")]
    for name, picture in entries:
        structure = os.path.join(folder, picture[: -len(".jpg")] + ".mol")
        molecule = Chem.MolFromMolFile(structure, removeHs=False) \
            if os.path.exists(structure) else None
        expected = canonical(SMILES[name.split(" ")[0]])
        if molecule is None or Chem.MolToSmiles(Chem.RemoveHs(molecule)) != expected:
            wrong.append(f"{name}: {picture} is not {expected}")
        if not os.path.exists(os.path.join(folder, picture)):
            wrong.append(f"{name}: {picture} is missing")
    return wrong


class CourseSwap(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.root = tempfile.mkdtemp()
        # The old course, made; then the teacher's new layouts, not made yet.
        cls.template = os.path.join(cls.root, "template")
        os.mkdir(cls.template)
        os.mkdir(os.path.join(cls.template, "drafts"))
        with open(os.path.join(cls.template, "drafts", "notes.txt"), "w") as notes:
            notes.write("mine\n")
        write_course(cls.template, 0)
        cls.run_tool(cls.template)
        write_course(cls.template, 1)
        cls.old = snapshot(cls.template)
        made = cls.fresh("made")
        cls.run_tool(made)
        cls.new = snapshot(made)
        assert cls.old != cls.new

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.root)

    @classmethod
    def fresh(cls, name):
        folder = os.path.join(cls.root, name)
        if os.path.exists(folder):
            shutil.rmtree(folder)
        for entry in leftovers(folder):
            shutil.rmtree(os.path.join(cls.root, entry))
        shutil.copytree(cls.template, folder)
        return folder

    @staticmethod
    def run_tool(folder, *wrapper):
        run = subprocess.run([*wrapper, TOOL, "course", folder], capture_output=True, text=True)
        if not wrapper:
            assert run.returncode == 0, run.stderr
        return run

    def assert_old_or_new(self, folder, what):
        state = snapshot(folder)
        if state != self.old and state != self.new:
            changed = sorted(name for name in set(state) | set(self.new)
                             if state.get(name) != self.new.get(name)
                             and state.get(name) != self.old.get(name))
            self.fail(f"{what}: a mixture of the old and the new course; "
                      f"neither has {changed[:5]}")
        self.assertEqual(answer_mismatches(folder), [], what)
        return state == self.new

    def assert_next_run_clears_up(self, folder, what):
        self.run_tool(folder)
        self.assertEqual(snapshot(folder), self.new, what)
        self.assertEqual(leftovers(folder), [], what)

    @staticmethod
    def call_counts():
        """How often a whole run makes each system call that writes or moves a file."""
        folder = CourseSwap.fresh("counted")
        log = os.path.join(CourseSwap.root, "calls")
        CourseSwap.run_tool(folder, "strace", "-f", "-c", "-o", log)
        counts = {}
        with open(log) as table:
            for line in table:
                fields = line.split()
                if len(fields) >= 5 and fields[-1] in (
                        "openat", "write", "link", "renameat2", "unlink", "rmdir", "mkdir"):
                    counts[fields[-1]] = int(fields[3])
        return counts

    def test_a_kill_at_any_call_leaves_the_old_or_the_new_course(self):
        counts = self.call_counts()
        self.assertIn("renameat2", counts)
        outcomes = {"old": 0, "new": 0}
        for call, count in sorted(counts.items()):
            for when in sorted({1, 2, count // 4, count // 2, 3 * count // 4, count - 1, count}):
                if not 1 <= when <= count:
                    continue
                what = f"SIGKILL at {call} call {when} of {count}"
                with self.subTest(kill=what):
                    folder = self.fresh("killed")
                    run = self.run_tool(folder, "strace", "-f", "-o", os.devnull,
                                        f"-einject={call}:signal=KILL:when={when}")
                    self.assertNotEqual(run.returncode, 0, what)
                    outcomes["new" if self.assert_old_or_new(folder, what) else "old"] += 1
                    self.assert_next_run_clears_up(folder, what)
        print(f"kills at chosen calls: {outcomes}", file=sys.stderr)
        # Kills fell both before the swap and after it.
        self.assertGreater(outcomes["old"], 0)
        self.assertGreater(outcomes["new"], 0)

    def test_a_kill_after_a_delay_leaves_the_old_or_the_new_course(self):
        start = time.monotonic()
        self.run_tool(self.fresh("timed"))
        whole = time.monotonic() - start
        for step in range(10):
            delay = whole * step / 9
            what = f"SIGKILL after {delay:.3f} s of a {whole:.3f} s run"
            with self.subTest(kill=what):
                folder = self.fresh("killed")
                process = subprocess.Popen([TOOL, "course", folder], stdout=subprocess.DEVNULL,
                                           stderr=subprocess.DEVNULL)
                time.sleep(delay)
                process.send_signal(signal.SIGKILL)
                process.wait()
                self.assert_old_or_new(folder, what)
                self.assert_next_run_clears_up(folder, what)

    def test_a_failing_call_leaves_the_old_course_and_nothing_beside_it(self):
        counts = self.call_counts()
        # The write calls that fail: a full disk, a file that cannot be made, a file system
        # that cannot swap two folders.
        for call, error in (("write", "ENOSPC"), ("openat", "EACCES"), ("link", "EPERM"),
                            ("mkdir", "EACCES"), ("renameat2", "EXDEV")):
            count = counts.get(call, 0)
            for when in sorted({1, count // 2, count}):
                if when < 1:
                    continue
                what = f"{error} at {call} call {when} of {count}"
                with self.subTest(fault=what):
                    folder = self.fresh("failed")
                    run = self.run_tool(folder, "strace", "-f", "-o", os.devnull,
                                        f"-einject={call}:error={error}:when={when}")
                    if run.returncode != 0:
                        self.assertEqual(snapshot(folder), self.old, what + ": " + run.stderr)
                        self.assertEqual(leftovers(folder), [], what)
                        continue
                    # The call failed where the run can do without it (a link made a copy
                    # instead), or after the swap, when the old content is cleared away: the
                    # new course is in, and anything left of the old is named and cleared by
                    # the next run.
                    self.assertEqual(snapshot(folder), self.new, what)
                    for entry in leftovers(folder):
                        self.assertIn(entry, run.stderr, what)
                    self.assert_next_run_clears_up(folder, what)

    def test_a_write_protected_list_is_replaced(self):
        folder = self.fresh("protected")
        os.chmod(os.path.join(folder, "AlkanePic.txt"), 0o444)
        self.run_tool(folder)
        self.assertEqual(snapshot(folder), self.new)
        self.assertEqual(answer_mismatches(folder), [])


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    TOOL = sys.argv[1]
    unittest.main(argv=sys.argv[:1], verbosity=2)
