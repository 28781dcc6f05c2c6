#include "ItemKeys.h"

#include "LayoutCharacters.h"

int itemCodeOfKey(QChar character)
{
    if (character.isSpace())
        return -1;
    const QChar key = character.toUpper();
    // A layout writes an empty cell as a blank or a dot; a typist empties one with X.
    if (key == u'X')
        return 0;
    return itemCodeOfCharacter(key);
}
