// What differs on Windows, checked under Wine by tools/windows/test.sh. The
// script gives the Wine prefix D: as a CD-ROM, N: as a writable network drive,
// F: as a removable disk and the share \\server\home (the same folder as N:);
// the WindowsMedia tests run once more in a private mount namespace where
// $DRN2_FULL_DRIVE is a full disk, $DRN2_READONLY_DRIVE a read-only mount, each
// holding DRN2_01.TXT with "previous answer", and $DRN2_READONLY_NETWORK_DRIVE
// a read-only network drive.
#include "app/lesson.h"
#include "config/drive_type.h"
#include "config/file_services.h"
#include "messages/message_catalogue.h"
#include "packaging/windows/lesson_folder.h"
#include "tasks_window/tasks_window.h"
#include "test_platform.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <windows.h>
#include <aclapi.h>
#include <sddl.h>

namespace {

struct DriveCase {
  const char* folder;
  std::uint8_t type;
};

// A network folder the user may write to counts as a fixed disk (schools
// keep students' folders on a home drive or a share), as on Linux.
TEST(WindowsDriveType, EachKindOfDriveHasItsCode) {
  const DriveCase cases[] = {{"C:/", kDriveFixed},
                             {"C:/windows", kDriveFixed},
                             {"D:/", kDriveCdRom},
                             {"N:/", kDriveFixed},
                             {"F:/", kDriveRemovable},
                             {"Q:/", kDriveUnknown},
                             {"//server/home", kDriveFixed},
                             {"\\\\server\\home\\", kDriveFixed},
                             {"//server/nosuchshare", kDriveUnknown}};
  for (const auto& c : cases) EXPECT_EQ(DriveTypeOf(QString::fromLatin1(c.folder)), c.type) << c.folder;
  EXPECT_EQ(DriveTypeOf(QDir::tempPath()), kDriveFixed) << QDir::tempPath().toStdString();
}

struct SaveCase {
  const char* folder;  // empty: the fixture's own folder on C:
  bool canSave;
};

TEST(WindowsDriveType, OnlyAFixedOrRemovableDriveLetsTheLessonSave) {
  for (const SaveCase c : {SaveCase{"", true}, SaveCase{"F:/", true}, SaveCase{"D:/", false}, SaveCase{"N:/", true},
                           SaveCase{"//server/home", true}}) {
    LessonFixture f;
    f.writeConfig({1, 11, 12, 16});
    f.platform.driveType = DriveTypeOf(*c.folder ? QString::fromLatin1(c.folder) : f.dir.path());
    f.start();
    EXPECT_EQ(f.lesson->tasksWindow().zap_resheshenie.enabled(), c.canSave) << c.folder;
  }
}

TEST(WindowsFileWriter, ReplacesTheFileAndLeavesNothingAside) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString target = dir.filePath(QStringLiteral("DRN2_01.TXT"));
  ASSERT_TRUE(WriteWholeFile(target, "previous answer"));
  WriteFailure why = WriteFailure::Other;
  ASSERT_TRUE(WriteWholeFile(target, "new answer\r\n", &why));
  EXPECT_EQ(why, WriteFailure::None);
  QFile f(target);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("new answer\r\n"));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("DRN2_01.TXT")});
}

TEST(WindowsFileWriter, FolderInTheWayIsNamed) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("DRN2_02.TXT/inside")));
  WriteFailure why = WriteFailure::None;
  EXPECT_FALSE(WriteWholeFile(dir.filePath(QStringLiteral("DRN2_02.TXT")), "answer", &why));
  EXPECT_EQ(why, WriteFailure::InTheWay);
  EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("DRN2_02.TXT/inside"))).isDir());
}

// The Start-menu entry's choice of the student's folder.
struct FolderCase {
  const char* conf;  // nullptr: no drn2.conf
  const char* folder;
  bool refused;
};

TEST(WindowsLessonFolder, TheConfiguredFolderElseDocuments) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  _wputenv_s(L"DRN2_TEST_STUDENT", L"иван");  // qputenv would pass it through the ANSI code page
  const FolderCase cases[] = {
      {nullptr, "DOCS/DRN2", false},
      {"folder = H:\\DRN2\r\n", "H:/DRN2", false},
      {"# a comment\nfolder=N:\\old\n  folder =  \\\\server\\home\\%DRN2_TEST_STUDENT%\\DRN2  \n",
       "//server/home/иван/DRN2", false},
      {"folder = DRN2\n", "", true},
      {"folder = H:DRN2\n", "", true},
  };
  for (const auto& c : cases) {
    LessonPlaces places;
    places.startSettings = dir.filePath(QStringLiteral("drn2.conf"));
    places.documents = QStringLiteral("DOCS");
    QFile::remove(places.startSettings);
    if (c.conf) {
      QFile conf(places.startSettings);
      ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
      conf.write(c.conf);
    }
    const ChosenFolder chosen = ChooseLessonFolder(places);
    EXPECT_EQ(chosen.folder, QString::fromUtf8(c.folder)) << (c.conf ? c.conf : "none");
    EXPECT_EQ(!chosen.problem.isEmpty(), c.refused) << (c.conf ? c.conf : "none");
  }
}

