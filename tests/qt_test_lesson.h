// A lesson on the real Qt platform for tests that send the widgets real
// input: a lesson folder with a configuration, the widgets by control name,
// and a helper that answers message boxes as the student would; also a
// picture put into the lesson window's box, and the check that a window
// lies inside the screen.
#pragma once

#include "app/lesson.h"
#include "config/config_settings.h"
#include "config/drive_type.h"
#include "lesson_window/lesson_window.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/window_widget.h"
#include "tests/qt_test_main.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>

class QtInputLesson : public testing::Test {
 protected:
  QTemporaryDir dir;
  std::unique_ptr<QtPlatform> platform;
  std::unique_ptr<Lesson> lesson;

  // Starts the lesson with every flag 1..26 on except `off`.
  void start(std::initializer_list<int> off = {}) {
    ConfigSettings s;
    for (int k = 1; k <= 26; ++k) s.flags[k - 1] = 1;
    for (int k : off) s.flags[k - 1] = 0;
    s.times.fill(600);
    s.guidance.fill(300);
    s.levels.fill(1);
    startWith(s);
  }
  // Starts the lesson with `s` written as its DRN2.UFG.
  void startWith(const ConfigSettings& s) {
    QFile f(dir.filePath(QStringLiteral("DRN2.UFG")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(s.toFile());
    f.close();
    platform = std::make_unique<QtPlatform>(dir.path(), DriveTypeOf);
    lesson = std::make_unique<Lesson>(*platform, LessonFolder(dir.path()), LessonStore::LoadBuiltIn());
    lesson->Start();
    settle();
  }
  void TearDown() override {
    if (lesson) {
      EXPECT_EQ(lesson->store().unknownNames(), QStringList()) << "a table name the lesson does not carry";
    }
    lesson.reset();
    platform.reset();
    QCoreApplication::processEvents();
  }
  // Lets the event loop run as a student's pause does.
  static void settle(int ms = 150) { QTest::qWait(ms); }

  WindowWidget* widget(const ui::Window& w) { return platform->widgetOf(w); }
  template <class W>
  W* child(const ui::Window& w, const QString& name) {
    if (!widget(w)) {
      ADD_FAILURE() << w.name().toStdString() << " has no widget: it was never shown";
      return nullptr;
    }
    W* found = widget(w)->findChild<W*>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
  }
  // Answers every message box that opens with Yes until the helper dies.
  std::unique_ptr<QTimer> answerYes() {
    auto timer = std::make_unique<QTimer>();
    QObject::connect(timer.get(), &QTimer::timeout, [] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        box->button(QMessageBox::Yes) ? box->button(QMessageBox::Yes)->click() : box->accept();
      }
    });
    timer->start(40);
    return timer;
  }
  // A press and a release of `button` at `pos` of `target`, at a human pace.
  static void click(QWidget* target, QPoint pos, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mousePress(target, button, Qt::NoModifier, pos);
    QTest::qWait(120);
    QTest::mouseRelease(target, button, Qt::NoModifier, pos);
    QTest::qWait(120);
  }
};

// Puts picture `index` of the lesson's pictures into the lesson window's box.
inline void ShowLessonPicture(Lesson& lesson, int index) {
  LessonWindow& k = lesson.lessonWindow();
  k.PictureIndex = index;
  k.PictureSource = 1;
  k.Picture_Ur0.setPicture(lesson.store().picture(Holder::Kavro_Gra, QStringLiteral("Grafika_G"), index));
}

// A shown top-level window lies, with its frame, inside the available screen area.
inline void ExpectInsideScreen(QWidget* w) {
  const QRect screen = w->screen()->availableGeometry();
  EXPECT_TRUE(screen.contains(w->frameGeometry()))
      << w->objectName().toStdString() << " " << w->frameGeometry().width() << "x" << w->frameGeometry().height()
      << "+" << w->frameGeometry().x() << "+" << w->frameGeometry().y() << " in " << screen.width() << "x"
      << screen.height();
}
