// How each Qt program of the lesson starts (the lesson, the settings window
// of drn2-config and the Qt tests): Qt's harmless session warnings kept off
// the terminal, the Fusion style and Qt's own Bulgarian translation, so that
// standard buttons read "Да", "Не".
#pragma once

#include <QApplication>
#include <memory>

// A display to show windows on: DISPLAY, WAYLAND_DISPLAY or an explicit
// QT_QPA_PLATFORM is set (display_posix.cpp); Windows always has its
// desktop (display_windows.cpp).
bool DisplayAvailable();

// The message filter first, then the application with its style and
// translation. When the display cannot be opened, `whenNoDisplay` (if
// given; "%1" stands for the display's name) is printed on stderr and the
// program ends with 1, where Qt alone would abort.
std::unique_ptr<QApplication> StartQtApplication(int& argc, char** argv, const QString& whenNoDisplay = {});
