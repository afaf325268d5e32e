// The program check for a gathered class: every answer to a task that asks
// for a program is checked (program_check.h), the verdicts kept as texts.
#pragma once

#include "teacher_tool/class_view/class_table.h"

#include <atomic>
#include <functional>
#include <optional>

// Empty when the students' programs may be run here; else what to install.
QString ClassCheckProblem();

// The check of one student's answer to one task; nothing when the task
// does not ask for a program or the answer is empty.
std::optional<ClassCheck> CheckAnswer(const StudentWork& work, int task);

// One check per student and program task with a non-empty answer, in the
// table's order. `progress(done, total)` may come from worker threads; a set
// `cancel` stops soon, and the answers not reached get no verdict.
ClassChecks CheckClass(const ClassWork& work, const std::function<void(int done, int total)>& progress = {},
                       const std::atomic<bool>* cancel = nullptr);
