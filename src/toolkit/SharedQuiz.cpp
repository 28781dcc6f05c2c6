#include "SharedQuiz.h"

void SharedQuiz::selectItem(const std::string &tag)
{
    SelectedItem = tag;
    emit itemSelected();
}
