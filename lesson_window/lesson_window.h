// The lesson window Kavro: topic, plan, the text and picture of the chosen
// point, the plan timer and ribbons, and the menus. Its load step prepares
// the whole lesson.
#pragma once

#include "config/config_reader.h"
#include "lesson_window/answer_recovery.h"
#include "lesson_window/answers_report.h"
#include "platform/window.h"

#include <array>
#include <vector>
#include <map>
#include <cstdint>

class Lesson;

// Outcome of writing the answers report on exit; FolderRefuses: wanted, but
// the lesson folder is not on a drive that receives files.
enum class ReportResult { NotWanted, Written, Failed, FolderRefuses };

class LessonWindow : public ui::Window {
 public:
  explicit LessonWindow(Lesson& lesson);

  // Controls. List_Ur(1..3) are hidden tables of the store.
  ui::ListBox List_Ur0{QStringLiteral("List_Ur(0)"), false};
  std::array<ui::TextBox, 3> Text_U = ui::ControlArray<ui::TextBox, 3>("Text_U");
  std::array<ui::Label, 4> Label_U = ui::ControlArray<ui::Label, 4>("Label_U");
  ui::PictureBox Picture_Ur0{QStringLiteral("Picture_Ur(0)")};
  std::array<ui::Shape, 4> Shape_Lenta = ui::ControlArray<ui::Shape, 4>("Shape_Lenta");
  ui::Timer Timer1{100};
  // Keeps the recovery file up to date while the lesson runs, whichever
  // window is shown.
  ui::Timer RecoveryTimer{RecoveryPace::kTickMs};

  ui::Menu Izhod{QStringLiteral("Izhod"), QStringLiteral("Изход")};
  ui::Menu mnu_Fokus{QStringLiteral("mnu_Fokus"), QStringLiteral("Фокус")};
  ui::Menu mnu_Cwqt{QStringLiteral("mnu_Cwqt"), QStringLiteral("Цвят/шрифт")};
  ui::Menu mnu_Wyprosi{QStringLiteral("mnu_Wyprosi"), QStringLiteral("Задачи/Речник")};
  ui::Menu mnu_Sydyrv_plan{QStringLiteral("mnu_Sydyrv_plan"), QStringLiteral("Информация за урока")};
  std::array<ui::Menu, 10> Sydyrv_pla;  // items 1..9; element 0 is unused
  ui::Menu awtor0{QStringLiteral("awtor0"), QStringLiteral("Автори")};
  std::array<ui::Menu, 4> awtori;  // items 1..3; element 0 is unused

  // Plan state.
  std::int16_t PlanPoints = 0;
  std::array<std::int16_t, 51> PointSeconds{};
  std::array<std::uint8_t, 51> PointViewed{};
  std::int16_t PointSteps = 1;
  std::int32_t TickCount = 0;
  double PictureIndex = 0;
  std::uint8_t PictureSource = 0;
  std::uint8_t RibbonSlot = 0;

  // Layout: four blocks of 71 ratios (left, top, width, height).
  static constexpr int kLayoutSlots = 71;
  // The fonts of the texts the window shows when the lesson starts.
  static std::vector<ui::Font> FirstScreenFonts();
  std::array<float, 4 * kLayoutSlots> LayoutRatio{};
  std::array<std::uint8_t, 15> LayoutLast{};

  // Ribbon geometry between steps.
  struct RibbonState {
    float pointTopRun = 0, pointHeightLeft = 0, pointHeightRun = 0, pointStep = 0, pointStepsDone = 0;
    float planLeft = 0, planWidthLeft = 0, planWidthDone = 0, planStep = 0, planStepsDone = 0;
  } RibbonGeometry;

  // Start-up and exit.
  void Form_Load();
  void ApplyAccessRules();
  void FillTermList();
  void FillPlan();
  // Shows the picture of plan row `planRow` (none when its number is below 1).
  void ShowPlanPicture(int planRow);
  QString VersionText() const;
  void Izhod_Click();
  // Writes the report when flag 12 and the drive allow it; `outcome` (when
  // given) tells why it failed and which characters became "?". An earlier
  // session's report that holds answers is kept aside first.
  ReportResult WriteAnswersReport(TextWrite* outcome = nullptr);
  void EndLesson();
  // The session ends without the student (a signal, logout, the display
  // gone): SaveAnswersUnasked, and the lesson ends. Asks nothing.
  void EndLessonNow();
  // The answer being typed (in the answer box or the focus view) is kept as
  // leaving a task keeps it, without changing a control, and the report is
  // written as "Изход" -> "Да" writes it; a report that cannot be written
  // is named on the error output. Asks nothing.
  ReportResult SaveAnswersUnasked();
  // Every task's answer as the answer list holds it.
  std::map<int, QString> AnswerList() const;

  // The recovery file (answers_report.h). At the end of the load step: the
  // answers a lesson that ended without its report left in the folder go
  // back into the answer list, and the student is told; a damaged file is
  // set aside and named.
  void RestoreAnswers();
  void RecoveryTimer_Timer();
  // Writes the answers as they are now, unless the file holds them already.
  void KeepRecoveryFile();
  // At a normal end, once the report is written (or not wanted).
  void RemoveRecoveryFile();

  // Layout of both main windows.
  void CaptureLayout();
  void Form_Resize();
  // Places the laid-out controls of both windows for a client area of w x h.
  void LayOut(int w, int h);

  // Ribbons.
  void InitRibbons();
  void ResetPointRibbon(std::int16_t slot);

  void Timer1_Timer();
  void PointTimerStep();
  void HidePointRibbon();
  // Point p has just been viewed to the end.
  void PointFinished(int p);
  void AdvancePlanRibbon();
  // After a layout: the plan ribbon shows the part of the plan viewed so far.
  void KeepPlanProgress();
  // What a screen reader reads of the plan ribbon.
  void ShowPlanProgress(int pointsViewed);

  // Plan navigation.
  void List_Ur_Click(int index);
  // Viewing seconds of a plan row as kept in the 16-bit plan tables.
  static std::int16_t PointSecondsOf(const QString& row);

  // Information, authors, pictures and the tasks window.
  void Sydyrv_pla_Click(int k);
  void awtori_Click(int k);
  void Picture_Ur_Click();
  void Form_MouseDown(int button, int x, int y);
  void mnu_Wyprosi_Click();

  // Focus view.
  void mnu_Fokus_Click();

  // Colours and font.
  void mnu_Cwqt_Click();
  void CaptureAppearance();

  // Services other windows use.
  int ConfigFlag(int k) const;
  int ReportFileStatus(const QString& filespec) const;
  std::uint8_t CurrentDriveType() const;
  // Why the folder takes no files: gone (a stick pulled, the folder moved
  // away), else the kind of its drive.
  QString FolderRefusalText() const;
  QString Greska_Otgowor1(std::uint8_t code, const QString& detail = {});
  ConfigReader& configReader() { return config_; }

 private:
  void BuildControls();
  // The laid-out controls of both windows, in slot order.
  std::vector<ui::Control*> LayoutControls();
  float Scaled(int block, int slot, int extent) const;

  // Keeps the answer being typed in the answer list.
  void KeepTypedAnswer();
  QString ReportName() const;

  Lesson& lesson_;
  ConfigReader config_;
  bool reportWritten_ = false;  // by this run: replaced without a copy
  RecoveryPace recoveryPace_{ui::TextBox::EditClock()};
  QByteArray recoveryBytes_;  // what the recovery file holds (read or written by this run)
};
