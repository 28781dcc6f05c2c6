#pragma once

#include <QString>

/// Hands a link to the system's default handler. Nothing is reported, whatever becomes of it.
void OpenLink(const QString &link);
