#pragma once

#include "AnswerCheck.h"
#include "GridDrawing.h"
#include "QuizState.h"

#include <QString>
#include <QUndoStack>

/// What a builder window keeps of its course: the course's quiz state (its list, its place
/// and its random order), the prompt on show, the drawing with its undo history and the
/// CHECK count.
///
/// The main window keeps one for each course for the whole run, so that the two builder
/// windows never move each other, and a window closed and opened again finds its work as
/// it left it; a window made without one keeps its own, which ends with it.
struct BuilderCourse
{
    QuizState quiz;
    /// Whether a window has loaded the course; a window opened on it later shows it as it is.
    bool loaded = false;
    /// The prompt on show, lines joined with CR LF.
    QString prompt;
    GridDrawing drawing;
    /// Every change to the drawing, for undo and redo.
    QUndoStack history;
    /// Compares drawings with the course's answers and counts the entries checked correct.
    AnswerCheck check;
};
