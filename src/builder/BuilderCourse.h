#pragma once

#include "AnswerCheck.h"
#include "QuizState.h"

#include <QString>

/// What a builder window keeps of its course: the course's quiz state (its list, its place
/// and its random order), the prompt on show and the CHECK count.
///
/// The main window keeps one for each course for the whole run, so that the two builder
/// windows never move each other; a window made without one keeps its own, which ends
/// with it.
struct BuilderCourse
{
    QuizState quiz;
    /// The prompt on show, lines joined with CR LF.
    QString prompt;
    /// Compares drawings with the course's answers and counts the entries checked correct.
    AnswerCheck check;
};
