"""The enumerated corpus of the names drawn from structure files alone: at least 99 % of
its molecules laid out, each layout read back by RDKit, from its characters, as its
molecule, within the advanced window's answer box; the rest refused with the message;
two runs the same bytes.

Usage: test_drawn_corpus.py CONTENT-TOOL
"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

from rdkit import Chem, RDLogger

from layout_chemistry import ATOM_CHARACTERS, BOND_CHARACTERS
from name_corpus import corpus, molblock

RDLogger.DisableLog("rdApp.*")

TOOL = None
COLUMNS, ROWS = 18, 18


def molecule_of_grid(lines):
    """The molecule the characters of a drawing stand for, read here by their table alone:
    each bond character joins the two cells its stroke points at."""
    cells = {(r, c): ch for r, line in enumerate(lines) for c, ch in enumerate(line)
             if ch not in " ."}
    molecule = Chem.RWMol()
    index = {}
    for place, ch in sorted(cells.items()):
        if ch in ATOM_CHARACTERS:
            atom = Chem.Atom(ATOM_CHARACTERS[ch])
            atom.SetNoImplicit(True)
            index[place] = molecule.AddAtom(atom)
    orders = {1: Chem.BondType.SINGLE, 2: Chem.BondType.DOUBLE, 3: Chem.BondType.TRIPLE}
    for (r, c), ch in sorted(cells.items()):
        if ch in ATOM_CHARACTERS:
            continue
        order, (dr, dc) = BOND_CHARACTERS[ch]
        ends = [(r - dr, c - dc), (r + dr, c + dc)]
        if not all(end in index for end in ends):
            raise AssertionError(f"the bond at row {r + 1}, column {c + 1} joins no two atoms")
        molecule.AddBond(index[ends[0]], index[ends[1]], orders[order])
    Chem.SanitizeMol(molecule)
    return molecule, cells


def canonical(molecule):
    return Chem.MolToSmiles(molecule, isomericSmiles=False)


class DrawnCorpus(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp()
        cls.rows = corpus()
        cls.files = []
        for number, (_, smiles) in enumerate(cls.rows):
            path = os.path.join(cls.folder, f"{number:05d}.mol")
            with open(path, "w") as file:
                file.write(molblock(smiles, f"corpus {number}"))
            cls.files.append(path)
        cls.redrawn = subprocess.run([TOOL, "redraw", *cls.files], capture_output=True, text=True)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder)

    def drawings(self):
        """Each drawn layout's corpus number and grid lines."""
        drawn = {}
        number = None
        for line in self.redrawn.stdout.splitlines():
            if line.startswith("name: corpus "):
                number = int(line[len("name: corpus "):])
                drawn[number] = []
            elif line != "grid:":
                drawn[number].append(line)
        return drawn

    def test_nearly_every_molecule_is_drawn_as_itself(self):
        drawn = self.drawings()
        self.assertGreaterEqual(len(drawn), 0.99 * len(self.rows), self.redrawn.stderr[:2000])
        for number, lines in drawn.items():
            smiles = self.rows[number][1]
            with self.subTest(smiles=smiles):
                molecule, cells = molecule_of_grid(lines)
                self.assertEqual(canonical(molecule),
                                 canonical(Chem.AddHs(Chem.MolFromSmiles(smiles))),
                                 "\n".join(lines))
                self.assertLessEqual(len(lines), ROWS)
                self.assertLessEqual(max(len(line) for line in lines), COLUMNS)
                atoms = [place for place, ch in cells.items() if ch in ATOM_CHARACTERS]
                for r, c in atoms:
                    neighbours = [(r + dr, c + dc) for dr in (-1, 0, 1) for dc in (-1, 0, 1)
                                  if (dr, dc) != (0, 0)]
                    self.assertFalse(any(cells.get(p) in ATOM_CHARACTERS for p in neighbours),
                                     "atoms side by side:\n" + "\n".join(lines))

    def test_the_rest_get_the_message(self):
        refused = [line for line in self.redrawn.stderr.splitlines() if line]
        self.assertEqual(len(refused) + len(self.drawings()), len(self.rows))
        for line in refused:
            self.assertIn(": Tessaran cannot draw this molecule on the grid: ", line)

    def test_two_runs_give_the_same_bytes(self):
        again = subprocess.run([TOOL, "redraw", *self.files], capture_output=True, text=True)
        self.assertEqual(again.stdout, self.redrawn.stdout)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    TOOL = sys.argv[1]
    unittest.main(argv=sys.argv[:1], verbosity=2)
