#include "Toolkit.h"

#include "RandomSource.h"
#include "Version.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QIcon>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStringList>
#include <QUrl>

namespace Toolkit {

namespace {

Facilities &facilities()
{
    static Facilities inUse;
    return inUse;
}

QString &programTitle()
{
    static QString title;
    return title;
}

} // namespace

Replacement::Replacement(Facilities replacement) : m_previous(facilities())
{
    Facilities &inUse = facilities();
    if (!replacement.programFolder.isEmpty())
        inUse.programFolder = std::move(replacement.programFolder);
    if (replacement.showMessage)
        inUse.showMessage = std::move(replacement.showMessage);
    if (replacement.openLink)
        inUse.openLink = std::move(replacement.openLink);
    if (replacement.startProgram)
        inUse.startProgram = std::move(replacement.startProgram);
    if (replacement.fileExists)
        inUse.fileExists = std::move(replacement.fileExists);
    if (replacement.random)
        inUse.random = replacement.random;
}

Replacement::~Replacement()
{
    facilities() = std::move(m_previous);
}

QString programFolder()
{
    const QString &folder = facilities().programFolder;
    return folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;
}

QString title()
{
    return programTitle();
}

void setTitle(const QString &title)
{
    programTitle() = title;
}

int versionMajor()
{
    return TESSARAN_VERSION_MAJOR;
}

int versionMinor()
{
    return TESSARAN_VERSION_MINOR;
}

int versionRevision()
{
    return TESSARAN_VERSION_PATCH;
}

void showMessage(const QString &text)
{
    if (const auto &handler = facilities().showMessage) {
        handler(text);
        return;
    }
    messageBox(text, QApplication::activeWindow())->exec();
}

std::unique_ptr<QMessageBox> messageBox(const QString &text, QWidget *parent)
{
    auto box =
        std::make_unique<QMessageBox>(QMessageBox::NoIcon, title(), text, QMessageBox::Ok, parent);
    // Only the close control: window managers that follow these hints show no minimise or
    // maximise control on the box.
    box->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                        Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Messages quote names from the program folder's files, which must never be read as markup.
    box->setTextFormat(Qt::PlainText);
    // Some desktop themes put an icon on every dialog button.
    box->button(QMessageBox::Ok)->setIcon(QIcon());
    return box;
}

bool fileExists(const QString &path)
{
    if (const auto &test = facilities().fileExists)
        return test(path);
    return QFileInfo(path).isFile();
}

void shellOpen(const QString &link)
{
    const QUrl url(link, QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != u"http" && url.scheme() != u"https"))
        return;
    if (const auto &opener = facilities().openLink) {
        opener(link);
        return;
    }
    QDesktopServices::openUrl(url);
}

bool startProgram(const QString &path)
{
    if (const auto &starter = facilities().startProgram)
        return starter(path);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    // The path is the program itself: no shell, no splitting at blanks.
    return QProcess::startDetached(path, {});
}

RandomSource &random()
{
    static ClockRandomSource clockSource;
    RandomSource *replaced = facilities().random;
    return replaced ? *replaced : clockSource;
}

void installFontSubstitutes()
{
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Microsoft Sans Serif"),
                                QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
}

namespace {

struct ChosenFamily
{
    QString family;
    bool designedMetrics = false;
};

const ChosenFamily &chosenFamily(const QString &designed)
{
    static const QHash<QString, QString> standIns = {
        {QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("Arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")},
    };
    static QHash<QString, ChosenFamily> chosen;
    auto known = chosen.constFind(designed);
    if (known == chosen.constEnd()) {
        // The installed families, not QFontDatabase::hasFamily(), which first has
        // fontconfig resolve the name as an alias.
        const QStringList installed = QFontDatabase::families();
        const QString standIn = standIns.value(designed);
        ChosenFamily family{designed, true};
        if (!installed.contains(designed, Qt::CaseInsensitive)) {
            const bool standInInstalled =
                !standIn.isEmpty() && installed.contains(standIn, Qt::CaseInsensitive);
            family = {standInInstalled ? standIn : designed, standInInstalled};
        }
        known = chosen.insert(designed, family);
    }
    return *known;
}

} // namespace

QString fontFamily(const QString &designed)
{
    return chosenFamily(designed).family;
}

bool hasDesignedMetrics(const QString &designed)
{
    return chosenFamily(designed).designedMetrics;
}

void endProgram()
{
    QCoreApplication::exit(0);
}

} // namespace Toolkit