// The class's settings (else the installed default) reach the student's
// folder, made where missing, also on a share named by its server.
TEST(WindowsLessonFolder, TheClassSettingsReachTheStudentsFolder) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  LessonPlaces places;
  places.classFile = dir.filePath(QStringLiteral("ProgramData/DRN2/DRN2.UFG"));
  places.defaultFile = dir.filePath(QStringLiteral("default.UFG"));
  QFile def(places.defaultFile);
  ASSERT_TRUE(def.open(QIODevice::WriteOnly));
  def.write("installed default");
  def.close();
  const QString student = dir.filePath(QStringLiteral("Documents/DRN2"));
  const auto settingsIn = [](const QString& folder) {
    QFile f(folder + QStringLiteral("/DRN2.UFG"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("none");
  };
  EXPECT_EQ(PrepareLessonFolder(student, places), QString());
  EXPECT_EQ(settingsIn(student), QByteArray("installed default"));
  ASSERT_TRUE(QDir().mkpath(QFileInfo(places.classFile).absolutePath()));
  ASSERT_TRUE(WriteWholeFile(places.classFile, "the class's settings"));
  EXPECT_EQ(PrepareLessonFolder(student, places), QString());
  EXPECT_EQ(settingsIn(student), QByteArray("the class's settings"));
  const QString shared = QStringLiteral("//server/home/10а/DRN2");
  EXPECT_EQ(PrepareLessonFolder(shared, places), QString());
  EXPECT_EQ(settingsIn(shared), QByteArray("the class's settings"));
  ASSERT_TRUE(WriteWholeFile(dir.filePath(QStringLiteral("blocked")), "a file in the way"));
  EXPECT_EQ(PrepareLessonFolder(dir.filePath(QStringLiteral("blocked/DRN2")), places),
            QStringLiteral("папката на урока %1 не може да бъде създадена")
                .arg(QDir::toNativeSeparators(dir.filePath(QStringLiteral("blocked/DRN2")))));
  ASSERT_TRUE(QFile::remove(places.defaultFile));
  ASSERT_TRUE(QFile::remove(places.classFile));
  EXPECT_EQ(PrepareLessonFolder(student, places),
            QStringLiteral("липсва ") + QDir::toNativeSeparators(places.defaultFile));
}

// The rights a folder has: its owner, whether they are its own (not
// inherited), and what each account may do.
struct FolderRights {
  std::string owner;
  bool own = false;
  std::map<std::string, ACCESS_MASK> allowed;  // by SID, "S-1-5-32-544"
};

std::string SidText(PSID sid) {
  LPWSTR text = nullptr;
  if (!ConvertSidToStringSidW(sid, &text)) return "?";
  const std::string out = QString::fromWCharArray(text).toStdString();
  LocalFree(text);
  return out;
}

FolderRights RightsOf(const QString& folder) {
  FolderRights rights;
  std::wstring path = QDir::toNativeSeparators(folder).toStdWString();
  PSID owner = nullptr;
  PACL dacl = nullptr;
  PSECURITY_DESCRIPTOR sd = nullptr;
  if (GetNamedSecurityInfoW(path.data(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION,
                            &owner, nullptr, &dacl, nullptr, &sd) != ERROR_SUCCESS) {
    return rights;
  }
  rights.owner = owner ? SidText(owner) : "none";
  SECURITY_DESCRIPTOR_CONTROL control = 0;
  DWORD revision = 0;
  GetSecurityDescriptorControl(sd, &control, &revision);
  rights.own = (control & SE_DACL_PROTECTED) != 0;
  for (DWORD i = 0; dacl && i < dacl->AceCount; ++i) {
    ACE_HEADER* ace = nullptr;
    if (!GetAce(dacl, i, reinterpret_cast<void**>(&ace)) || ace->AceType != ACCESS_ALLOWED_ACE_TYPE) continue;
    auto* allowed = reinterpret_cast<ACCESS_ALLOWED_ACE*>(ace);
    rights.allowed[SidText(&allowed->SidStart)] |= allowed->Mask;
  }
  LocalFree(sd);
  return rights;
}

// The folder of the class's settings: only the system and the
// administrators may change it and what it holds; also when a student made
// it first, open to everyone, with a drn2.conf open to everyone. (Wine keeps a folder's rights only as the owner's and everyone's
// Unix permission bits: the administrator running the test owns the folder;
// its owner, whether its rights are its own, and what the account "Users"
// may do are not seen here.)
TEST(WindowsClassFolder, OnlyAdministratorsMayChangeIt) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString planted = dir.filePath(QStringLiteral("planted"));
  ASSERT_TRUE(QDir().mkpath(planted));
  PSECURITY_DESCRIPTOR open = nullptr;
  ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:(A;OICI;FA;;;WD)", SDDL_REVISION_1, &open, nullptr));
  BOOL present = FALSE, defaulted = FALSE;
  PACL everyone = nullptr;
  GetSecurityDescriptorDacl(open, &present, &everyone, &defaulted);
  const QString plantedConf = planted + QStringLiteral("/drn2.conf");
  ASSERT_TRUE(WriteWholeFile(plantedConf, "folder = \\\\pc-of-a-student\\share\r\n"));
  for (const QString& loose : {planted, plantedConf}) {
    std::wstring path = QDir::toNativeSeparators(loose).toStdWString();
    ASSERT_EQ(SetNamedSecurityInfoW(path.data(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, everyone,
                                    nullptr),
              DWORD(ERROR_SUCCESS));
    ASSERT_TRUE(RightsOf(loose).allowed["S-1-1-0"] & FILE_WRITE_DATA) << "the rights of " << loose.toStdString() << " were not set";
  }
  LocalFree(open);

  // Who may change the folder: the system, the administrators, and the
  // administrator who runs this (an administrator is needed to save there).
  std::set<std::string> administrators = {"S-1-5-18", "S-1-5-32-544"};
  HANDLE token = nullptr;
  ASSERT_TRUE(OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token));
  BYTE user[sizeof(TOKEN_USER) + SECURITY_MAX_SID_SIZE];
  DWORD size = 0;
  ASSERT_TRUE(GetTokenInformation(token, TokenUser, user, sizeof user, &size));
  CloseHandle(token);
  administrators.insert(SidText(reinterpret_cast<TOKEN_USER*>(user)->User.Sid));
  // FILE_ADD_FILE is a file's FILE_WRITE_DATA, FILE_ADD_SUBDIRECTORY its FILE_APPEND_DATA.
  const ACCESS_MASK changing = FILE_ADD_FILE | FILE_ADD_SUBDIRECTORY | FILE_WRITE_EA | FILE_WRITE_ATTRIBUTES |
                               FILE_DELETE_CHILD | DELETE | WRITE_DAC | WRITE_OWNER;
  const QString made = dir.filePath(QStringLiteral("ProgramData/DRN2"));
  EXPECT_EQ(MakeClassFolder(made), QString());
  EXPECT_EQ(MakeClassFolder(planted), QString());
  for (const QString& path : {made, planted, plantedConf}) {
    for (const auto& [sid, mask] : RightsOf(path).allowed) {
      if (!administrators.count(sid)) {
        EXPECT_EQ(mask & changing, 0u) << path.toStdString() << ": " << sid << " may change it";
      }
    }
  }
}

// ---- in the private mount namespace only ----

QString Drive(const char* variable) {
  const char* value = std::getenv(variable);
  return value ? QString::fromLatin1(value) : QString();
}

struct MediumCase {
  const char* variable;
  WriteFailure why;
  const char* reason;
};

// A folder that may not be written: Wine answers a read-only mount with
// "access denied" (as Windows answers a folder without the right to write)
// and never with ERROR_WRITE_PROTECT, which only a write-protected medium
// gives on Windows; so here the reason is the missing right.
TEST(WindowsMedia, FullDiskOrReadOnlyFolderGivesTheReasonAndKeepsTheOldFile) {
  const MediumCase cases[] = {
      {"DRN2_FULL_DRIVE", WriteFailure::NoSpace, "няма достатъчно свободно място на диска."},
      {"DRN2_READONLY_DRIVE", WriteFailure::NoPermission, "няма право за запис в тази папка."}};
  for (const auto& c : cases) {
    const QString drive = Drive(c.variable);
    ASSERT_FALSE(drive.isEmpty()) << c.variable << " is not set: run tools/windows/test.sh";
    const LessonFolder folder(drive + QStringLiteral("/"));
    TextWrite outcome;
    const QString answer(QStringLiteral("по-дълъг отговор на задачата ").repeated(4000));  // 120 KB
    EXPECT_FALSE(WriteCodePageFile(folder, QStringLiteral("DRN2_01.TXT"), answer, &outcome)) << c.variable;
    EXPECT_EQ(outcome.failure, c.why) << c.variable;
    EXPECT_EQ(WriteFailureText(outcome.failure), QString::fromUtf8(c.reason)) << c.variable;
    EXPECT_EQ(ReadWholeFile(folder, QStringLiteral("DRN2_01.TXT")).value_or("none"), QByteArray("previous answer"))
        << c.variable;
    const QStringList left = QDir(folder.directory()).entryList({QStringLiteral(".DRN2_01.TXT.*")},
                                                               QDir::Files | QDir::Hidden | QDir::System);
    EXPECT_TRUE(left.isEmpty()) << c.variable << ": " << left.join(u' ').toStdString();
  }
}

// A share without the right to write is still refused, with its own reason.
TEST(WindowsMedia, ReadOnlyNetworkDriveIsANetworkDrive) {
  const QString drive = Drive("DRN2_READONLY_NETWORK_DRIVE");
  ASSERT_FALSE(drive.isEmpty()) << "DRN2_READONLY_NETWORK_DRIVE is not set: run tools/windows/test.sh";
  EXPECT_EQ(DriveTypeOf(drive + QStringLiteral("/")), kDriveNetwork);
  EXPECT_TRUE(QDir(drive + QStringLiteral("/")).entryList(QDir::Files | QDir::Hidden | QDir::System).isEmpty());
}

}  // namespace
