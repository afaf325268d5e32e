/*
 * Builds the lesson window and runs the lesson's start and end. The constructor makes the menus
 * and the configuration reader, whose targets are lambdas that reach the tasks window only when
 * called. BuildControls places, styles and wires the controls. Form_Load reads the configuration,
 * applies the access flags to both windows, loads point timings, fills the plan and restores
 * recovered answers. Ending goes through Izhod_Click (asked) or EndLessonNow (unasked): both keep
 * the typed answer and write the report, remove the recovery file only after a Written report, and
 * end the lesson.
 */
#include "lesson_window/lesson_window.h"

#include "lesson_window/earlier_report.h"
#include "lesson_window/level_window.h"
#include "lesson_window/version_text.h"

#include "app/lesson.h"
#include "config/config_flag.h"
#include "config/codepage.h"
#include "config/drive_type.h"
#include "messages/message_catalogue.h"
#include "store/parse_number.h"
#include "store/tables.h"
#include "tasks_window/tasks_window.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// Names an item like a control-array element; e.g. Item("awtori", 2, ...) is named "awtori(2)".
ui::Menu Item(const char* name, int index, const char* caption) {
  return ui::Menu(QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index), QString::fromUtf8(caption));
}

const ui::Font kTextFont{QStringLiteral("Times New Roman"), 12};
const ui::Font kLabelFont{QStringLiteral("Arial"), 10};
constexpr ui::Colour kDesignBack = 128;        // window, pictures, ribbon labels
constexpr ui::Colour kDesignTextBack = 32768;  // text fields
constexpr ui::Colour kDesignHeadingBack = 192; // "План", "Тема"

}  // namespace

std::vector<ui::Font> LessonWindow::FirstScreenFonts() { return {kTextFont, kLabelFont}; }

LessonWindow::LessonWindow(Lesson& lesson)
    : ui::Window(QStringLiteral("Kavro"), QStringLiteral("Kavro - урочно съдържание."), 11880, 8190),
      Sydyrv_pla{Item("Sydyrv_pla", 0, ""),
                 Item("Sydyrv_pla", 1, "Допълнителен материал"),
                 Item("Sydyrv_pla", 2, "Използвана литература & Internet site"),
                 Item("Sydyrv_pla", 3, "Държавни образователни изисквания"),
                 Item("Sydyrv_pla", 4, "Продължителност на урока"),
                 Item("Sydyrv_pla", 5, "Цел на урока"),
                 Item("Sydyrv_pla", 6, "Междупредметни връзки"),
                 Item("Sydyrv_pla", 7, "Вътрешно предметни връзки"),
                 Item("Sydyrv_pla", 8, "Необходими пособия"),
                 Item("Sydyrv_pla", 9, "Ход на урока")},
      awtori{Item("awtori", 0, ""), Item("awtori", 1, "Спонсор"), Item("awtori", 2, "Автор на урока"),
             Item("awtori", 3, "За програмата")},
      lesson_(lesson),
      config_(lesson.store(), lesson.folder(), lesson.platform(),
              ConfigTargets{[&lesson]() -> ui::ListBox& { return lesson.tasksWindow().List_Un[1]; },
                            [&lesson]() -> ui::Menu& { return lesson.tasksWindow().mnu_All_zadachi; }}) {
  BuildControls();
}

