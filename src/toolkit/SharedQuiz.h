#pragma once

#include "QuizState.h"

#include <QObject>
#include <QString>

#include <string>

/// The one quiz state both builder windows share, and the news of the entry it is on and
/// of the item selected.
///
/// Every load and every Next command goes through here, so that each open builder window
/// hears of the new entry and shows it: the prompt of one window never names an entry
/// other than the one whose answer SHOW ANSWER would show.
class SharedQuiz : public QObject
{
    Q_OBJECT

public:
    explicit SharedQuiz(QObject *parent = nullptr) : QObject(parent) {}

    QuizState state;

    /// Announces the first entry of the list a window has just loaded, which `prompt` names.
    void listLoaded(const QString &prompt);
    /// Moves on in list order and announces the entry.
    void sequentialNext();
    /// Moves on in the random order and announces the entry.
    void randomNext();
    /// Makes the tile tag `tag` ("0" to "22") the selected item and announces it.
    void selectItem(const std::string &tag);

signals:
    /// The shared entry is now the one `prompt` names (lines joined with CR LF).
    void entryChanged(const QString &prompt);
    /// A builder window selected another item (or the same one again).
    void itemSelected();
};
