#include "DisplayStart.h"
#include "MDIForm1.h"
#include "ProgramFolder.h"
#include "StartOptions.h"
#include "Toolkit.h"

#include <QTimer>

#include <cstdio>
#include <optional>

int main(int argc, char *argv[])
{
    // Help, the version and a wrong command line are answered before the program connects
    // to the display, so that they need none.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const StartOptions asked = parseStartOptions(withoutToolkitOptions(arguments), QString());
    if (asked.action == StartOptions::Action::ShowHelp ||
        asked.action == StartOptions::Action::ShowVersion) {
        std::fputs(asked.text.toLocal8Bit().constData(), stdout);
        return 0;
    }
    if (asked.action == StartOptions::Action::Refuse) {
        std::fputs(asked.text.toLocal8Bit().constData(), stderr);
        return WrongCommandLine;
    }

    const std::unique_ptr<QApplication> app = Toolkit::startApplication(argc, argv);
    // The toolkit has taken its own options (-platform, -style, …) out of the arguments.
    const StartOptions options =
        parseStartOptions(app->arguments(), qEnvironmentVariable(FolderVariable));
    if (options.action != StartOptions::Action::Run) {
        std::fputs(options.text.toLocal8Bit().constData(), stderr);
        return WrongCommandLine;
    }
    const ProgramFolder::Choice folder =
        ProgramFolder::choose(options.folder, QCoreApplication::applicationDirPath());
    // With no folder asked for, the program reads its own folder as it always has.
    std::optional<Toolkit::Replacement> askedFolder;
    if (!options.folder.isEmpty())
        askedFolder.emplace(Toolkit::Facilities{.programFolder = folder.folder});

    MDIForm1 mainWindow;
    mainWindow.showMaximized();
    if (!folder.message.isEmpty())
        QTimer::singleShot(0, &mainWindow,
                           [message = folder.message] { Toolkit::showMessage(message); });
    return app->exec();
}
