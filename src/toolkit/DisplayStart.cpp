#include "DisplayStart.h"

#include <QByteArray>
#include <QList>

#include <cstdio>
#include <cstdlib>
#include <mutex>

#include <unistd.h>

namespace Toolkit {

namespace {

struct HeldMessage
{
    QtMsgType type;
    QByteArray file;
    int line;
    QByteArray function;
    QByteArray category;
    QString text;
};

struct Start
{
    std::mutex lock;
    QList<HeldMessage> held;
    QtMessageHandler previous = nullptr;
};

Start &start()
{
    static Start instance;
    return instance;
}

QByteArray noDisplayLine()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    QByteArray reason;
    if (!platform.isEmpty() && !platform.startsWith("xcb"))
        reason = "the window system \"" + platform + "\" could not be started";
    else if (qEnvironmentVariableIsEmpty("DISPLAY"))
        reason = "DISPLAY is not set";
    else
        reason = "DISPLAY is " + qgetenv("DISPLAY");
    return "tessaran: cannot connect to a display (" + reason + ")\n";
}

// While the application connects, Qt's warnings wait, and its fatal error about a missing
// display ends the program quietly: Qt would abort and leave a core file.
void whileConnecting(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg) {
        const QByteArray line = noDisplayLine();
        std::fwrite(line.constData(), 1, std::size_t(line.size()), stderr);
        std::fflush(stderr);
        ::_exit(1);
    }
    const std::lock_guard guard(start().lock);
    start().held.append(
        {type, context.file, context.line, context.function, context.category, text});
}

} // namespace

std::unique_ptr<QApplication> startApplication(int &argc, char **argv)
{
    start().previous = qInstallMessageHandler(whileConnecting);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(start().previous);

    const std::lock_guard guard(start().lock);
    for (const HeldMessage &message : std::as_const(start().held)) {
        const QMessageLogContext context(message.file.constData(), message.line,
                                         message.function.constData(),
                                         message.category.constData());
        if (start().previous)
            start().previous(message.type, context, message.text);
        else
            std::fprintf(stderr, "%s\n", qPrintable(message.text));
    }
    start().held.clear();
    return application;
}

} // namespace Toolkit