void LessonWindow::BuildControls() {
  setBackColour(kDesignBack);
  // Labels first: the caption-less ribbon labels lie behind the ribbons.
  place(Label_U[0], {100, 1200, 735, 420}, " Планът на урока, трябва да бъде записан. ");
  place(Label_U[1], {360, 7200, 11000, 355}).setAccessibleName(QStringLiteral("Преминат материал от плана"));
  place(Label_U[2], {11400, 495, 1195, 5000},
        "Показва оставащото време, за което трябва да се напише заглавието и плана на урока");
  place(Label_U[3], {100, 165, 735, 420},
        " Ако нямате къде или с какво да пишете, моля заповядайте на дъската. Там има и място, и тебешир.");
  place(Text_U[0], {1150, 160, 10000, 900}, " Тема на урока");
  place(Text_U[1], {1845, 2505, 9360, 4305},
        " Имате ограничено време да запишете темата и плана на урока! Използвайте бутон \"Фокус\"")
      .setAccessibleName(QStringLiteral("Съдържание на точката от плана"));
  // Shares Text_U[1]'s place but stays hidden; the focus view takes its text from here.
  place(Text_U[2], {1845, 2505, 9360, 4305});
  place(Picture_Ur0, {150, 2520, 1545, 2160}, " Щракнете с десен бутон, за да видите изображението в пълен размер ")
      .setAccessibleName(QStringLiteral("Илюстрация към урока"));
  place(List_Ur0, {1150, 1200, 10000, 1200}, "План на урока - точка/подточка ");
  // Each ribbon is read as one progress bar: the part still to run of the
  // point ribbon, the part covered of the plan ribbon.
  place(Shape_Lenta[0], {11500, 495, 195, 5000})
      .setAccessibleName(QStringLiteral("Оставащо време за точката от плана"));
  place(Shape_Lenta[1], {11500, 5500, 195, 15});
  place(Shape_Lenta[2], {360, 7200, 11000, 195});
  place(Shape_Lenta[3], {360, 7200, 15, 195}).setAccessibleName(QStringLiteral("Преминати точки от плана"));

  // All three text boxes, the hidden one included, get the text font and field colour.
  for (ui::TextBox& t : Text_U) {
    t.setFont(kTextFont);
    t.setBackColour(kDesignTextBack);
  }
  Text_U[2].setVisible(false);
  Text_U[1].setText(QStringLiteral("Съдържание на избраната точка/подточка от урока\r\n"));
  List_Ur0.setFont(kTextFont);
  List_Ur0.setBackColour(kDesignTextBack);
  Label_U[0].setCaption(QStringLiteral("План"));
  Label_U[3].setCaption(QStringLiteral("Тема"));
  for (int i : {0, 3}) {
    Label_U[i].setBackColour(kDesignHeadingBack);
    Label_U[i].setFont(kLabelFont);
  }
  for (int i : {1, 2}) Label_U[i].setBackColour(kDesignBack);
  Picture_Ur0.setBackColour(kDesignBack);
  // The colours go by ribbon index; all four ribbons start hidden here.
  const ui::Colour ribbonColours[] = {ui::Rgb(192, 192, 0), ui::Rgb(224, 224, 224), ui::Rgb(192, 0, 0),
                                      ui::Rgb(0, 192, 0)};
  for (int i = 0; i < 4; ++i) {
    Shape_Lenta[i].setBackColour(ribbonColours[i]);
    Shape_Lenta[i].setVisible(false);
  }

  menu(Izhod);
  menu(mnu_Fokus);
  menu(mnu_Cwqt);
  menu(mnu_Wyprosi);
  menu(mnu_Sydyrv_plan);
  // Items start at 1, so element 0 is never added to a menu.
  for (int i = 1; i <= 9; ++i) mnu_Sydyrv_plan.add(Sydyrv_pla[i]);
  menu(awtor0);
  for (int i = 1; i <= 3; ++i) awtor0.add(awtori[i]);

  Izhod.onClick = [this] { Izhod_Click(); };
  List_Ur0.onClick = [this] { List_Ur_Click(0); };
  for (int i = 1; i <= 9; ++i) Sydyrv_pla[i].onClick = [this, i] { Sydyrv_pla_Click(i); };
  for (int i = 1; i <= 3; ++i) awtori[i].onClick = [this, i] { awtori_Click(i); };
  Picture_Ur0.onClick = [this] { Picture_Ur_Click(); };
  onMouseDown = [this](int button, int x, int y) { Form_MouseDown(button, x, y); };
  mnu_Wyprosi.onClick = [this] { mnu_Wyprosi_Click(); };
  mnu_Fokus.onClick = [this] { mnu_Fokus_Click(); };
  mnu_Cwqt.onClick = [this] { mnu_Cwqt_Click(); };
  onCloseRequest = [this] { Izhod_Click(); };  // the close box asks as "Изход" does
  onResize = [this] { Form_Resize(); };
  own(Timer1);
  Timer1.onTick = [this] { Timer1_Timer(); };
  own(RecoveryTimer);
  RecoveryTimer.onTick = [this] { RecoveryTimer_Timer(); };
}

