#include "DisplayStart.h"
#include "MDIForm1.h"

int main(int argc, char *argv[])
{
    const std::unique_ptr<QApplication> app = Toolkit::startApplication(argc, argv);
    MDIForm1 mainWindow;
    mainWindow.showMaximized();
    return app->exec();
}
