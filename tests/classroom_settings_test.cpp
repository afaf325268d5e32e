// The three ready settings files under classrooms: each starts
// the lesson without a message and gives the student what the teachers'
// guide promises.
#include "config/config_flag.h"
#include "config/config_settings.h"
#include "lesson_window/lesson_window.h"
#include "lesson_window/level_window.h"
#include "tasks_window/tasks_window.h"
#include "test_platform.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Starts the lesson in a folder whose DRN2.UFG is written from a ready file.
Lesson& StartWith(LessonFixture& f, const char* name) {
  QFile in(QStringLiteral(DRN2_SOURCE_DIR "/classrooms/") + QLatin1String(name));
  EXPECT_TRUE(in.open(QIODevice::ReadOnly)) << name;
  QString error;
  const auto settings = ConfigSettings::FromText(QString::fromUtf8(in.readAll()), &error);
  EXPECT_TRUE(settings) << error.toStdString();
  f.writeFile(QStringLiteral("DRN2.UFG"), settings ? settings->toFile() : QByteArray());
  Lesson& lesson = f.start();
  EXPECT_TRUE(f.platform.shown.empty()) << name;
  return lesson;
}

int Flag(Lesson& lesson, int k) {
  return ConfigFlag(lesson.store().list(Holder::Store, QStringLiteral("Otgowori(2)")), k);
}

TEST(ClassroomSettings, GuidedLessonKeepsTheClassTogether) {
  LessonFixture f;
  Lesson& lesson = StartWith(f, "guided-lesson.settings");
  LessonWindow& k = lesson.lessonWindow();
  TasksWindow& t = lesson.tasksWindow();
  EXPECT_TRUE(k.List_Ur0.enabled());
  EXPECT_FALSE(k.mnu_Wyprosi.enabled());  // tasks only after every point is viewed
  EXPECT_EQ(Flag(lesson, 17), 0);         // plan locked while a point's time runs
  EXPECT_EQ(Flag(lesson, 18), 0);         // every visit gets the full time
  EXPECT_EQ(t.List_Un[1].count(), 10);
  EXPECT_FALSE(t.mnu_All_zadachi.enabled());
  EXPECT_TRUE(t.List_Un[0].enabled());  // dictionary
  EXPECT_EQ(Flag(lesson, 5), 1);
  EXPECT_EQ(Flag(lesson, 6), 1);
  EXPECT_EQ(Flag(lesson, 12), 1);
  for (int i = 1; i <= 9; ++i) EXPECT_TRUE(k.Sydyrv_pla[i].enabled()) << i;
}

TEST(ClassroomSettings, SelfStudyOpensEverything) {
  LessonFixture f;
  Lesson& lesson = StartWith(f, "self-study.settings");
  LessonWindow& k = lesson.lessonWindow();
  TasksWindow& t = lesson.tasksWindow();
  EXPECT_TRUE(k.List_Ur0.enabled());
  EXPECT_TRUE(k.mnu_Wyprosi.enabled());
  EXPECT_EQ(Flag(lesson, 17), 1);
  EXPECT_EQ(Flag(lesson, 18), 1);
  EXPECT_EQ(t.List_Un[1].count(), 15);  // every task with a statement, none without
  EXPECT_TRUE(t.List_Un[1].enabled());
  EXPECT_TRUE(t.List_Un[0].enabled());
  EXPECT_EQ(Flag(lesson, 5), 1);
  EXPECT_EQ(Flag(lesson, 6), 1);
  EXPECT_EQ(Flag(lesson, 12), 1);
  EXPECT_TRUE(k.mnu_Cwqt.enabled());
  EXPECT_TRUE(k.mnu_Fokus.enabled());
  EXPECT_TRUE(lesson.levelWindow().Wremena3.enabled());
  EXPECT_TRUE(lesson.levelWindow().Wremena5.enabled());
}

TEST(ClassroomSettings, TestWithoutHintsLocksMaterialDictionaryAndSolutions) {
  LessonFixture f;
  Lesson& lesson = StartWith(f, "test-no-hints.settings");
  LessonWindow& k = lesson.lessonWindow();
  TasksWindow& t = lesson.tasksWindow();
  EXPECT_FALSE(k.List_Ur0.enabled());
  EXPECT_EQ(k.Text_U[1].text(), QStringLiteral("Достъпът до учебния материал е забранен!"));
  EXPECT_TRUE(k.mnu_Wyprosi.enabled());  // the tasks are reachable at once
  EXPECT_FALSE(t.List_Un[0].enabled());
  EXPECT_EQ(t.Text_Un[1].text(), QStringLiteral("Достъпът до речника е забранен!"));
  EXPECT_EQ(t.List_Un[1].count(), 10);
  EXPECT_TRUE(t.List_Un[1].enabled());
  EXPECT_FALSE(t.mnu_All_zadachi.enabled());
  EXPECT_EQ(Flag(lesson, 5), 0);  // no guidance during the countdown
  EXPECT_EQ(Flag(lesson, 6), 0);  // no author's solution after the time
  EXPECT_FALSE(lesson.levelWindow().Wremena3.enabled());
  EXPECT_FALSE(lesson.levelWindow().Wremena5.enabled());
  for (int i = 1; i <= 9; ++i) EXPECT_EQ(k.Sydyrv_pla[i].enabled(), i == 2) << i;
  EXPECT_TRUE(t.mnu_ZapReshen[2].enabled());  // answers are saved
  EXPECT_EQ(Flag(lesson, 12), 1);             // and reported
}

// Task 1 is a worked example whose solution the lesson always shows when its
// time is up; in the test its time does not run out within two school hours.
TEST(ClassroomSettings, TheTestShowsNoSolutionOfTask1) {
  LessonFixture f;
  Lesson& lesson = StartWith(f, "test-no-hints.settings");
  lesson.lessonWindow().mnu_Wyprosi.click();
  TasksWindow& t = lesson.tasksWindow();
  ASSERT_EQ(t.List_Un[1].selected(), 0);
  for (int tick = 0; tick < 2 * 45 * 60 * 10; ++tick) t.Timer_n.tick();
  EXPECT_FALSE(t.Text_Un[0].locked());
  EXPECT_TRUE(t.Text_Un[3].text().trimmed().isEmpty()) << t.Text_Un[3].text().left(80).toStdString();
}

}  // namespace
