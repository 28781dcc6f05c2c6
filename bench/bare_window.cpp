// The yardstick for start-up: a bare Qt 6 main window with the program's seven menu items,
// given the program's restored size and shown maximised as the program's main window is
// (where there is no window manager to maximise it, both keep that size), and nothing else.

#include "Twips.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("BareWindow"));
    for (const char *item : {"Help", "Start", "Advanced", "Names", "Progress", "About", "Exit"})
        window.menuBar()->addAction(QString::fromLatin1(item));
    window.resize(Twips::size(4680, 3195));
    window.showMaximized();
    return app.exec();
}
