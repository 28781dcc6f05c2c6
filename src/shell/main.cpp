#include "MDIForm1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    MDIForm1 mainWindow;
    mainWindow.showMaximized();
    return app.exec();
}