// Every flag is read from the store's Otgowori(2) list; the other windows call this too.
int LessonWindow::ConfigFlag(int k) const {
  return ::ConfigFlag(lesson_.store().list(tables::Otgowori(2)), k);
}

int LessonWindow::ReportFileStatus(const QString& filespec) const {
  return ::ReportFileStatus(lesson_.folder(), filespec);
}

std::uint8_t LessonWindow::CurrentDriveType() const { return lesson_.platform().currentDriveType(); }

// An unknown drive type whose folder is no longer a directory means the medium is gone; anything
// else is described by its drive type.
QString LessonWindow::FolderRefusalText() const {
  const std::uint8_t drive = CurrentDriveType();
  if (drive == kDriveUnknown && !QFileInfo(lesson_.folder().directory()).isDir()) {
    return WriteFailureText(WriteFailure::MediumGone);
  }
  return DriveRefusalText(drive);
}

QString LessonWindow::Greska_Otgowor1(std::uint8_t code, const QString& detail) {
  return ::Greska_Otgowor1(lesson_.platform(), code, detail);
}

// The order matters. CaptureLayout takes the controls' geometry at this point as the design
// proportions. ReadConfigFile runs before ApplyAccessRules and every flag test below.
// RestoreAnswers comes last, after the answer list and task run state are set up.
void LessonWindow::Form_Load() {
  LessonStore& store = lesson_.store();
  PointSteps = 1;
  TickCount = 0;
  // Row 0 of the plan list is the topic (FillPlan shows it), so the number of points is the count
  // less one.
  PlanPoints = static_cast<std::int16_t>(store.list(tables::Plan_Kavro(0)).count() - 1);
  CaptureLayout();
  config_.ReadConfigFile();
  if (const std::uint8_t drive = CurrentDriveType(); !DriveTakesFiles(drive)) {
    lesson_.tasksWindow().zap_resheshenie.setEnabled(false);
    // Told before any answer is typed: nothing typed here can be kept.
    Greska_Otgowor1(LessonMessage::kFolderTakesNoFiles, DriveRefusalText(drive));
  }
  ApplyAccessRules();

  const RowList& viewing = store.list(tables::Wremena(2));
  // The arrays hold 51 entries with index 0 reserved, so at most 50 points are timed; e.g. 60
  // points past the topic gives 50.
  const int points = std::min<int>(PlanPoints, static_cast<int>(PointSeconds.size()) - 1);
  PointSeconds[0] = 0;
  for (int i = 1; i <= points; ++i) {
    PointViewed[i] = 0;
    PointSeconds[i] = PointSecondsOf(viewing.row(i));
  }
  // Element 0 holds the number of timed points. An empty plan list gives -1 points, which is
  // clamped to 0.
  PointViewed[0] = static_cast<std::uint8_t>(std::max(0, points));

  // Flag 16 at 0 closes the way into the tasks window.
  if (ConfigFlag(16) == 0) mnu_Wyprosi.setEnabled(false);
  const RowList& service = store.list(tables::List_Ur(3));
  setCaption(caption() + u' ' + store.list(tables::Plan_Kavro(0)).row(0) +
             QStringLiteral("  Версия ") + VersionText() + QStringLiteral(" от ") + service.row(10));
  InitRibbons();
  PictureSource = 0;
  FillPlan();
  if (ConfigFlag(14) == 1) lesson_.tasksWindow().mnu_All_zadachi.setEnabled(true);
  SetRunState(store, RunStateRow::Task, QStringLiteral("0"));
  RestoreAnswers();
}

QString LessonWindow::VersionText() const {
  return ::VersionText(ParseLeadingNumber(lesson_.store().list(tables::List_Ur(3)).row(3)));
}

