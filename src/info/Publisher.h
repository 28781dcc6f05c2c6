#pragma once

#include "Version.h"

#include <QString>

/// The publisher's lines that the help window and the About dialog show.
namespace Publisher {

inline QString name()
{
    return QStringLiteral("The Tessaran Project");
}

inline QString street()
{
    return QStringLiteral("100 Main Street");
}

inline QString town()
{
    return QStringLiteral("Millbrook");
}

inline QString telephone()
{
    return QStringLiteral("555-0142");
}

/// The web address both link labels show and open; set when the program is built.
inline QString webAddress()
{
    return QStringLiteral(TESSARAN_PUBLISHER_URL);
}

} // namespace Publisher
