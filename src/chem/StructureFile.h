#pragma once

#include <QString>

/// The structure file that lies beside an answer picture: the picture's name with `.mol`
/// in place of its extension (`ethanol.jpg` → `ethanol.mol`); empty for no picture.
QString structureFileOf(const QString &answerPicture);
