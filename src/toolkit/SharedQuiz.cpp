#include "SharedQuiz.h"

#include "Navigation.h"

void SharedQuiz::listLoaded(const QString &prompt)
{
    emit entryChanged(prompt);
}

void SharedQuiz::sequentialNext()
{
    emit entryChanged(QString::fromStdString(SequentialNext(state)));
}

void SharedQuiz::randomNext()
{
    emit entryChanged(QString::fromStdString(RandomNext(state)));
}

void SharedQuiz::selectItem(const std::string &tag)
{
    state.SelectedItem = tag;
    emit itemSelected();
}
