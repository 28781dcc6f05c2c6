#pragma once

#include <QImage>
#include <QString>

#include <functional>

class QWidget;
class RandomSource;

/// What the windows need of the toolkit and its run-time, in one place, so that tests
/// can replace the parts that reach outside the program (messages, the shell, programs).
namespace Toolkit {

/// The folder the program reads its files from: the executable's own folder.
QString programFolder();
/// Replaces the program folder (tests lay out fixture folders).
void setProgramFolder(const QString &folder);

QString title();
void setTitle(const QString &title);

int versionMajor();
int versionMinor();
int versionRevision();

/// Loads a BMP or JPEG picture. An empty path gives the empty picture. A failure also
/// gives the empty picture, with the reason in `error` when asked for.
QImage loadPicture(const QString &path, QString *error = nullptr);

/// A message box with the text and an OK button, captioned with the application title.
void showMessage(const QString &text);
using MessageHandler = std::function<void(const QString &)>;
/// Routes messages elsewhere (tests record them); an empty handler restores the box.
void setMessageHandler(MessageHandler handler);

bool fileExists(const QString &path);

/// Hands a web address to the system's default handler. Only http and https addresses
/// are passed on; the result is not reported.
void shellOpen(const QString &link);
using LinkOpener = std::function<void(const QString &)>;
void setLinkOpener(LinkOpener opener);

/// Starts the program at `path`, without a shell and without waiting for it.
/// Returns false when it cannot be started.
bool startProgram(const QString &path);
using ProgramStarter = std::function<bool(const QString &)>;
void setProgramStarter(ProgramStarter starter);

/// The program's random source; tests replace it with a seeded one.
RandomSource &random();
void setRandomSource(RandomSource *source);

/// Lets the window fonts, designed for Windows, fall back on fonts of the same metrics
/// where they are missing ("MS Sans Serif" on Linux is far wider than the original).
void installFontSubstitutes();

/// Closes every window and ends the program at once.
void endProgram();

} // namespace Toolkit
