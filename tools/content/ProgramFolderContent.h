#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

struct Course;

/// The names lists and the answer-file list the builder windows read.
inline const QString BeginnerNamesFile = QStringLiteral("alkanelist.txt");
inline const QString BeginnerPicturesFile = QStringLiteral("AlkanePic.txt");
inline const QString AdvancedNamesFile = QStringLiteral("organicnames2.txt");

/// JPEG quality of the answer pictures: high enough that the tiles' pure colours and
/// two-pixel strokes come through clean.
constexpr int AnswerPictureQuality = 95;

/// The picture of item `code` as its bitmap file holds it: 24 bits a pixel.
QImage itemBitmap(int code);

/// One line each, every line ended with CR LF as Windows editors write them.
QByteArray listFileText(const QStringList &lines);

/// Writes into `folder` everything the program reads there: the 22 item bitmaps, the
/// three lists and an answer picture for every entry of both courses. Returns false with
/// the reasons in `problems` when a file cannot be written.
bool writeProgramFolderContent(const QString &folder, const Course &beginner,
                               const Course &advanced, QStringList *problems);
