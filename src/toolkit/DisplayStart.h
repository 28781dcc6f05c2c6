#pragma once

#include <QApplication>

#include <memory>

namespace Toolkit {

/// Connects the program to the window system. Without a display to connect to, the program
/// ends here with one line on standard error and status 1, where Qt would print its own
/// text and abort. Messages Qt gives while connecting appear once it has connected.
std::unique_ptr<QApplication> startApplication(int &argc, char **argv);

} // namespace Toolkit
