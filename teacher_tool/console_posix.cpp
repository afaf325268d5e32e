#include "teacher_tool/console.h"

void LeaveOwnConsole() {}  // the tool runs in the teacher's terminal, or in none
