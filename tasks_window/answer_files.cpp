// Saving the current task into its answer file DRN2_NN.TXT in the lesson folder.
#include "app/lesson.h"
#include "config/file_services.h"
#include "messages/message_catalogue.h"
#include "store/tables.h"
#include "tasks_window/tasks_window.h"

void TasksWindow::mnu_ZapReshen_Click(int index) {
  KeepFocusAnswer();  // what was typed in the focus view is saved
  MakeAnswerFileName();
  if (!List_Un[1].enabled()) List_Un[1].setEnabled(true);
  if (index == 3 && !SolutionShown()) {
    // Nothing to save: the student's answer file stays as it is.
    Greska_Otgowor2(TasksMessage::kNoSolutionToSave,
                    ReportFileStatus(lesson_.folder(), AnswerFileName) == 1 ? AnswerFileName : QString());
    return;
  }
  TextWrite outcome;
  if (!WriteAnswerFile(index, &outcome)) {
    Greska_Otgowor2(TasksMessage::kAnswerNotSaved, WriteFailureText(outcome.failure));
  } else if (!outcome.lost.isEmpty()) {
    Greska_Otgowor2(TasksMessage::kCharactersLost, LostCharactersText(outcome.lost));
  }
}

void TasksWindow::MakeAnswerFileName() {
  const QString n = QString::number(SelectedTask());
  const QString nn = SelectedTask() >= 10 ? n.right(2) : QStringLiteral("0") + n.right(1);
  AnswerFileName = lesson_.store().list(tables::Spi_GR(2)).row(0) + u'_' + nn +
                   QStringLiteral(".TXT");
}

bool TasksWindow::SolutionShown() const {
  const QString box = Text_Un[3].text();
  return !box.trimmed().isEmpty() && box != kSolutionWithheldText;
}

bool TasksWindow::WriteAnswerFile(int mode, TextWrite* outcome) {
  // Written aside and renamed into place: a save that fails leaves the
  // previous answer file as it was, and a link at the name is replaced.
  QString text;
  if (mode == 1) {
    text = QStringLiteral("Условие на задачата:\r\n") + Text_Un[2].text() + QStringLiteral("Представено решение:\r\n");
  }
  if (mode < 3) text += Text_Un[0].text();
  if (mode == 3) text += Text_Un[3].text();
  return WriteCodePageFile(lesson_.folder(), AnswerFileName, text, outcome);
}
