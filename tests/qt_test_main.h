// The main of the Qt test programs: Qt started as the lesson and drn2-config
// start it (message filter, Fusion style, Qt's Bulgarian translation), then
// the tests, their temporary folders on a disk that keeps files
// (tests/test_folders.h). The caller sets QT_QPA_PLATFORM (offscreen or
// xcb) first.
// A modal box that nobody answers fails the running test within a bounded
// time, with the box's text, and is closed so that the test goes on.
#pragma once

#include "platform/qt/qt_start.h"
#include "tests/test_folders.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

// How long a modal box may stay open unanswered (milliseconds).
inline int& UnansweredBoxLimitMs() {
  static int limit = 15000;
  return limit;
}

// The text a test failure gives for a modal box: its caption and message.
inline QString ModalBoxText(QWidget* box) {
  QString text = box->windowTitle();
  if (auto* message = qobject_cast<QMessageBox*>(box)) text += QStringLiteral(": ") + message->text();
  return text;
}

// Watches the application's modal box on a timer: one that stays the same
// longer than UnansweredBoxLimitMs() fails the test and is closed.
inline void WatchForUnansweredBoxes() {
  auto* timer = new QTimer(qApp);
  QObject::connect(timer, &QTimer::timeout, [] {
    static QPointer<QWidget> watched;
    static QElapsedTimer since;
    QWidget* box = QApplication::activeModalWidget();
    if (box != watched) {
      watched = box;
      since.start();
      return;
    }
    if (!box || since.elapsed() < UnansweredBoxLimitMs()) return;
    ADD_FAILURE() << "A modal box nobody answered for " << UnansweredBoxLimitMs()
                  << " ms: " << ModalBoxText(box).toStdString();
    watched = nullptr;
    if (auto* dialog = qobject_cast<QDialog*>(box)) {
      dialog->reject();
    } else {
      box->close();
    }
  });
  timer->start(100);
}

inline int RunQtTests(int argc, char** argv) {
  KeepTestFoldersOnDisk(argv[0]);
  const auto app = StartQtApplication(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  WatchForUnansweredBoxes();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
