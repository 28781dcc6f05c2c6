#pragma once

#include <QString>

#include <functional>
#include <memory>

class QMessageBox;
class QWidget;
class RandomSource;

/// What the windows need of the toolkit and its run-time, in one place, so that tests
/// can replace the parts that reach outside the program (messages, the shell, programs).
namespace Toolkit {

/// The facilities that reach outside the program. An empty member stands for the
/// program's own: the executable's folder, a message box, the system's link handler,
/// a started process, the file system's test for a file, the clock-seeded random source.
/// Every member has an initializer, so that a replacement names only those it sets.
struct Facilities
{
    QString programFolder{};
    std::function<void(const QString &text)> showMessage{};
    std::function<void(const QString &link)> openLink{};
    std::function<bool(const QString &path)> startProgram{};
    std::function<bool(const QString &path)> fileExists{};
    RandomSource *random = nullptr;
};

/// Puts the non-empty members of `replacement` in place of the facilities in use for as
/// long as it lives; the ones before come back when it ends. Tests lay out fixture folders,
/// record messages, links and started programs and make up files this way, and a start on
/// a teacher's folder puts that folder in place of the program's own. Replacements nest.
class Replacement
{
public:
    explicit Replacement(Facilities replacement);
    ~Replacement();
    Replacement(const Replacement &) = delete;
    Replacement &operator=(const Replacement &) = delete;

private:
    Facilities m_previous;
};

/// The folder the program reads its files from: the executable's own folder.
QString programFolder();

QString title();
void setTitle(const QString &title);

int versionMajor();
int versionMinor();
int versionRevision();

/// A message box with the text, shown as plain text, and an OK button, captioned with the
/// application title.
void showMessage(const QString &text);
/// The box showMessage() shows, not yet shown: OK only, no icon on it or beside the text,
/// and a title bar without minimise or maximise control.
std::unique_ptr<QMessageBox> messageBox(const QString &text, QWidget *parent = nullptr);

/// True when `path` names a file (not a folder).
bool fileExists(const QString &path);

/// Hands a web address to the system's default handler. Only http and https addresses
/// are passed on; the result is not reported.
void shellOpen(const QString &link);

/// Starts the program at `path`, without a shell and without waiting for it.
/// Returns false when it cannot be started.
bool startProgram(const QString &path);

/// The program's random source; tests replace it with a seeded one.
RandomSource &random();

/// Lets the window fonts, designed for Windows, fall back on fonts of the same metrics
/// where they are missing ("MS Sans Serif" on Linux is far wider than the original).
void installFontSubstitutes();

/// The family to ask for in place of `designed`, a Windows font: `designed` itself where it
/// is installed, otherwise its installed stand-in of the same metrics ("Liberation Serif"
/// for "Times New Roman"), so that the font is found without a search for a fallback;
/// `designed` again when neither is installed.
QString fontFamily(const QString &designed);

/// Whether fontFamily(`designed`) has the metrics of `designed`: it, or its stand-in, is
/// installed, so that text laid out for `designed` takes the room it was given.
bool hasDesignedMetrics(const QString &designed);

/// Closes every window and ends the program at once.
void endProgram();

} // namespace Toolkit
