// The lesson has one ending, whichever way it comes; a handler that pauses
// the lesson resumes it even when a box fails; one running lesson per
// folder; a report with answers is never replaced without a copy.
#include "config/codepage.h"
#include "lesson_window/lesson_window.h"
#include "messages/message_catalogue.h"
#include "tasks_window/tasks_window.h"
#include "test_platform.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>
#include <future>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using ui::MessageAnswer;

const QString kHeading = QStringLiteral("Има въведен текст по следните задачи:\r\n");

// The session ends (a signal) while the box that follows the exit question
// is open: 4 (the report cannot be written) or 6 (characters became "?").
class SessionEndDuringTheExitBox : public testing::TestWithParam<int> {};

TEST_P(SessionEndDuringTheExitBox, EndsOnceAndWritesTheReportOnce) {
  const int box = GetParam();
  LessonFixture f;
  f.writeConfig({12});
  Lesson& lesson = f.start();
  f.typedAnswers().setRow(2, QStringLiteral("отговор ≤ 3"));
  if (box == LessonMessage::kReportNotWritten) {
    ASSERT_TRUE(QDir(f.dir.path()).mkdir(kReportNamePlain));
  }
  f.platform.whileShown = [&](const ui::MessageBoxRequest& r) {
    if (r.text.section(QStringLiteral("\r\n"), 0, 0) != QString::number(box)) return;
    if (box == LessonMessage::kReportCharactersLost) f.writeFile(kReportNamePlain, "as written before the signal");
    lesson.EndNow();
  };
  f.platform.answers = {MessageAnswer::Yes};  // the box itself then closes unanswered
  lesson.lessonWindow().Izhod.click();
  EXPECT_TRUE(lesson.ended());
  EXPECT_EQ(f.platform.quits, 1);
  EXPECT_EQ(f.platform.shownFirstLines(),
            (std::vector<QString>{QStringLiteral("Желаете ли изход от урока?"), QString::number(box)}));
  if (box == LessonMessage::kReportCharactersLost) {
    EXPECT_EQ(f.readFile(kReportNamePlain), QByteArray("as written before the signal"));
  }
}

INSTANTIATE_TEST_SUITE_P(Boxes, SessionEndDuringTheExitBox,
                         testing::Values(LessonMessage::kReportNotWritten, LessonMessage::kReportCharactersLost));

TEST(LessonEnd, SavingAtACheckpointGoesOn) {
  LessonFixture f;
  f.writeConfig({1, 12, 16});
  Lesson& lesson = f.start();
  lesson.lessonWindow().mnu_Wyprosi.click();
  lesson.tasksWindow().Text_Un[0].typedByUser(QStringLiteral("до точката"));
  lesson.SaveNow();
  EXPECT_FALSE(lesson.ended());
  EXPECT_EQ(f.platform.quits, 0);
  EXPECT_TRUE(lesson.tasksWindow().Timer_n.enabled());
  EXPECT_EQ(f.readFile(kReportNamePlain), ToCodePage(kHeading + QStringLiteral("Задача  1\r\nдо точката\r\n")));
}

// A box that fails (throws) inside a handler that paused the countdown or
// moved the list's selection: the switch question, or the question before
// a harder task (after the switch was confirmed).
class FailingBox : public testing::TestWithParam<std::uint8_t> {};

TEST_P(FailingBox, LeavesTheCountdownRunningAndTheCurrentTaskChosen) {
  LessonFixture f;
  f.writeConfig({1, 16, 25});
  Lesson& lesson = f.start();
  lesson.lessonWindow().mnu_Wyprosi.click();
  TasksWindow& t = lesson.tasksWindow();
  lesson.store().list(Holder::Kavro_Glos, QStringLiteral("Wremena(4)")).setRow(3, QStringLiteral("2"));
  ASSERT_TRUE(t.Timer_n.enabled());
  ASSERT_EQ(t.CurrentTask, 1);
  const QString failing = TasksMessageBox(GetParam()).text;
  f.platform.answers = {MessageAnswer::Yes};
  f.platform.whileShown = [&failing](const ui::MessageBoxRequest& r) {
    if (r.text == failing) throw std::runtime_error("no box");
  };
  EXPECT_THROW(t.List_Un[1].clickedByUser(2), std::runtime_error);
  EXPECT_TRUE(t.Timer_n.enabled());
  EXPECT_EQ(t.CurrentTask, 1);
  EXPECT_EQ(t.List_Un[1].selected(), 0);
}

