// The filter in front of Qt's message handler drops only the known harmless
// session warnings and hands every other message on.
#include "platform/qt/harmless_messages.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// One table row: the message type, its logging category (nullptr stands for a message with no
// category), the text, and whether IsHarmlessPlatformMessage must call it harmless.
struct Case {
  QtMsgType type;
  const char* category;
  const char* text;
  bool harmless;
};

// Only the first row is harmless. Each other row changes one thing from it: a critical type, a
// non-default category, a prefix before the text, another QStandardPaths warning, an unrelated
// warning, or no category at all.
TEST(HarmlessMessages, OnlyTheKnownSessionWarningsAreHarmless) {
  const Case cases[] = {
      {QtWarningMsg, "default", "QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/runtime-root'", true},
      {QtCriticalMsg, "default", "QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/runtime-root'", false},
      {QtWarningMsg, "qt.qpa.xcb", "QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/runtime-root'", false},
      {QtWarningMsg, "default", "Lesson: QStandardPaths: XDG_RUNTIME_DIR not set", false},
      {QtWarningMsg, "default", "QStandardPaths: wrong permissions on runtime directory /run/user/0", false},
      {QtWarningMsg, "default", "QFile::open: cannot open DRN2.UFG", false},
      {QtWarningMsg, nullptr, "QStandardPaths: XDG_RUNTIME_DIR not set", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsHarmlessPlatformMessage(c.type, c.category, QString::fromUtf8(c.text)), c.harmless)
        << c.text << " / " << (c.category ? c.category : "(none)");
}

// Every text that reaches Record. It is a global because a QtMessageHandler is a plain function
// with nowhere else to keep state.
QStringList received;
void Record(QtMsgType, const QMessageLogContext&, const QString& text) { received << text; }

// Record is installed first, so it is the previous handler that the filter hands on to. Only the
// harmless warning is dropped; the critical copy of the session text still passes because of its
// type. Restoring `before` ahead of the check keeps later messages out of `received`.
TEST(HarmlessMessages, FilterPassesOtherMessagesToThePreviousHandler) {
  const QtMessageHandler before = qInstallMessageHandler(Record);
  InstallHarmlessMessageFilter();
  qWarning("QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/runtime-x'");
  qWarning("DRN2.UFG: cannot read");
  qCritical("QStandardPaths: XDG_RUNTIME_DIR not set");
  qInstallMessageHandler(before);
  EXPECT_EQ(received, (QStringList{QStringLiteral("DRN2.UFG: cannot read"),
                                   QStringLiteral("QStandardPaths: XDG_RUNTIME_DIR not set")}));
}

}  // namespace
