// A platform without a display for the lesson's tests: scripted message-box
// answers that record what was shown, a clipboard that counts, an injected
// drive type, and a record of windows and of the end.
#pragma once

#include "app/lesson.h"
#include "platform/platform.h"
#include "print_qstring.h"

#include <QTemporaryDir>
#include <deque>
#include <memory>
#include <vector>

class TestPlatform : public ui::Platform {
 public:
  ui::MessageAnswer showMessage(const ui::MessageBoxRequest& request) override;
  void clearClipboard() override { ++clipboardClears; }
  QStringList fontFamilies() override { return fonts; }
  // Fonts not installed fall back to the first installed family; sizes are
  // drawn as asked plus a scripted adjustment.
  QString effectiveFontFamily(const QString& family) override {
    return fonts.contains(family) || fonts.isEmpty() ? family : fonts.first();
  }
  double effectiveFontSize(const QString&, double size) override { return size + sizeAdjustment; }
  double sizeAdjustment = 0;
  std::uint8_t currentDriveType() override { return driveType; }
  void popupMenu(ui::Window& window, ui::Menu& menu) override;
  double logicalDpi() override { return 96; }
  void windowCreated(ui::Window& window) override;
  void windowDestroyed(ui::Window& window) override;
  void quit() override { ++quits; }
  // Tasks wait until the test says the event is done (runDeferred).
  void runLater(std::function<void()> task) override { deferred.push_back(std::move(task)); }
  void runDeferred();
  std::vector<std::function<void()>> deferred;

  // Runs while a box is open, before it is answered (a signal arriving
  // then, or a fault of the box itself).
  std::function<void(const ui::MessageBoxRequest&)> whileShown;
  // Answers given to Yes/No boxes in turn; No when the script runs out.
  std::deque<ui::MessageAnswer> answers;
  std::vector<ui::MessageBoxRequest> shown;
  int clipboardClears = 0;
  int quits = 0;
  // Pop-up menus shown ("Kavro: mnu_Sydyrv_plan"); the item to choose in the next one.
  std::vector<QString> popups;
  int popupChoice = 0;
  std::uint8_t driveType = 2;
  QStringList fonts = {QStringLiteral("Times New Roman"), QStringLiteral("Arial")};
  std::vector<QString> created;
  std::vector<QString> destroyed;
  // Windows created and boxes shown, in order ("Kavro", "message 1").
  std::vector<QString> events;

  // The first text line of each box shown ("1", "Желаете ли изход от урока?").
  std::vector<QString> shownFirstLines() const;
};

#ifndef _WIN32
// Run as root, this process becomes the ordinary user nobody (65534), so that
// rights count as they do for a student; false when that failed.
bool DropRootRights();
#endif

// A lesson folder in a fresh temporary directory, with the built-in store.
struct LessonFixture {
  QTemporaryDir dir;
  TestPlatform platform;
  std::unique_ptr<Lesson> lesson;

  LessonFixture();
  // Every table name the lesson asked for is one it carries.
  ~LessonFixture();
  QString path(const QString& name) const { return dir.filePath(name); }
  void writeFile(const QString& name, const QByteArray& bytes) const;
  QByteArray readFile(const QString& name) const;
  // The answers typed so far: row k holds task k's.
  RowList& typedAnswers() { return lesson->store().list(Holder::Kavro_n, QStringLiteral("List_Un(3)")); }
  // Creates the lesson (nothing loaded yet); Start() runs the start-up.
  Lesson& make();
  Lesson& start();
  // Writes DRN2.UFG with every flag as given (flag k at index k - 1).
  void writeConfig(const std::vector<int>& setFlags, int tasks = 20, int offered = 15);
};
