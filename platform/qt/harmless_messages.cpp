/*
 * Drops warnings of Qt's default category whose text starts with one of the listed prefixes, and
 * passes every other message to the handler that was in place before.
 */
#include "platform/qt/harmless_messages.h"

#include <QMessageLogContext>
#include <cstring>

namespace {

// Warnings of Qt's default category that only describe the session.
constexpr const char* kHarmlessPrefixes[] = {
    "QStandardPaths: XDG_RUNTIME_DIR not set",
};

QtMessageHandler previousHandler = nullptr;

void FilterMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (IsHarmlessPlatformMessage(type, context.category, text)) return;
  // This assumes the install step has already stored the earlier handler.
  previousHandler(type, context, text);
}

}  // namespace

bool IsHarmlessPlatformMessage(QtMsgType type, const char* category, const QString& text) {
  // A null category is turned away before strcmp.
  if (type != QtWarningMsg || !category || std::strcmp(category, "default") != 0) return false;
  for (const char* prefix : kHarmlessPrefixes)
    if (text.startsWith(QLatin1String(prefix))) return true;
  return false;
}

void InstallHarmlessMessageFilter() {
  if (previousHandler) return;  // already in place
  previousHandler = qInstallMessageHandler(FilterMessage);
}
