#pragma once

#include "BuilderWindow.h"

/// The beginner window: simple hydrocarbons, each with its answer picture named in
/// "AlkanePic.txt".
class Form2 : public BuilderWindow
{
    Q_OBJECT

public:
    explicit Form2(SharedQuiz &shared, QWidget *parent = nullptr);

private:
    void Form_Load();
};
