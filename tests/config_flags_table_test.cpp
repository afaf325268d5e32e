// One configuration flag cleared at a time, from a file with every flag set:
// exactly the controls that flag governs change, and nothing else does, so a
// flag read in the wrong place or two swapped flags cannot pass.
#include "lesson_window/lesson_window.h"
#include "lesson_window/level_window.h"
#include "tasks_window/tasks_window.h"
#include "test_platform.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

// "running: mnu_Wyprosi enabled" -> "0"
using State = std::map<QString, QString>;

QString Bit(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

// Every control a configuration flag governs, at one moment of the run.
void Record(Lesson& lesson, const QString& moment, State& state) {
  LessonWindow& k = lesson.lessonWindow();
  TasksWindow& t = lesson.tasksWindow();
  LevelWindow& g = lesson.levelWindow();
  const auto put = [&](const ui::Control& c, const char* what, const QString& value) {
    state[moment + QStringLiteral(": ") + c.name() + u' ' + QLatin1String(what)] = value;
  };
  for (const ui::Control* c : std::initializer_list<const ui::Control*>{
           &k.List_Ur0, &k.mnu_Wyprosi, &k.mnu_Cwqt, &k.mnu_Fokus, &t.List_Un[0], &t.List_Un[1],
           &t.mnu_ZapReshen[1], &t.mnu_ZapReshen[2], &t.mnu_ZapReshen[3], &t.zap_resheshenie,
           &t.mnu_All_zadachi, &t.mnu_Pylen_Ekran, &t.mnu_Tip_Wid, &g.Wremena3, &g.Wremena5}) {
    put(*c, "enabled", Bit(c->enabled()));
  }
  for (int i = 1; i <= 9; ++i) put(k.Sydyrv_pla[i], "enabled", Bit(k.Sydyrv_pla[i].enabled()));
  for (const ui::Shape& s : k.Shape_Lenta) put(s, "visible", Bit(s.visible()));
  put(t.Chasownik_Label0, "visible", Bit(t.Chasownik_Label0.visible()));
  put(t.mnu_ZapReshen[1], "visible", Bit(t.mnu_ZapReshen[1].visible()));
  put(t.List_Un[0], "selected", QString::number(t.List_Un[0].selected()));
  put(t.Text_Un[1], "text", t.Text_Un[1].text().left(40));
  put(k.Text_U[1], "text", k.Text_U[1].text().left(40));
}

// Start-up, one second of plan point 1, and the end of its time.
State RunWithout(int clearedFlag) {
  std::vector<int> flags;
  for (int f = 1; f <= 40; ++f) {
    if (f != clearedFlag) flags.push_back(f);
  }
  LessonFixture fixture;
  fixture.writeConfig(flags);
  Lesson& lesson = fixture.start();
  State state;
  Record(lesson, QStringLiteral("start"), state);
  LessonWindow& k = lesson.lessonWindow();
  k.List_Ur0.clickedByUser(0);
  const int seconds = k.PointSeconds[1];
  for (int i = 0; i < 10; ++i) k.Timer1.tick();
  Record(lesson, QStringLiteral("running"), state);
  for (int i = 10; i < 10 * seconds; ++i) k.Timer1.tick();
  Record(lesson, QStringLiteral("finished"), state);
  return state;
}

// "moment: control property=value" for every entry that differs from `base`.
std::set<QString> Changes(const State& base, const State& got) {
  std::set<QString> changes;
  for (const auto& [key, value] : got) {
    if (base.at(key) != value) changes.insert(key + u'=' + value);
  }
  return changes;
}

// The same change at every moment.
std::set<QString> Always(std::initializer_list<const char*> changes) {
  std::set<QString> out;
  for (const char* moment : {"start", "running", "finished"}) {
    for (const char* c : changes) out.insert(QLatin1String(moment) + QStringLiteral(": ") + QString::fromUtf8(c));
  }
  return out;
}

std::set<QString> At(std::initializer_list<const char*> changes) {
  std::set<QString> out;
  for (const char* c : changes) out.insert(QString::fromUtf8(c));
  return out;
}

TEST(ConfigFlagsTable, EachFlagGovernsExactlyItsControls) {
  const QString dictionaryLocked = QStringLiteral("Достъпът до речника е забранен!");
  const QString materialLocked = QStringLiteral("Достъпът до учебния материал е забранен!");
  const std::map<int, std::set<QString>> governs = {
      {1, Always({"List_Un(1) enabled=0"})},
      {3, Always({"Chasownik_Label(0) visible=0"})},
      {4, Always({"List_Un(0) enabled=0", "List_Un(0) selected=-1",
                  "Text_Un(1) text=Достъпът до речника е забранен!"})},
      {7, Always({"mnu_Cwqt enabled=0"})},
      {8, Always({"Wremena(3) enabled=0"})},
      {9, Always({"Sydyrv_pla(1) enabled=0"})},
      // The locked material: the plan list is disabled, its click does nothing,
      // so no time runs and no ribbon moves.
      {10, [] {
         auto s = Always({"List_Ur(0) enabled=0", "Text_U(1) text=Достъпът до учебния материал е забранен!"});
         s.merge(At({"running: Shape_Lenta(0) visible=0", "running: Shape_Lenta(1) visible=0",
                     "running: mnu_Wyprosi enabled=1", "finished: Shape_Lenta(0) visible=0",
                     "finished: Shape_Lenta(1) visible=0", "finished: Shape_Lenta(2) visible=0",
                     "finished: Shape_Lenta(3) visible=0"}));
         return s;
       }()},
      {11, Always({"mnu_ZapReshen(2) enabled=0"})},
      // The ribbons are hidden at start anyway; the running point shows the
      // point ribbon (it stays until the next second) and closes the menu.
      {13, At({"running: Shape_Lenta(0) visible=0", "running: Shape_Lenta(1) visible=0",
               "running: mnu_Wyprosi enabled=1", "finished: Shape_Lenta(0) visible=0",
               "finished: Shape_Lenta(1) visible=0"})},
      {14, Always({"mnu_All_zadachi enabled=0"})},
      {15, Always({"mnu_ZapReshen(1) enabled=0", "mnu_ZapReshen(1) visible=0"})},
      {16, At({"start: mnu_Wyprosi enabled=0", "finished: mnu_Wyprosi enabled=0"})},
      // Locked from the click until the second after the point's time ends.
      {17, At({"running: List_Ur(0) enabled=0", "finished: List_Ur(0) enabled=0"})},
      {19, [] {
         auto s = Always({"Sydyrv_pla(3) enabled=0", "Sydyrv_pla(5) enabled=0"});
         s.merge(At({"finished: Shape_Lenta(2) visible=0", "finished: Shape_Lenta(3) visible=0"}));
         return s;
       }()},
      {20, Always({"Sydyrv_pla(4) enabled=0", "Sydyrv_pla(6) enabled=0"})},
      {21, Always({"Sydyrv_pla(5) enabled=0", "Sydyrv_pla(7) enabled=0"})},
      {22, Always({"Sydyrv_pla(6) enabled=0", "Sydyrv_pla(8) enabled=0"})},
      {23, Always({"Sydyrv_pla(7) enabled=0", "Sydyrv_pla(9) enabled=0"})},
      {24, Always({"mnu_Fokus enabled=0", "mnu_Pylen_Ekran enabled=0"})},
      {26, Always({"Wremena(5) enabled=0"})},
  };
  const State all = RunWithout(0);
  // With every flag set the governed controls are open.
  EXPECT_EQ(all.at(QStringLiteral("start: mnu_Wyprosi enabled")), QStringLiteral("1"));
  EXPECT_EQ(all.at(QStringLiteral("running: mnu_Wyprosi enabled")), QStringLiteral("0")) << "the point's time runs";
  EXPECT_EQ(all.at(QStringLiteral("running: Shape_Lenta(0) visible")), QStringLiteral("1"));
  EXPECT_NE(all.at(QStringLiteral("start: Text_Un(1) text")), dictionaryLocked);
  EXPECT_NE(all.at(QStringLiteral("start: Text_U(1) text")), materialLocked);
  for (int flag = 1; flag <= 40; ++flag) {
    const auto expected = governs.find(flag);
    EXPECT_EQ(Changes(all, RunWithout(flag)), expected == governs.end() ? std::set<QString>{} : expected->second)
        << "flag " << flag << " cleared";
  }
}

}  // namespace
