#pragma once

#include "Toolkit.h"

#include <QStringList>

/// Collects the messages the code under test shows, in place of message boxes.
struct MessageRecorder
{
    QStringList messages;

    MessageRecorder()
        : m_replacement({.showMessage = [this](const QString &text) { messages << text; }})
    {
    }

private:
    Toolkit::Replacement m_replacement;
};
