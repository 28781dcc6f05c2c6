#include "DrawingCheck.h"

#include "HillFormula.h"
#include "ItemCodes.h"
#include "Layout.h"
#include "MoleculeGraph.h"
#include "StructureMatch.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace {

using Verdict = CheckFeedback::Verdict;

// "carbon", "chlorine", …: the atom tile's caption as a word in a sentence.
QString elementName(int code)
{
    return QString::fromLatin1(paletteItem(code).caption).toLower();
}

QString bondsText(int bonds)
{
    if (bonds == 0)
        return QStringLiteral("no bonds");
    return bonds == 1 ? QStringLiteral("1 bond") : QStringLiteral("%1 bonds").arg(bonds);
}

CheckFeedback atCell(Verdict verdict, const QString &text, int row, int column)
{
    return {verdict, text, row, column};
}

Molecule moleculeOf(const MoleculeGraph &graph)
{
    Molecule molecule;
    for (const GraphAtom &atom : graph.atoms)
        molecule.elements.push_back(atom.element.toStdString());
    for (const GraphBond &bond : graph.bonds)
        molecule.bonds.push_back({bond.first, bond.second, bond.order});
    return molecule;
}

int pieceCount(const MoleculeGraph &graph)
{
    std::vector<int> leader(graph.atoms.size());
    std::iota(leader.begin(), leader.end(), 0);
    auto find = [&](int atom) {
        while (leader[size_t(atom)] != atom)
            atom = leader[size_t(atom)] = leader[size_t(leader[size_t(atom)])];
        return atom;
    };
    int pieces = int(graph.atoms.size());
    for (const GraphBond &bond : graph.bonds) {
        const int a = find(bond.first);
        const int b = find(bond.second);
        if (a != b) {
            leader[size_t(a)] = b;
            --pieces;
        }
    }
    return pieces;
}

bool isEmpty(const LayoutGrid &drawing)
{
    for (int r = 0; r < drawing.rows(); ++r)
        for (int c = 0; c < drawing.columns(); ++c)
            if (drawing.at(r, c) != 0)
                return false;
    return true;
}

} // namespace

CheckFeedback checkDrawing(const LayoutGrid &drawing, const QString &name, const Molecule &answer,
                           const OtherAnswerFinder &otherAnswer, long maxPairings)
{
    if (isEmpty(drawing))
        return {Verdict::NothingDrawn, QStringLiteral("Draw %1 on the grid first.").arg(name)};

    const GraphReading reading = readMoleculeGraph(drawing);
    using Kind = GraphFault::Kind;
    const auto loose = std::find_if(reading.faults.begin(), reading.faults.end(),
                                    [](const GraphFault &f) { return f.kind == Kind::LooseBond; });
    if (loose != reading.faults.end())
        return atCell(Verdict::LooseBond,
                      QStringLiteral("The bond at row %1, column %2 must join two atoms.")
                          .arg(loose->row + 1)
                          .arg(loose->column + 1),
                      loose->row, loose->column);

    // The reader lists the Atom tiles before the wrong valences; the student hears of
    // whichever atom comes first in reading order.
    const GraphFault *atomFault = nullptr;
    for (const GraphFault &fault : reading.faults)
        if (!atomFault ||
            std::pair(fault.row, fault.column) < std::pair(atomFault->row, atomFault->column))
            atomFault = &fault;
    if (atomFault) {
        const int code = drawing.at(atomFault->row, atomFault->column);
        const QString text =
            atomFault->kind == Kind::NoElement
                ? QStringLiteral("%1 is not in %2.")
                      .arg(QString::fromLatin1(paletteItem(code).caption), name)
                : QStringLiteral("The %1 at row %2, column %3 has %4; %1 makes %5.")
                      .arg(elementName(code))
                      .arg(atomFault->row + 1)
                      .arg(atomFault->column + 1)
                      .arg(bondsText(atomFault->bonds))
                      .arg(valenceOf(code));
        return atCell(atomFault->kind == Kind::NoElement ? Verdict::NoElement
                                                         : Verdict::WrongBondCount,
                      text, atomFault->row, atomFault->column);
    }

    if (const int pieces = pieceCount(reading.graph); pieces > 1)
        return {Verdict::SeparatePieces,
                QStringLiteral("Your drawing is in %1 separate pieces.").arg(pieces)};

    DrawnMolecule drawn;
    drawn.molecule = moleculeOf(reading.graph);
    drawn.formula = hillFormula(drawn.molecule.elements);
    const std::string answerFormula = hillFormula(answer.elements);
    if (drawn.formula != answerFormula)
        return {Verdict::WrongAtoms, QStringLiteral("Your drawing is %1; %2 is %3.")
                                         .arg(QString::fromStdString(drawn.formula), name,
                                              QString::fromStdString(answerFormula))};

    drawn.structure = StructureGraph(drawn.molecule);
    switch (compareStructures(drawn.structure, StructureGraph(answer), maxPairings)) {
    case Sameness::Same:
        break;
    case Sameness::Undecided:
        return {Verdict::Undecided,
                QStringLiteral("Right atoms, but CHECK could not finish comparing how they are "
                               "joined with %1; compare your drawing with SHOW ANSWER.")
                    .arg(name)};
    case Sameness::Different: {
        const QString other = otherAnswer ? otherAnswer(drawn) : QString();
        return {Verdict::JoinedDifferently,
                other.isEmpty()
                    ? QStringLiteral("Right atoms, joined differently.")
                    : QStringLiteral("Right atoms, joined differently: that is %1.").arg(other)};
    }
    }
    return {Verdict::Correct, QStringLiteral("Correct: that is %1.").arg(name)};
}
