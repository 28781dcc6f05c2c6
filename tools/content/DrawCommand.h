#pragma once

#include <QStringList>

/// `redraw [--beside] FILE...`: draws the molecule of each layout afresh from its
/// structure and prints the layout file that drawing makes (its "name:", "smiles:" and
/// "picture:" kept), or with --beside the course's drawing and the new one side by side.
/// A file ending in ".mol" is a structure file, drawn for the advanced answer box with
/// its title as the name.
/// Returns the tool's exit status: 1 when a layout cannot be read or drawn.
int redrawLayouts(const QStringList &arguments);

/// `draw NAME...`: reads each name and prints the layout file of its molecule ("name:" as
/// written and "grid:"), drawn for the advanced window's answer box, which fits either
/// window. A name that reads but is not the school name is drawn, with the rule it breaks
/// on standard error; a name that does not read gets the reason. Returns the tool's exit
/// status: 1 when a name cannot be read or drawn.
int drawNames(const QStringList &names);
