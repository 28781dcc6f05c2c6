// The yardstick for start-up: a bare Qt 6 main window with a menu bar, shown maximised as
// the program's main window is, and nothing else.

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("BareWindow"));
    for (const char *item : {"Help", "Start", "Advanced", "About", "Exit"})
        window.menuBar()->addAction(QString::fromLatin1(item));
    window.showMaximized();
    return app.exec();
}