void LessonWindow::ApplyAccessRules() {
  TasksWindow& tasks = lesson_.tasksWindow();
  LessonStore& store = lesson_.store();
  // Any value below 1, e.g. 0 or -1, turns a feature off.
  const auto off = [this](int k) { return ConfigFlag(k) < 1; };

  if (off(1)) tasks.List_Un[1].setEnabled(false);
  if (off(3)) tasks.Chasownik_Label0.setVisible(false);
  FillTermList();
  if (off(4)) {
    tasks.List_Un[0].setEnabled(false);
    tasks.Text_Un[1].setText(QStringLiteral("Достъпът до речника е забранен!"));
  } else {
    // The term list is filled first, so the remembered term index has a row to select.
    tasks.List_Un[0].select(static_cast<int>(ParseWholeNumber(RunState(store, RunStateRow::Term))));
  }
  if (off(7)) mnu_Cwqt.setEnabled(false);
  LevelWindow& level = lesson_.levelWindow();
  if (off(8)) level.Wremena3.setEnabled(false);
  if (off(26)) level.Wremena5.setEnabled(false);
  if (off(9)) Sydyrv_pla[1].setEnabled(false);
  if (off(10)) {
    List_Ur0.setEnabled(false);
    Text_U[1].setText(QStringLiteral("Достъпът до учебния материал е забранен!"));
  }
  if (off(11)) tasks.mnu_ZapReshen[2].setEnabled(false);
  if (off(13)) {
    Shape_Lenta[0].setVisible(false);
    Shape_Lenta[1].setVisible(false);
  }
  // Flag 15 both shows and enables its item; the other flags here only disable.
  const bool withStatement = !off(15);
  tasks.mnu_ZapReshen[1].setVisible(withStatement);
  tasks.mnu_ZapReshen[1].setEnabled(withStatement);
  // Flags 19 to 23 each turn off two items, i and i+2; e.g. flag 19 turns off items 3 and 5. Items
  // 5 and 7 are also reached by flags 21 and 23.
  for (int i = 3; i <= 7; ++i) {
    if (off(16 + i)) {
      Sydyrv_pla[i].setEnabled(false);
      Sydyrv_pla[i + 2].setEnabled(false);
    }
  }
  // Any item whose Dopyln_M text is empty is disabled, whatever the flags say.
  for (int i = 1; i <= 9; ++i) {
    if (store.text(tables::Dopyln_M, i).isEmpty()) Sydyrv_pla[i].setEnabled(false);
  }
  if (off(24)) {
    mnu_Fokus.setEnabled(false);
    tasks.mnu_Pylen_Ekran.setEnabled(false);
  }
}

// Row 0 is skipped; rows 1 onward become terms.
void LessonWindow::FillTermList() {
  const RowList& terms = lesson_.store().list(tables::glos_All(0));
  ui::ListBox& termList = lesson_.tasksWindow().List_Un[0];
  for (int i = 1; i <= terms.count() - 1; ++i) termList.append(terms.row(i));
}

// Plan rows shorter than 7 characters are dropped and the rest go to the working list. c counts
// the kept rows plus one, so the visible list gets one item per kept row, each from its fifth
// character on; e.g. a topic and 5 rows with one short gives c = 5 and 4 items.
void LessonWindow::FillPlan() {
  LessonStore& store = lesson_.store();
  const RowList& plan = store.list(tables::Plan_Kavro(0));
  RowList& working = store.list(tables::List_Ur(2));
  const int n = plan.count();
  int c = n;
  for (int i = 1; i <= n - 1; ++i) {
    const QString s = plan.row(i);
    if (s.size() < 7) {
      --c;
    } else {
      working.append(s);
    }
  }
  for (int i = 1; i <= c - 1; ++i) List_Ur0.append(working.row(i).mid(4));
  Text_U[0].setText(plan.row(0));
  ShowPlanPicture(0);
}

// The row's number in Spi_GR(3) is floored. Above 0 it picks a Grafika_G picture and sets source
// 1. Otherwise Grafika_W 1 is shown and the full-size click does nothing.
void LessonWindow::ShowPlanPicture(int planRow) {
  const LessonStore& store = lesson_.store();
  PictureIndex = static_cast<double>(ParseFloorNumber(store.list(tables::Spi_GR(3)).row(planRow)));
  if (PictureIndex > 0) {
    Picture_Ur0.setPicture(store.picture(tables::Grafika_G, static_cast<int>(PictureIndex)));
    PictureSource = 1;
  } else {
    Picture_Ur0.setPicture(store.picture(tables::Grafika_W, 1));
  }
}

