"""The referees of names: OPSIN reads a name as a structure, RDKit compares structures as
canonical SMILES without stereochemistry, which a grid drawing does not show."""

import subprocess

from rdkit import Chem, RDLogger

RDLogger.DisableLog("rdApp.*")

OPSIN = ["java", "-jar", "/usr/share/java/opsin.jar", "-osmi"]


def canonical_smiles(smiles):
    """RDKit's canonical SMILES of a SMILES, or None where RDKit cannot read it."""
    if not smiles:
        return None
    molecule = Chem.MolFromSmiles(smiles)
    return Chem.MolToSmiles(molecule, isomericSmiles=False) if molecule else None


def canonical_molblock(block):
    """RDKit's canonical SMILES of a molfile's molecule, hydrogens folded into their atoms."""
    molecule = Chem.MolFromMolBlock(block, removeHs=False)
    if molecule is None:
        return None
    return Chem.MolToSmiles(Chem.RemoveHs(molecule), isomericSmiles=False)


def opsin_read(names):
    """What OPSIN reads each name as, as canonical SMILES; None for a name it cannot read.
    One Java machine reads them all."""
    if not names:
        return []
    run = subprocess.run(OPSIN, input="".join(name + "\n" for name in names),
                         capture_output=True, text=True, timeout=600)
    lines = run.stdout.split("\n")
    if run.returncode != 0 or len(lines) < len(names):
        raise RuntimeError(f"OPSIN failed (exit {run.returncode}): {run.stderr[-2000:]}")
    return [canonical_smiles(line.strip()) for line in lines[:len(names)]]


class OpsinReadings:
    """OPSIN's readings of names, kept: names are read in batches, one Java machine for
    each batch, and each name is read once."""

    def __init__(self):
        self._read = {}

    def read_all(self, names):
        missing = sorted({name for name in names if name not in self._read})
        self._read.update(zip(missing, opsin_read(missing)))

    def __getitem__(self, name):
        if name not in self._read:
            self.read_all([name])
        return self._read[name]
