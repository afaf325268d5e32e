// The main of the Qt test programs: Qt started as the lesson and drn2-config
// start it (message filter, Fusion style, Qt's Bulgarian translation), then
// the tests. The caller sets QT_QPA_PLATFORM (offscreen or xcb) first.
#pragma once

#include "platform/qt/qt_start.h"

#include <QApplication>
#include <gtest/gtest.h>

inline int RunQtTests(int argc, char** argv) {
  const auto app = StartQtApplication(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
