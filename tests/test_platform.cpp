/*
 * Gives the display-less platform its recording: boxes shown and windows created land in `events`
 * in order, scripted answers are used front first, and deferred tasks run only when a test calls
 * runDeferred. LessonFixture builds a Lesson over its temporary folder with the built-in store;
 * make() or start() must come before any use of `lesson`.
 */
#include "test_platform.h"

#include "config/config_settings.h"
#include "platform/window.h"

#include <QFile>
#include <gtest/gtest.h>
#ifndef _WIN32
#include <grp.h>
#include <unistd.h>
#endif
#include <stdexcept>

ui::MessageAnswer TestPlatform::showMessage(const ui::MessageBoxRequest& request) {
  shown.push_back(request);
  // Only the text before the first CR LF is recorded, e.g. "1" for a box whose text starts
  // "1\r\n".
  events.push_back(QStringLiteral("message ") + request.text.section(QStringLiteral("\r\n"), 0, 0));
  if (whileShown) whileShown(request);
  // Ok-only boxes take no scripted answer, so the script covers just the boxes that ask.
  if (request.buttons == ui::MessageButtons::Ok) return ui::MessageAnswer::Ok;
  if (answers.empty()) return ui::MessageAnswer::No;
  const ui::MessageAnswer a = answers.front();
  answers.pop_front();
  return a;
}

void TestPlatform::windowCreated(ui::Window& window) {
  created.push_back(window.name());
  events.push_back(window.name());
}
void TestPlatform::popupMenu(ui::Window& window, ui::Menu& menu) {
  popups.push_back(window.name() + QStringLiteral(": ") + menu.name());
  // popupChoice counts from 1; 0 or a number beyond the item count clicks nothing, and the reset
  // makes a choice apply to one menu only.
  if (popupChoice > 0 && popupChoice <= static_cast<int>(menu.items().size())) menu.items()[popupChoice - 1]->click();
  popupChoice = 0;
}

void TestPlatform::runDeferred() {
  // Tasks queued while these run wait for the next call instead of running now.
  auto tasks = std::move(deferred);
  deferred.clear();
  for (auto& task : tasks) task();
}

void TestPlatform::windowDestroyed(ui::Window& window) { destroyed.push_back(window.name()); }

std::vector<QString> TestPlatform::shownFirstLines() const {
  std::vector<QString> lines;
  for (const auto& r : shown) lines.push_back(r.text.section(QStringLiteral("\r\n"), 0, 0));
  return lines;
}

LessonFixture::LessonFixture() {
  if (!dir.isValid()) throw std::runtime_error("no temporary folder");
}

LessonFixture::~LessonFixture() {
  if (lesson) {
    // Runs only when a lesson was made.
    EXPECT_EQ(lesson->store().unknownNames(), QStringList()) << "a table name the lesson does not carry";
  }
}

void LessonFixture::writeFile(const QString& name, const QByteArray& bytes) const {
  QFile f(path(name));
  if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) throw std::runtime_error("cannot write");
}

QByteArray LessonFixture::readFile(const QString& name) const {
  QFile f(path(name));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

Lesson& LessonFixture::make() {
  lesson = std::make_unique<Lesson>(platform, LessonFolder(dir.path()), LessonStore::LoadBuiltIn());
  return *lesson;
}

Lesson& LessonFixture::start() {
  make();
  lesson->Start();
  return *lesson;
}

void LessonFixture::writeConfig(const std::vector<int>& setFlags, int tasks, int offered) {
  ConfigSettings s;
  s.tasks = tasks;
  s.offered = offered;
  for (int c = 0; c < kConfigValueCount; ++c) {
    s.levels[c] = 1;
    s.guidance[c] = 60;
    s.times[c] = 300;
    s.pointTimes[c] = 1;
  }
  // Flag numbers start at 1, so flag 3 sets index 2.
  for (int k : setFlags) s.flags[k - 1] = 1;
  writeFile(QStringLiteral("DRN2.UFG"), s.toFile());
}

#ifndef _WIN32
bool DropRootRights() {
  // Groups and group id are dropped before the user id, since once no longer root the process
  // could not change them.
  return ::geteuid() != 0 || (::setgroups(0, nullptr) == 0 && ::setresgid(65534, 65534, 65534) == 0 &&
                              ::setresuid(65534, 65534, 65534) == 0);
}
#endif