void LessonWindow::Izhod_Click() {
  if (lesson_.ended()) return;
  // Any answer but Yes leaves the lesson running.
  if (Greska_Otgowor1(LessonMessage::kExitQuestion) != u"Yes") return;
  // The session may have ended while the question was open; from here on a
  // session end only finishes this ending.
  if (!lesson_.BeginEnding()) return;
  KeepTypedAnswer();
  TextWrite outcome;
  const ReportResult report = WriteAnswersReport(&outcome);
  if (report == ReportResult::Failed || report == ReportResult::FolderRefuses) {
    // The answers stay in memory: the student leaves without the report
    // only by saying so, and can otherwise keep working or try again.
    const QString reason = report == ReportResult::Failed ? WriteFailureText(outcome.failure)
                                                          : FolderRefusalText();
    const bool leave = Greska_Otgowor1(LessonMessage::kReportNotWritten, reason) == u"Yes";
    // If the session ended while the question was open, declining still ends the lesson, without
    // the report.
    if (!leave && !lesson_.ended()) {
      lesson_.CancelEnding();
      return;
    }
  } else if (!outcome.lost.isEmpty()) {
    Greska_Otgowor1(LessonMessage::kReportCharactersLost, LostCharactersText(outcome.lost));
  }
  if (report == ReportResult::Written) RemoveRecoveryFile();
  EndLesson();
}

// Used when the session ends without the student: nothing is asked, and a failed write is only
// logged.
void LessonWindow::EndLessonNow() {
  const ReportResult report = SaveAnswersUnasked();
  if (report == ReportResult::Written) RemoveRecoveryFile();
  EndLesson();
}

ReportResult LessonWindow::SaveAnswersUnasked() {
  KeepTypedAnswer();
  TextWrite outcome;
  const ReportResult report = WriteAnswersReport(&outcome);
  // Only Failed is logged; a refusing folder or an unwanted report passes silently.
  if (report == ReportResult::Failed) {
    std::fprintf(stderr, "drn2: %s\n",
                 qPrintable(QStringLiteral("отчетът %1 не е записан: %2")
                                .arg(QDir::toNativeSeparators(lesson_.folder().path(ReportName())),
                                     WriteFailureText(outcome.failure))));
  }
  return report;
}

// Does nothing when the tasks window was never loaded, so ending never creates it.
void LessonWindow::KeepTypedAnswer() {
  if (TasksWindow* tasks = lesson_.tasksWindowIfLoaded()) tasks->KeepTypedAnswer();
}

// Flag 31 at 1 picks the scrambled name, and any other value the plain one.
QString LessonWindow::ReportName() const { return ConfigFlag(31) == 1 ? kReportNameScrambled : kReportNamePlain; }

// The checks run in order: flag 12 at 0 means no report, then the drive must take files. Before
// this run's first write, an earlier report holding more than the code-page-encoded heading is set
// aside; later writes replace this run's own file. A failed set-aside is reported as
// WriteFailure::Other.
ReportResult LessonWindow::WriteAnswersReport(TextWrite* outcome) {
  if (ConfigFlag(12) == 0) return ReportResult::NotWanted;
  if (!DriveTakesFiles(CurrentDriveType())) return ReportResult::FolderRefuses;
  const QString name = ReportName();
  const std::map<int, QString> typed = AnswerList();
  if (!reportWritten_ && !KeepEarlierReport(lesson_.folder(), name, ToCodePage(AnswersReportText({})))) {
    if (outcome) outcome->failure = WriteFailure::Other;
    return ReportResult::Failed;
  }
  if (!WriteCodePageFile(lesson_.folder(), name, AnswersReportText(typed), outcome)) return ReportResult::Failed;
  reportWritten_ = true;
  return ReportResult::Written;
}

std::map<int, QString> LessonWindow::AnswerList() const {
  const LessonStore& store = lesson_.store();
  const RowList& answers = store.list(tables::List_Un(3));
  // Every task the student could choose: the configuration may offer more
  // tasks than the lesson has texts for, and their answers count as well.
  int tasks = store.list(tables::Uslowie_L(0)).count() - 1;
  // The tasks window is consulted only if loaded, so collecting answers never loads it.
  if (const TasksWindow* window = lesson_.tasksWindowIfLoaded()) tasks = std::max(tasks, window->List_Un[1].count());
  std::map<int, QString> typed;
  // Every task from 1 up is listed, blank answers included; AnswersReportText leaves out those of
  // blanks only.
  for (int i = 1; i <= tasks; ++i) typed[i] = answers.row(i);
  return typed;
}

void LessonWindow::EndLesson() { lesson_.End(); }
