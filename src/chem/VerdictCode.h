#pragma once

#include "DrawingCheck.h"

#include <QString>

/// The stable code of a verdict, as the progress record keeps it: "correct", "loose_bond",
/// "wrong_bond_count", "no_element", "pieces", "wrong_atoms", "joined_differently",
/// "nothing_drawn". A code never changes once a record holds it.
QString verdictCode(CheckFeedback::Verdict verdict);
