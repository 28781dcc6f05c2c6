#pragma once

#include "Toolkit.h"

#include <QStringList>

/// Collects the messages the code under test shows, in place of message boxes.
struct MessageRecorder
{
    QStringList messages;

    MessageRecorder()
    {
        Toolkit::setMessageHandler([this](const QString &text) { messages << text; });
    }
    ~MessageRecorder() { Toolkit::setMessageHandler({}); }
    MessageRecorder(const MessageRecorder &) = delete;
    MessageRecorder &operator=(const MessageRecorder &) = delete;
};
