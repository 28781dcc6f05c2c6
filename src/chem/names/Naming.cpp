// PLACEHOLDER: the namer helper replaces this file.
#include "MoleculeName.h"

MoleculeName nameMolecule(const Molecule &)
{
    MoleculeName refused;
    refused.refusal = "not written yet";
    return refused;
}
