"""Every structure file the build wrote reads in RDKit with no stereochemistry: a drawing
on the grid, and a course name, state no E or Z and no R or S, so a structure file must
not let chemistry software read one from its coordinates.

Usage: test_structure_stereo.py PROGRAM-FOLDER
"""

import glob
import os
import sys
import unittest

from rdkit import Chem, RDLogger

RDLogger.DisableLog("rdApp.*")

FOLDER = None


def stated_stereo(path):
    """What stereochemistry RDKit reads from a molfile: the E/Z bonds and the chiral atoms,
    as texts; empty when it reads none."""
    molecule = Chem.MolFromMolFile(path, removeHs=False)
    if molecule is None:
        return ["RDKit cannot read it"]
    Chem.AssignStereochemistry(molecule, cleanIt=True, force=True)
    stated = []
    for bond in molecule.GetBonds():
        if bond.GetStereo() not in (Chem.BondStereo.STEREONONE, Chem.BondStereo.STEREOANY):
            stated.append(f"bond {bond.GetIdx() + 1} is {bond.GetStereo()}")
    for atom in molecule.GetAtoms():
        if atom.GetChiralTag() != Chem.ChiralType.CHI_UNSPECIFIED:
            stated.append(f"atom {atom.GetIdx() + 1} is {atom.GetChiralTag()}")
    smiles = Chem.MolToSmiles(Chem.RemoveHs(molecule))
    if any(mark in smiles for mark in "/\\@"):
        stated.append(f"it reads as {smiles}")
    return stated


class ShippedStructureFiles(unittest.TestCase):
    def test_no_file_states_stereochemistry(self):
        files = sorted(glob.glob(os.path.join(FOLDER, "*.mol")))
        self.assertTrue(files, f"no structure files in {FOLDER}")
        for path in files:
            with self.subTest(file=os.path.basename(path)):
                self.assertEqual(stated_stereo(path), [])

    def test_a_double_bond_that_could_be_e_or_z_is_written_as_either(self):
        # But-2-ene is drawn with its methyl groups on one side: read from the
        # coordinates alone it would be (Z)-but-2-ene.
        path = os.path.join(FOLDER, "but-2-ene.mol")
        molecule = Chem.MolFromMolFile(path, removeHs=False)
        double = [b for b in molecule.GetBonds() if b.GetBondType() == Chem.BondType.DOUBLE]
        self.assertEqual(len(double), 1)
        self.assertEqual(double[0].GetStereo(), Chem.BondStereo.STEREOANY)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    FOLDER = sys.argv[1]
    unittest.main(argv=sys.argv[:1], verbosity=2)
