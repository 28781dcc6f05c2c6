#pragma once

#include "BuilderWindow.h"

/// The advanced window: organic compounds whose answer pictures are named after them.
class Form1 : public BuilderWindow
{
    Q_OBJECT

public:
    explicit Form1(SharedQuiz &shared, QWidget *parent = nullptr);

    /// Client size that shows every control; the window opens at it, not maximised.
    static QSize clientSize();
    QSize sizeHint() const override { return clientSize(); }

private:
    void Form_Load();
};
