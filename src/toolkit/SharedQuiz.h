#pragma once

#include "QuizValue.h"

#include <QObject>

#include <string>

/// What the builder windows share for the whole run: the item selected on either palette,
/// and the news that it changed, so that both palettes mark it.
///
/// Each window keeps its own course (its quiz state, its place and its random order); only
/// the selection is one for both, so that a tile clicked in one window decides what a grid
/// click places in either.
class SharedQuiz : public QObject
{
    Q_OBJECT

public:
    explicit SharedQuiz(QObject *parent = nullptr) : QObject(parent) {}

    /// Item code of the palette tile clicked last, as the tile's tag text; unset until then.
    QuizValue SelectedItem;

    /// Makes the tile tag `tag` ("0" to "22") the selected item and announces it.
    void selectItem(const std::string &tag);

signals:
    /// A builder window selected another item (or the same one again).
    void itemSelected();
};
