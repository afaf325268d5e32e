// Start-up of the lesson: the load order, the access rules, the plan, the
// caption, the layout ratios and the close boxes.
#include "appearance/colour_window.h"
#include "lesson_window/picture_window.h"
#include "lesson_window/focus_window.h"
#include "lesson_window/lesson_window.h"
#include "lesson_window/level_window.h"
#include "messages/message_catalogue.h"
#include "tasks_window/tasks_window.h"
#include "test_platform.h"

#include <gtest/gtest.h>

namespace {

// Lists the configuration flags 1 to 40 with the numbers in off left out, so AllFlagsBut({}) gives
// all forty and AllFlagsBut({31}) gives thirty-nine with 31 absent; a number outside 1 to 40 in
// off changes nothing.
std::vector<int> AllFlagsBut(std::initializer_list<int> off) {
  std::vector<int> flags;
  for (int k = 1; k <= 40; ++k) {
    if (std::find(off.begin(), off.end(), k) == off.end()) flags.push_back(k);
  }
  return flags;
}

// Each of the four fields may differ by one unit, so a scaled position that rounds either way
// still passes; the resize test relies on this slack.
void ExpectNear(const ui::Rect& got, const ui::Rect& want) {
  EXPECT_NEAR(got.left, want.left, 1);
  EXPECT_NEAR(got.top, want.top, 1);
  EXPECT_NEAR(got.width, want.width, 1);
  EXPECT_NEAR(got.height, want.height, 1);
}

TEST(StartUp, WithoutConfigurationEveryRestrictionIsInForce) {
  // No writeConfig call: the lesson starts with no configuration file at all.
  LessonFixture f;
  Lesson& lesson = f.start();
  LessonWindow& k = lesson.lessonWindow();
  TasksWindow& t = lesson.tasksWindow();
  // Exactly one message is expected during start-up, and only its first line is compared; any
  // further message shown at start breaks the equality.
  EXPECT_EQ(f.platform.shownFirstLines(), std::vector<QString>{QStringLiteral("1")});
  EXPECT_TRUE(k.visible());
  EXPECT_TRUE(k.Timer1.enabled());
  EXPECT_FALSE(t.visible());

  // Both lists of the tasks window are disabled, yet the dictionary list is still filled: its 22
  // rows are one fewer than the 23 rows of glos_All(0) in the built-in store.
  EXPECT_FALSE(t.List_Un[1].enabled());
  EXPECT_FALSE(t.List_Un[0].enabled());
  EXPECT_EQ(t.List_Un[0].count(), 22);
  EXPECT_EQ(t.Text_Un[1].text(), QStringLiteral("Достъпът до речника е забранен!"));
  EXPECT_FALSE(k.List_Ur0.enabled());
  EXPECT_EQ(k.Text_U[1].text(), QStringLiteral("Достъпът до учебния материал е забранен!"));
  EXPECT_FALSE(k.mnu_Wyprosi.enabled());
  EXPECT_FALSE(k.mnu_Cwqt.enabled());
  EXPECT_FALSE(k.mnu_Fokus.enabled());
  EXPECT_FALSE(t.mnu_Pylen_Ekran.enabled());
  // Of the nine information items checked, only item 2 stays enabled; index 0 of Sydyrv_pla is not
  // checked.
  for (int i = 1; i <= 9; ++i) EXPECT_EQ(k.Sydyrv_pla[i].enabled(), i == 2) << "information item " << i;
  EXPECT_FALSE(t.Chasownik_Label0.visible());
  EXPECT_FALSE(lesson.levelWindow().Wremena3.enabled());
  EXPECT_FALSE(lesson.levelWindow().Wremena5.enabled());
  EXPECT_FALSE(t.mnu_ZapReshen[1].visible());
  EXPECT_FALSE(t.mnu_ZapReshen[1].enabled());
  EXPECT_FALSE(t.mnu_ZapReshen[2].enabled());
  // Item 3 and zap_resheshenie are enabled even with every restriction in force; zap_resheshenie
  // being enabled means the fixture's default drive type is 1 or 2, the only types the drive test
  // below accepts.
  EXPECT_TRUE(t.mnu_ZapReshen[3].enabled());
  EXPECT_TRUE(t.zap_resheshenie.enabled());
  EXPECT_FALSE(t.mnu_All_zadachi.enabled());
  // With the list locked no task is listed, against 15 once the configuration opens it.
  EXPECT_EQ(t.List_Un[1].count(), 0);
  // Every ribbon shape is checked, so a shape shown at start-up fails whichever index it has.
  for (const auto& shape : k.Shape_Lenta) EXPECT_FALSE(shape.visible());
}

TEST(StartUp, TasksWindowLoadsInsideTheLayoutBeforeTheConfigurationIsRead) {
  LessonFixture f;
  f.writeConfig(AllFlagsBut({}));
  Lesson& lesson = f.start();
  // The four holders must load in exactly this order; adding, removing or moving a load step
  // changes the recorded events and fails the comparison.
  EXPECT_EQ(f.platform.events, (std::vector<QString>{QStringLiteral("Kavro"), QStringLiteral("Kavro_n"),
                                                     QStringLiteral("Kavro_Zad"), QStringLiteral("Kavro_Glos")}));
  TasksWindow& t = lesson.tasksWindow();
  // Its load step ran on the built-in tables: answer box open, times copied.
  EXPECT_EQ(t.CurrentTask, 1);
  EXPECT_EQ(t.RemainingSeconds, 10);
  EXPECT_FALSE(t.Text_Un[0].locked());
  EXPECT_EQ(t.FocusedField, 2);
  const LessonStore& store = lesson.store();
  // Row 0 of these tables holds " В" in the built-in store (see TimeAndLevelTables); 5 and 20 are
  // the built-in values of row 1.
  EXPECT_EQ(store.list(Holder::Kavro_Glos, QStringLiteral("Wremena(0)")).row(0), QStringLiteral("5"));
  EXPECT_EQ(store.list(Holder::Kavro_Glos, QStringLiteral("Wremena(1)")).row(0), QStringLiteral("20"));
  // ... and the configured flag 15 settles the statement-and-answer item.
  EXPECT_TRUE(t.mnu_ZapReshen[1].visible());
  EXPECT_TRUE(t.mnu_ZapReshen[1].enabled());
}

TEST(StartUp, OpenConfigurationLiftsTheRestrictions) {
  LessonFixture f;
  f.writeConfig(AllFlagsBut({31}));
  Lesson& lesson = f.start();
  LessonWindow& k = lesson.lessonWindow();
  TasksWindow& t = lesson.tasksWindow();
  // With the configuration opening everything, start-up shows no message at all.
  EXPECT_TRUE(f.platform.shown.empty());
  EXPECT_TRUE(t.List_Un[1].enabled());
  // 15 agrees with row 0 of Uslowie_L(0) in the built-in store, which holds "15".
  EXPECT_EQ(t.List_Un[1].count(), 15);
  EXPECT_TRUE(t.mnu_All_zadachi.enabled());
  // The 5 agrees with the twenty tasks Uslowie_L(0) names less the 15 listed.
  EXPECT_EQ(t.mnu_All_zadachi.caption(), QStringLiteral("+ 5 задачи"));
  EXPECT_TRUE(k.List_Ur0.enabled());
  EXPECT_EQ(k.Text_U[1].text(), QStringLiteral("Съдържание на избраната точка/подточка от урока\r\n"));
  // Each menu is named in the failure message, so a failure shows which entry stayed disabled.
  for (ui::Menu* m : {&k.mnu_Wyprosi, &k.mnu_Cwqt, &k.mnu_Fokus, &t.mnu_Pylen_Ekran, &t.mnu_ZapReshen[2]}) {
    EXPECT_TRUE(m->enabled()) << m->name().toStdString();
  }
  for (int i = 1; i <= 9; ++i) EXPECT_TRUE(k.Sydyrv_pla[i].enabled()) << i;
  EXPECT_TRUE(t.Chasownik_Label0.visible());
  // The dictionary opens on the remembered term, the first in sorted order.
  EXPECT_EQ(t.List_Un[0].selected(), 0);
  // In case-insensitive order "break" comes first, and it is stored at row 11 of glos_All(0); this
  // is why list row 0 goes with TermRow 11 and Glos text 11.
  EXPECT_EQ(t.List_Un[0].row(0), QStringLiteral("break"));
  EXPECT_EQ(t.Text_Un[1].text(), lesson.store().text(Holder::Kavro_Glos, QStringLiteral("Glos"), 11));
  EXPECT_EQ(t.TermRow, 11);
  // Row 11 of Spi_GR(0) holds 0, so the first term has no picture.
  EXPECT_EQ(t.Picture_Un0.picture(), nullptr);
  // Row 1 of List_Ur(1) keeps its built-in "0" after start-up.
  EXPECT_EQ(lesson.store().list(Holder::Kavro, QStringLiteral("List_Ur(1)")).row(1), QStringLiteral("0"));
  // The point ribbon stays hidden until a point's time runs.
  EXPECT_FALSE(k.Shape_Lenta[0].visible());
}

TEST(StartUp, RemembersTheTermToPreselect) {
  LessonFixture f;
  f.writeConfig(AllFlagsBut({}));
  // make() builds the lesson without starting it, so the store can be changed before Start() reads
  // it.
  Lesson& lesson = f.make();
  // The remembered term is a position in the sorted list, not a row of glos_All(0): position 3 is
  // "srand, rand ", which is stored at row 17.
  lesson.store().list(Holder::Kavro, QStringLiteral("List_Ur(1)")).setRow(1, QStringLiteral("3"));
  lesson.Start();
  TasksWindow& t = lesson.tasksWindow();
  ASSERT_EQ(t.List_Un[0].selected(), 3);
  EXPECT_EQ(t.List_Un[0].row(3), QStringLiteral("srand, rand "));
  EXPECT_EQ(t.TermRow, 17);
  // "аритметични операции" has picture 11.
  t.List_Un[0].select(4);
  // TermRow follows the new selection: the term at list position 4 is stored at row 1 of
  // glos_All(0), and row 1 of Spi_GR(0) gives the picture checked next.
  EXPECT_EQ(t.TermRow, 1);
  EXPECT_EQ(t.Picture_Un0.picture(), lesson.store().picture(Holder::Kavro_Gra, QStringLiteral("Grafika_G"), 11));
}

TEST(StartUp, WritingIsOffWhereTheFolderIsNotALocalDisk) {
  // Each drive type gets a fresh fixture, so nothing set in one iteration reaches the next.
  for (std::uint8_t drive : {0, 1, 2, 3, 4, 5}) {
    LessonFixture f;
    f.platform.driveType = drive;
    Lesson& lesson = f.start();
    EXPECT_EQ(lesson.tasksWindow().zap_resheshenie.enabled(), drive == 1 || drive == 2) << int(drive);
  }
}

TEST(StartUp, PlanTopicAndOpeningPicture) {
  LessonFixture f;
  Lesson& lesson = f.start();
  LessonWindow& k = lesson.lessonWindow();
  // Each plan row of Plan_Kavro(0) is shown without its code prefix, so "001 1. Определение"
  // appears as "1. Определение"; row 0 of the plan becomes the topic checked next.
  EXPECT_EQ(k.List_Ur0.rows().rows(), (QStringList{QStringLiteral("1. Определение"), QStringLiteral("2. Видове матрици"),
                                                   QStringLiteral("3. Основни операции с матрици")}));
  EXPECT_EQ(k.Text_U[0].text(), QStringLiteral("Работа с матрици"));
  // Row 0 of Spi_GR(3) is "0" in the built-in store, so no opening picture is shown and both
  // picture fields stay 0.
  EXPECT_EQ(k.Picture_Ur0.picture(), nullptr);
  EXPECT_EQ(k.PictureIndex, 0);
  EXPECT_EQ(k.PictureSource, 0);
  EXPECT_EQ(k.PlanPoints, 3);
  // PointSeconds[p] agrees with row p of Wremena(2), 10 + 2 × (p − 1): 10 for point 1 and 14 for
  // point 3; index 0 stays 0.
  EXPECT_EQ(k.PointSeconds[0], 0);
  EXPECT_EQ(k.PointSeconds[1], 10);
  EXPECT_EQ(k.PointSeconds[3], 14);
  EXPECT_EQ(k.PointViewed[0], 3);
  EXPECT_EQ(lesson.store().list(Holder::Kavro, QStringLiteral("List_Ur(1)")).row(2), QStringLiteral("0"));
}

TEST(StartUp, PlanRowsFollowTheirCodesAndShortRowsAreLeftOut) {
  LessonFixture f;
  Lesson& lesson = f.make();
  RowList& plan = lesson.store().list(Holder::Kavro_Dis, QStringLiteral("Plan_Kavro(0)"));
  // The plan is replaced before Start(): the topic, then coded rows out of order, with code 001
  // used twice, once by the short row "001 A".
  plan = RowList({QStringLiteral("Тема"), QStringLiteral("003 Трета"), QStringLiteral("001 A"),
                  QStringLiteral("002 Втора"), QStringLiteral("001 Първа")}, false);
  // "2.7" gives picture 2 below: the whole part is used, not the nearest whole number 3.
  lesson.store().list(Holder::Kavro_Gra, QStringLiteral("Spi_GR(3)")).setRow(0, QStringLiteral("2.7"));
  lesson.Start();
  LessonWindow& k = lesson.lessonWindow();
  // Rows come out in code order with prefixes removed and "001 A" left out, so the repeated code
  // adds no fourth point.
  EXPECT_EQ(k.List_Ur0.rows().rows(), (QStringList{QStringLiteral("Първа"), QStringLiteral("Втора"), QStringLiteral("Трета")}));
  EXPECT_EQ(k.PictureIndex, 2);
  EXPECT_EQ(k.PictureSource, 1);
  EXPECT_EQ(k.Picture_Ur0.picture(), lesson.store().picture(Holder::Kavro_Gra, QStringLiteral("Grafika_G"), 2));
}

TEST(StartUp, CaptionCarriesTopicVersionAndDate) {
  const struct {
    const char* version;
    const char* text;
  } cases[] = {{"96", "  Версия  .96 от "}, {"105", "  Версия  1.05 от "}, {"200", "  Версия  2 от "},
               {"-50", "  Версия -.5 от "}, {"0", "  Версия  0 от "}};
  for (const auto& c : cases) {
    LessonFixture f;
    Lesson& lesson = f.make();
    // Row 3 of List_Ur(3) holds the version, built-in "96"; row 10 holds the date that ends each
    // expected caption.
    lesson.store().list(Holder::Kavro, QStringLiteral("List_Ur(3)")).setRow(3, QString::fromLatin1(c.version));
    lesson.Start();
    EXPECT_EQ(lesson.lessonWindow().caption(),
              QStringLiteral("Kavro - урочно съдържание. Работа с матрици") + QString::fromUtf8(c.text) +
                  QStringLiteral("2009/10/28"))
        << c.version;
  }
  LessonFixture f;
  // A configuration file, even one with no flags, changes the date part: it is expected as
  // 20091028, without the slashes of the stored date.
  f.writeConfig({});
  Lesson& lesson = f.start();
  EXPECT_TRUE(lesson.lessonWindow().caption().endsWith(QStringLiteral("  Версия  .96 от 20091028")));
}

TEST(StartUp, LayoutRatiosAndRibbons) {
  LessonFixture f;
  Lesson& lesson = f.start();
  LessonWindow& k = lesson.lessonWindow();
  // LayoutRatio holds bands of kLayoutSlots entries; entry slot + band × s belongs to that slot in
  // that band.
  constexpr int s = LessonWindow::kLayoutSlots;
  // Bands 0 and 2 divide 11880 and bands 1 and 3 divide 8190, the window size that the resize test
  // doubles and halves.
  EXPECT_FLOAT_EQ(k.LayoutRatio[0], 11880.0f / 1150);
  EXPECT_FLOAT_EQ(k.LayoutRatio[0 + s], 8190.0f / 160);
  EXPECT_FLOAT_EQ(k.LayoutRatio[2 + 2 * s], 11880.0f / 11050);  // Text_Un(0), measured against the lesson window
  EXPECT_FLOAT_EQ(k.LayoutRatio[20 + 3 * s], 8190.0f / 195);    // Shape_Lenta(3)
  EXPECT_EQ(k.RibbonSlot, 19);
  EXPECT_EQ(k.PointSteps, 1);
  EXPECT_FLOAT_EQ(k.RibbonGeometry.pointHeightLeft, 5000);
  EXPECT_FLOAT_EQ(k.RibbonGeometry.pointStep, 5000);
  EXPECT_FLOAT_EQ(k.RibbonGeometry.planWidthLeft, 11000);
  // 3666 agrees with planWidthLeft shared over the three plan points, 11000 / 3 = 3666.67 with the
  // fraction dropped.
  EXPECT_FLOAT_EQ(k.RibbonGeometry.planStep, 3666);

  LessonFixture g;
  g.writeConfig({13});
  LessonWindow& withRibbon = g.start().lessonWindow();
  EXPECT_EQ(withRibbon.PointSteps, 10);
  // 500 agrees with the unconfigured pointStep of 5000 split into the ten steps flag 13 gives.
  EXPECT_FLOAT_EQ(withRibbon.RibbonGeometry.pointStep, 500);
}

TEST(StartUp, ResizeKeepsDesignProportionsInBothWindows) {
  LessonFixture f;
  Lesson& lesson = f.start();
  // Twice the design width and half the design height.
  lesson.lessonWindow().resized(2 * 11880, 8190 / 2);
  // Each value agrees with the new size divided by its ratio: 23760 × 1150 / 11880 = 2300 for the
  // left and 4095 × 160 / 8190 = 80 for the top.
  ExpectNear(lesson.lessonWindow().Text_U[0].geometry(), {2300, 80, 20000, 450});
  ExpectNear(lesson.tasksWindow().Text_Un[3].geometry(), {960, 2122, 22110, 945});
  // The two windows share their size: resizing the tasks window lays out both.
  lesson.tasksWindow().resized(11880 / 2, 8190 * 2);
  ExpectNear(lesson.tasksWindow().Text_Un[3].geometry(), {240, 8490, 5528, 3780});
  // The lesson window follows the tasks window's size: 5940 × 1150 / 11880 = 575 and 16380 × 160 /
  // 8190 = 320, width halving to 5000 and height doubling to 1800.
  ExpectNear(lesson.lessonWindow().Text_U[0].geometry(), {575, 320, 5000, 1800});
}

TEST(StartUp, FocusWindowLoadsWithTheRememberedLook) {
  LessonFixture f;
  Lesson& lesson = f.start();
  FocusWindow& focus = lesson.focusWindow();
  // 16 is the number of sizes in List_Font, 10 to 40 in steps of 2.
  EXPECT_EQ(focus.List_font.count(), 16);
  EXPECT_EQ(focus.Obsho_Pole.font().size, 10);
  EXPECT_EQ(focus.Obsho_Pole.backColour(), 32768);
  EXPECT_EQ(focus.Obsho_Pole.foreColour(), 8);
  EXPECT_EQ(focus.backColour(), 128);
}

// What a screen reader speaks from the tooltips is spelt right: no known
// slip of the keys, and no word said twice in a row.
TEST(StartUp, TooltipsHaveNoSlipsOfTheKeys) {
  LessonFixture f;
  Lesson& lesson = f.start();
  const ui::Window* windows[] = {&lesson.lessonWindow(), &lesson.tasksWindow(), &lesson.focusWindow(),
                                 &lesson.levelWindow(), &lesson.pictureWindow(), &lesson.colourWindow()};
  int tips = 0;
  for (const ui::Window* window : windows) {
    for (const ui::Control* control : window->controls()) {
      // simplified() trims the ends and collapses whitespace runs to one blank, so splitting on a
      // blank yields no empty words.
      const QString tip = control->tooltip().simplified();
      if (tip.isEmpty()) continue;
      ++tips;
      for (const char* slip : {"стойн остта", "оставащащ", "взъходящ"}) {
        EXPECT_FALSE(tip.contains(QString::fromUtf8(slip))) << control->name().toStdString() << ": " << tip.toStdString();
      }
      // Lower case catches a repeat that differs only in capitals; punctuation stays attached, so
      // "word," and "word" count as different.
      const QStringList words = tip.toLower().split(u' ');
      for (qsizetype i = 1; i < words.size(); ++i) {
        EXPECT_NE(words[i], words[i - 1]) << control->name().toStdString() << ": " << tip.toStdString();
      }
    }
  }
  // More than 20 tooltips must be seen, so the test cannot pass with nothing checked.
  EXPECT_GT(tips, 20);
}

TEST(CloseBox, LessonWindowAsksAsExitDoes) {
  LessonFixture f;
  Lesson& lesson = f.start();
  // The start-up messages are cleared so only the close question is compared.
  f.platform.shown.clear();
  f.platform.answers = {ui::MessageAnswer::No};
  lesson.lessonWindow().closeRequested();
  EXPECT_EQ(f.platform.shownFirstLines(), std::vector<QString>{QStringLiteral("Желаете ли изход от урока?")});
  EXPECT_FALSE(lesson.ended());
  EXPECT_TRUE(lesson.lessonWindow().visible());
  f.platform.answers = {ui::MessageAnswer::Yes};
  // Yes ends the lesson, quits exactly once and stops Timer1; No above left all three untouched.
  lesson.lessonWindow().closeRequested();
  EXPECT_TRUE(lesson.ended());
  EXPECT_EQ(f.platform.quits, 1);
  EXPECT_FALSE(lesson.lessonWindow().Timer1.enabled());
}

TEST(CloseBox, TasksWindowGoesBackToTheLessonKeepingTheAnswer) {
  LessonFixture f;
  f.writeConfig(AllFlagsBut({}));
  Lesson& lesson = f.start();
  TasksWindow& t = lesson.tasksWindow();
  LessonWindow& k = lesson.lessonWindow();
  // The lesson window is hidden and its timer stopped here so the test can see the close restore
  // both.
  k.Timer1.setEnabled(false);
  k.hide();
  t.show();
  t.Timer_n.setEnabled(true);
  f.platform.answers = {ui::MessageAnswer::Yes};  // "Да премина ли към друга задача?"
  t.List_Un[1].select(2);
  // The answer is typed after the task is chosen, so it is kept for that task when the window
  // closes.
  t.Text_Un[0].typedByUser(QStringLiteral("for (int i = 0; i < n; i++)"));
  t.closeRequested();
  EXPECT_FALSE(t.visible());
  EXPECT_TRUE(k.visible());
  EXPECT_TRUE(k.Timer1.enabled());
  EXPECT_FALSE(t.Timer_n.enabled());
  // The typed text lands in row 3 of List_Un(3), and row 2 of List_Ur(1), named by its row 0 as
  // the chosen task, records the selected list row 2.
  EXPECT_EQ(lesson.store().list(Holder::Kavro_n, QStringLiteral("List_Un(3)")).row(3),
            QStringLiteral("for (int i = 0; i < n; i++)"));
  EXPECT_EQ(lesson.store().list(Holder::Kavro, QStringLiteral("List_Ur(1)")).row(2), QStringLiteral("2"));
  EXPECT_FALSE(lesson.ended());
}

TEST(Timer1, EveryTickEmptiesTheClipboard) {
  LessonFixture f;
  Lesson& lesson = f.start();
  // Start-up may already clear the clipboard, so only the clears made by the ticks are counted.
  const int before = f.platform.clipboardClears;
  for (int i = 0; i < 25; ++i) lesson.lessonWindow().Timer1.tick();
  EXPECT_EQ(f.platform.clipboardClears - before, 25);
  EXPECT_EQ(lesson.lessonWindow().TickCount, 25);
  // A disabled timer's tick does nothing: TickCount stays at 25.
  lesson.lessonWindow().Timer1.setEnabled(false);
  lesson.lessonWindow().Timer1.tick();
  EXPECT_EQ(lesson.lessonWindow().TickCount, 25);
}

}  // namespace
