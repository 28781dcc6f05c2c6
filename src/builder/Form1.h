#pragma once

#include "BuilderWindow.h"

/// The advanced window: organic compounds whose answer pictures are named after them.
class Form1 : public BuilderWindow
{
    Q_OBJECT

public:
    /// The window on `course`, kept for the whole run, or on a course of its own.
    explicit Form1(SharedQuiz &shared, BuilderCourse *course = nullptr, QWidget *parent = nullptr);

    /// Client size that shows every control; the window opens at it, not maximised.
    static QSize clientSize();
    QSize sizeHint() const override { return clientSize(); }

private:
    void Form_Load();
};
