#pragma once

#include <QString>

#include <string>

/// A formula as the screen shows it, with subscript digits: "C₃H₈O".
QString screenFormula(const std::string &formula);

/// A name as the screen shows it: its hyphens non-breaking (U+2011), so that a line never
/// breaks inside "propan-2-ol".
QString screenName(const QString &name);

/// A text of the screen as a screen reader should say it: plain digits and plain hyphens.
QString accessibleText(const QString &screenText);