INSTANTIATE_TEST_SUITE_P(Boxes, FailingBox, testing::Values(TasksMessage::kSwitchTask, TasksMessage::kHarderTask));

// A second copy of the lesson in the same folder would overwrite the
// first's report when it ends.
TEST(OneLessonPerFolder, ASecondCopyIsToldAndEnds) {
  LessonFixture f;
  f.writeConfig({12});
  Lesson& first = f.start();
  f.typedAnswers().setRow(2, QStringLiteral("отговор на първото копие"));
  for (int copy = 0; copy < 2; ++copy) {
    TestPlatform platform;
    Lesson second(platform, LessonFolder(f.dir.path()), LessonStore::LoadBuiltIn());
    second.Start();
    EXPECT_TRUE(second.ended());
    EXPECT_EQ(platform.quits, 1);
    EXPECT_EQ(platform.shownFirstLines(), std::vector<QString>{QStringLiteral("9")});
    EXPECT_EQ(platform.shown.at(0).icon, ui::MessageIcon::Critical);
    EXPECT_TRUE(platform.created.empty());  // no window shown
    second.EndNow();
    EXPECT_FALSE(QFile::exists(f.path(kReportNamePlain)));
  }
  first.EndNow();
  EXPECT_EQ(f.readFile(kReportNamePlain), ToCodePage(kHeading + QStringLiteral("Задача  2\r\nотговор на първото копие\r\n")));
  f.lesson.reset();
  // The folder is free again.
  TestPlatform platform;
  Lesson next(platform, LessonFolder(f.dir.path()), LessonStore::LoadBuiltIn());
  next.Start();
  EXPECT_FALSE(next.ended());
  EXPECT_TRUE(platform.shown.empty());
}

// A lesson that was killed leaves its lock file naming its process id; the
// next lesson may get that same id (Wine gives it every time, Windows and
// Linux when ids come round). No running program holds that lock: it is
// taken over, and the new lesson's lock then refuses a second copy.
TEST(OneLessonPerFolder, ALockLeftByAKilledLessonIsTakenOverThoughItsIdIsInUse) {
  LessonFixture f;
  f.writeConfig({12});
  // The lock file as this very program (same id, same name) would leave it.
  QByteArray left;
  {
    QTemporaryDir elsewhere;
    QLockFile lock(elsewhere.filePath(kLessonLockName));
    ASSERT_TRUE(lock.tryLock(0));
    QFile file(elsewhere.filePath(kLessonLockName));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    left = file.readAll();
  }
  ASSERT_TRUE(left.startsWith(QByteArray::number(QCoreApplication::applicationPid()) + '\n')) << left.toStdString();
  f.writeFile(kLessonLockName, left);
  Lesson& lesson = f.start();
  EXPECT_FALSE(lesson.ended());
  EXPECT_TRUE(f.platform.shown.empty()) << f.platform.shownFirstLines().size();
  TestPlatform platform;
  Lesson second(platform, LessonFolder(f.dir.path()), LessonStore::LoadBuiltIn());
  second.Start();
  EXPECT_TRUE(second.ended());
  EXPECT_EQ(platform.shownFirstLines(), std::vector<QString>{QStringLiteral("9")});
  second.EndNow();
  lesson.EndNow();
}

