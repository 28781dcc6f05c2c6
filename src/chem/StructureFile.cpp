#include "StructureFile.h"

QString structureFileOf(const QString &answerPicture)
{
    const qsizetype folderEnd = answerPicture.lastIndexOf(u'/') + 1;
    const qsizetype dot = answerPicture.lastIndexOf(u'.');
    const QString base = dot > folderEnd ? answerPicture.left(dot) : answerPicture;
    return answerPicture.isEmpty() ? QString() : base + QStringLiteral(".mol");
}
