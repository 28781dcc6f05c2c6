#pragma once

#include <QStringList>

/// `redraw [--beside] FILE...`: draws the molecule of each layout afresh from its
/// structure and prints the layout file that drawing makes (its "name:", "smiles:" and
/// "picture:" kept), or with --beside the course's drawing and the new one side by side.
/// A file ending in ".mol" is a structure file, drawn for the advanced answer box with
/// its title as the name.
/// Returns the tool's exit status: 1 when a layout cannot be read or drawn.
int redrawLayouts(const QStringList &arguments);