// The program takes the folder's lock on a thread of its own while the
// first screen is prepared. So taken, it decides before anything of the
// lesson runs: a second copy loads no window and shows only message 9; the
// folder is free once the first has ended, and a lesson started so then
// holds it until it ends.
TEST(OneLessonPerFolder, ALockTakenOnAnotherThreadDecidesBeforeAnyWindowLoads) {
  LessonFixture f;
  f.writeConfig({12});
  const QString lockPath = f.path(kLessonLockName);
  const auto takenAside = [&lockPath] { return std::async(std::launch::async, TakeFolderLock, lockPath).get(); };
  Lesson& first = f.start();
  const QByteArray firstLock = f.readFile(kLessonLockName);
  ASSERT_FALSE(firstLock.isEmpty());
  {
    TestPlatform platform;
    Lesson second(platform, LessonFolder(f.dir.path()), LessonStore::LoadBuiltIn());
    second.Start(takenAside());
    EXPECT_TRUE(second.ended());
    EXPECT_EQ(platform.quits, 1);
    EXPECT_EQ(platform.shownFirstLines(), std::vector<QString>{QString::number(LessonMessage::kLessonAlreadyOpen)});
    EXPECT_TRUE(platform.created.empty());  // no window loaded
  }
  EXPECT_EQ(f.readFile(kLessonLockName), firstLock);
  first.EndNow();
  ASSERT_TRUE(first.ended());
  EXPECT_FALSE(QFile::exists(lockPath));

  TestPlatform platform;
  {
    Lesson next(platform, LessonFolder(f.dir.path()), LessonStore::LoadBuiltIn());
    next.Start(takenAside());
    EXPECT_FALSE(next.ended());
    EXPECT_TRUE(platform.shown.empty());
    ASSERT_FALSE(platform.created.empty());
    EXPECT_EQ(platform.created.front(), QStringLiteral("Kavro"));
    EXPECT_TRUE(takenAside().heldByAnother);
    next.EndNow();
    EXPECT_FALSE(takenAside().heldByAnother);
  }
}

// The report of an earlier session that holds answers is kept aside under
// its time before a new session writes its own; a report with the heading
// only, or the session's own earlier one, is simply replaced.
TEST(ReportKeeping, AnEarlierReportWithAnswersIsKeptUnderItsTime) {
  LessonFixture f;
  const QByteArray earlier = ToCodePage(kHeading + QStringLiteral("Задача  1\r\nотговор от вчера\r\n"));
  f.writeFile(kReportNamePlain, earlier);
  {
    QFile file(f.path(kReportNamePlain));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2026, 12, 1), QTime(8, 15, 0)), QFileDevice::FileModificationTime));
  }
  f.writeConfig({12});
  Lesson& lesson = f.start();
  lesson.SaveNow();
  f.typedAnswers().setRow(3, QStringLiteral("отговор от днес"));
  lesson.EndNow();
  const QString kept = kReportNamePlain + QStringLiteral(".20261201-081500");
  EXPECT_EQ(f.readFile(kept), earlier);
  EXPECT_EQ(f.readFile(kReportNamePlain), ToCodePage(kHeading + QStringLiteral("Задача  3\r\nотговор от днес\r\n")));
  QStringList files = QDir(f.dir.path()).entryList(QDir::Files);
  files.sort();
  EXPECT_EQ(files, (QStringList{QStringLiteral("DRN2.UFG"), kReportNamePlain, kept}));
}

TEST(ReportKeeping, AReportWithTheHeadingOnlyIsReplaced) {
  LessonFixture f;
  f.writeFile(kReportNamePlain, ToCodePage(kHeading));
  f.writeConfig({12});
  Lesson& lesson = f.start();
  f.typedAnswers().setRow(3, QStringLiteral("отговор от днес"));
  lesson.EndNow();
  EXPECT_EQ(QDir(f.dir.path()).entryList(QDir::Files), (QStringList{QStringLiteral("DRN2.UFG"), kReportNamePlain}));
}

}  // namespace
