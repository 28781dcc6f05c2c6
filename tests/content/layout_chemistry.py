"""Checks that an answer layout draws the molecule its SMILES names.

The content tool reads the drawing into a molecule (and rejects bonds that point at no
atom and atoms with the wrong number of bonds); this module compares that molecule with
the stated SMILES by RDKit: both, with every hydrogen an atom, must give the same
canonical SMILES. Run it on layout files to check them by hand:

    /usr/bin/python3 tests/content/layout_chemistry.py build/tools/tessaran-content LAYOUT...
"""

import subprocess
import sys

from rdkit import Chem, RDLogger
from rdkit.Chem import rdFMCS
from rdkit.Chem.rdMolDescriptors import CalcMolFormula

RDLogger.DisableLog("rdApp.*")


class LayoutError(Exception):
    """A layout that is no molecule, or not the molecule it names."""


def course_layouts(tool, course):
    """The layout files a course file names, as the content tool reads it."""
    run = subprocess.run([tool, "layouts", course], capture_output=True, text=True)
    if run.returncode != 0:
        raise LayoutError(run.stderr.strip())
    return run.stdout.splitlines()


def read_drawing(tool, layout):
    """The drawing of a layout as an RDKit molecule with its data items as properties."""
    run = subprocess.run([tool, "molecule", layout], capture_output=True, text=True)
    if run.returncode != 0:
        raise LayoutError(run.stderr.strip() or f"{layout}: the content tool failed")
    supplier = Chem.SDMolSupplier()
    supplier.SetData(run.stdout, removeHs=False)
    drawing = next(iter(supplier))
    if drawing is None:
        raise LayoutError(f"{layout}: RDKit cannot read the drawing as a molecule")
    return drawing


def canonical(molecule):
    # Grid drawings show no stereochemistry, so it is left out of the comparison.
    return Chem.MolToSmiles(molecule, isomericSmiles=False)


def cell_of(drawing, atom_index):
    """Row and column (from 1) of the cell an atom of the drawing stands in."""
    position = drawing.GetConformer().GetAtomPosition(atom_index)
    return round(-position.y), round(position.x)


def first_departing_atom(drawing, stated):
    """The drawing's atom, in reading order, where it first departs from the stated
    molecule: outside their largest common part, or with other neighbours there."""
    common = rdFMCS.FindMCS([drawing, stated], timeout=5)
    pattern = Chem.MolFromSmarts(common.smartsString) if common.numAtoms else None
    drawn_match = drawing.GetSubstructMatch(pattern) if pattern else ()
    stated_match = stated.GetSubstructMatch(pattern) if pattern else ()
    counterpart = dict(zip(drawn_match, stated_match))
    in_reading_order = sorted(range(drawing.GetNumAtoms()), key=lambda i: cell_of(drawing, i))
    for index in in_reading_order:
        if index not in counterpart:
            return index
        if (drawing.GetAtomWithIdx(index).GetDegree()
                != stated.GetAtomWithIdx(counterpart[index]).GetDegree()):
            return index
    return in_reading_order[0] if in_reading_order else None


def check_layout(tool, layout):
    """Raises LayoutError naming the molecule and a cell when the layout is wrong."""
    drawing = read_drawing(tool, layout)
    name = drawing.GetProp("name")
    smiles = drawing.GetProp("smiles")
    where = f"{name} ({drawing.GetProp('file')})"
    stated = Chem.MolFromSmiles(smiles)
    if stated is None:
        raise LayoutError(f"{where}: RDKit cannot read the SMILES {smiles}")
    stated = Chem.AddHs(stated)
    if canonical(drawing) == canonical(stated):
        return
    atom = first_departing_atom(drawing, stated)
    if atom is not None:
        row, column = cell_of(drawing, atom)
        line = int(drawing.GetProp("first grid line")) + row - 1
        symbol = drawing.GetAtomWithIdx(atom).GetSymbol()
        where += f", row {row}, column {column} (line {line}, {symbol})"
    raise LayoutError(
        f"{where}: the drawing is not the molecule of the SMILES {smiles}: "
        f"the drawing is {CalcMolFormula(drawing)} {canonical(drawing)}, "
        f"the SMILES is {CalcMolFormula(stated)} {canonical(stated)}")


def main(arguments):
    if len(arguments) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    tool, layouts = arguments[0], arguments[1:]
    failures = 0
    for layout in layouts:
        try:
            check_layout(tool, layout)
        except LayoutError as error:
            failures += 1
            print(error, file=sys.stderr)
    print(f"{len(layouts) - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
