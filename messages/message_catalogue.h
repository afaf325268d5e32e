// The two message catalogues: every message box of the lesson comes from one
// of them. A caller passes the message code and gets "Yes" or "No" back.
#pragma once

#include "config/file_services.h"
#include "platform/platform.h"

#include <QString>
#include <cstdint>

// The lesson window's catalogue.
namespace LessonMessage {
constexpr std::uint8_t kConfigMissing = 1;  // no matching configuration file
constexpr std::uint8_t kExitQuestion = 2;   // "Желаете ли изход от урока?"
constexpr std::uint8_t kConfigInvalid = 3;  // wrong length or values
constexpr std::uint8_t kReportNotWritten = 4;  // the reason; leave without the report?
constexpr std::uint8_t kConfigUnreadable = 5;
constexpr std::uint8_t kReportCharactersLost = 6;  // the characters written as "?"
constexpr std::uint8_t kUnexpectedFault = 7;       // what went wrong; the lesson goes on
constexpr std::uint8_t kFolderTakesNoFiles = 8;    // at start: the reason; nothing will be saved
constexpr std::uint8_t kLessonAlreadyOpen = 9;     // another copy runs in the folder (its lock file)
constexpr std::uint8_t kAnswersRestored = 10;      // at start: the tasks whose answers came back
constexpr std::uint8_t kRecoveryDamaged = 11;      // at start: the name the damaged recovery file now has
}  // namespace LessonMessage

// The tasks window's catalogue.
namespace TasksMessage {
constexpr std::uint8_t kSwitchTask = 2;
constexpr std::uint8_t kHarderTask = 3;
constexpr std::uint8_t kAnswerNotSaved = 4;  // the reason
constexpr std::uint8_t kCharactersLost = 5;  // the characters written as "?"
constexpr std::uint8_t kNoSolutionToSave = 6;  // the answer file kept (its name), or none
}  // namespace TasksMessage

// The box a code stands for (exposed for tests and for the Qt binding).
// `detail` fills the line of the messages that name a reason, characters
// or a fault; the other messages ignore it.
ui::MessageBoxRequest LessonMessageBox(std::uint8_t code, const QString& detail = {});
ui::MessageBoxRequest TasksMessageBox(std::uint8_t code, const QString& detail = {});

QString Greska_Otgowor1(ui::Platform& platform, const std::uint8_t& Ot_kyde, const QString& detail = {});
QString Greska_Otgowor2(ui::Platform& platform, const std::uint8_t& Ot_kyde, const QString& detail = {});

// The reason a file could not be written, as the student reads it.
QString WriteFailureText(WriteFailure failure);
// Why the lesson writes no files in its folder, by drive type (empty for
// the drives it writes on).
QString DriveRefusalText(std::uint8_t driveType);
// Characters written as "?", as the student reads them: "≤ ü"; one that
// would show as nothing (a combining accent, U+200F) by its code point. At
// most kLostCharactersShown of them, then "и още N", so the box stays small.
constexpr int kLostCharactersShown = 60;
QString LostCharactersText(const QStringList& characters);
