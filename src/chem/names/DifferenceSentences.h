#pragma once

#include "Molecule.h"
#include "MoleculeName.h"

#include <QString>

#include <optional>
#include <string>

/// A sentence CHECK shows, and the atom of the drawing it speaks of.
struct DifferenceSentence
{
    QString text;  ///< as the screen shows it: C₃H₈O, names that never break at a hyphen
    int atom = -1; ///< the drawn molecule's atom to frame, or -1
};

/// A formula as the screen shows it, with subscript digits: "C₃H₈O".
QString screenFormula(const std::string &formula);

/// A name as the screen shows it: its hyphens non-breaking, so that a line never breaks
/// inside "propan-2-ol".
QString screenName(const QString &name);

/// The screen's text as a screen reader should say it: plain digits and plain hyphens.
QString accessibleText(const QString &screenText);

/// A whole, valid drawing of another formula than the answer's, named: "You drew
/// propan-1-ol, C₃H₈O; propanal is C₃H₆O."
DifferenceSentence otherFormulaSentence(const MoleculeName &drawn, const std::string &drawnFormula,
                                        const QString &answerName,
                                        const std::string &answerFormula);

/// A whole, valid drawing of the answer's formula, joined differently: what differs, in
/// the words of the two names. The first that applies of: the drawing is branched where
/// the answer is one chain, or the reverse; it is another class of compound; a double or
/// triple bond stands elsewhere; the principal group or a branch stands on another carbon;
/// an ester is drawn the wrong way round. Nothing when none of them says it.
std::optional<DifferenceSentence> joinedDifferentlySentence(const Molecule &drawnMolecule,
                                                            const MoleculeName &drawn,
                                                            const MoleculeName &answer,
                                                            const QString &answerName);
