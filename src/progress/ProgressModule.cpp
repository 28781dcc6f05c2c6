// The progress window as a module of its own, loaded when the window is first opened, so
// that the program starts without loading the chart library.
#include "ProgressWindow.h"

extern "C" Q_DECL_EXPORT QWidget *tessaranProgressWindow(const ProgressWindowHost &host)
{
    return makeProgressWindow(host);
}
