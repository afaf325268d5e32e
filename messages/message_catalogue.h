// The two message catalogues: every message box of the lesson comes from one
// of them. A caller passes the message code and gets "Yes" or "No" back.
#pragma once

#include "platform/platform.h"

#include <QString>
#include <cstdint>

// The lesson window's catalogue.
namespace LessonMessage {
constexpr std::uint8_t kConfigMissing = 1;  // no matching configuration file
constexpr std::uint8_t kExitQuestion = 2;   // "Желаете ли изход от урока?"
constexpr std::uint8_t kConfigInvalid = 3;  // wrong length or values
constexpr std::uint8_t kReportNotWritten = 4;
constexpr std::uint8_t kConfigUnreadable = 5;
}  // namespace LessonMessage

// The tasks window's catalogue.
namespace TasksMessage {
constexpr std::uint8_t kSwitchTask = 2;
constexpr std::uint8_t kHarderTask = 3;
constexpr std::uint8_t kAnswerNotSaved = 4;
}  // namespace TasksMessage

// The box a code stands for (exposed for tests and for the Qt smoke test).
ui::MessageBoxRequest LessonMessageBox(std::uint8_t code);
ui::MessageBoxRequest TasksMessageBox(std::uint8_t code);

QString Greska_Otgowor1(ui::Platform& platform, const std::uint8_t& Ot_kyde);
QString Greska_Otgowor2(ui::Platform& platform, const std::uint8_t& Ot_kyde);
