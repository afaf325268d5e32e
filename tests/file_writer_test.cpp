// The file writer on every operating system: what a killed run left aside is
// removed at the next write, an existing file keeps its permissions, and a
// lesson folder that is gone (a stick pulled out) is named as such.
#include "config/file_services.h"
#include "messages/message_catalogue.h"
#include "test_files.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr qint64 kNoSuchProcess = 2147483646;  // above every system's largest process id

TEST(FileWriter, LeftAsidesOfAKilledRunGoAtTheNextWrite) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString target = dir.filePath(QStringLiteral("DRN2_01.TXT"));
  const QString killed = AsidePath(target, kNoSuchProcess, 1);
  const QString justNow = AsidePath(target, kNoSuchProcess, 2);       // may be another computer's, writing now
  const QString running = AsidePath(target, QCoreApplication::applicationPid(), 1000);  // a write of a running lesson
  const QString otherFile = AsidePath(dir.filePath(QStringLiteral("DRN2_02.TXT")), kNoSuchProcess, 1);
  Write(killed, "half", 120);
  Write(justNow, "half", 0);
  Write(running, "half", 120);
  Write(otherFile, "half", 120);
  ASSERT_EQ(QFileInfo(killed).fileName(), QStringLiteral(".DRN2_01.TXT.%1.1.tmp").arg(kNoSuchProcess));

  WriteFailure why = WriteFailure::Other;
  ASSERT_TRUE(WriteWholeFile(target, "answer", &why));
  EXPECT_EQ(why, WriteFailure::None);
  EXPECT_EQ(Read(target), QByteArray("answer"));
  const QStringList expected = {QFileInfo(otherFile).fileName(), QFileInfo(justNow).fileName(),
                                QFileInfo(running).fileName(), QStringLiteral("DRN2_01.TXT")};
  QStringList sorted = expected;
  sorted.sort();
  EXPECT_EQ(Entries(dir.path()), sorted);
}

TEST(FileWriter, NamesLikeAsidesButNotMadeByTheWriterStay) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString target = dir.filePath(QStringLiteral("A.TXT"));
  const QStringList strangers = {QStringLiteral(".A.TXT.tmp"), QStringLiteral(".A.TXT.x.1.tmp"),
                                 QStringLiteral(".A.TXT.12.1.2.tmp"), QStringLiteral(".A.TXT.-5.1.tmp")};
  for (const QString& name : strangers) Write(dir.filePath(name), "kept", 120);
  ASSERT_TRUE(WriteWholeFile(target, "answer"));
  for (const QString& name : strangers) EXPECT_TRUE(QFileInfo::exists(dir.filePath(name))) << name.toStdString();
}

TEST(FileWriter, FolderGoneIsNamedAsARemovedMedium) {
  QString folder;
  {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    folder = dir.path();
  }
  ASSERT_FALSE(QFileInfo::exists(folder));
  TextWrite outcome;
  EXPECT_FALSE(WriteCodePageFile(LessonFolder(folder), QStringLiteral("DRN2_01.TXT"), QStringLiteral("x"), &outcome));
  EXPECT_EQ(outcome.failure, WriteFailure::MediumGone);
  EXPECT_EQ(WriteFailureText(outcome.failure),
            QStringLiteral("носителят (напр. флашката) е изваден или папката на урока вече я няма."));
}

#ifndef _WIN32  // Windows files carry the folder's permissions (ACLs), not modes of their own
class KeptPermissions : public testing::TestWithParam<QFileDevice::Permissions> {};

TEST_P(KeptPermissions, ExistingFileKeepsItsPermissions) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString target = dir.filePath(QStringLiteral("otgovori@drn2.bg"));
  Write(target, "old");
  ASSERT_TRUE(QFile::setPermissions(target, GetParam()));
  ASSERT_TRUE(WriteWholeFile(target, "new"));
  EXPECT_EQ(Read(target), QByteArray("new"));
  const auto ownerGroupOther = QFileDevice::Permissions::fromInt(0x7077);  // without the "user" copy of the owner bits
  EXPECT_EQ(QFile::permissions(target) & ownerGroupOther, GetParam());
}

using P = QFileDevice;
INSTANTIATE_TEST_SUITE_P(
    Modes, KeptPermissions,
    testing::Values(P::Permissions(P::ReadOwner | P::WriteOwner),                               // private report
                    P::Permissions(P::ReadOwner | P::WriteOwner | P::ReadGroup),                // the teacher's group
                    P::Permissions(P::ReadOwner | P::ReadGroup | P::ReadOther),                 // marked read-only
                    P::Permissions(P::ReadOwner | P::WriteOwner | P::ReadGroup | P::WriteGroup |
                                   P::ReadOther | P::WriteOther)));                              // shared by everyone
#endif

}  // namespace
