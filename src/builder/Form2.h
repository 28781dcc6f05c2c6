#pragma once

#include "BuilderWindow.h"

/// The beginner window: simple hydrocarbons, each with its answer picture named in
/// "AlkanePic.txt".
class Form2 : public BuilderWindow
{
    Q_OBJECT

public:
    /// The window on `course`, kept for the whole run, or on a course of its own.
    explicit Form2(SharedQuiz &shared, BuilderCourse *course = nullptr, QWidget *parent = nullptr);

private:
    void Form_Load();
};
