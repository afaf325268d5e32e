// Ends the lesson as "Изход" -> "Да" would, without asking, when the session
// ends under it: SIGTERM or SIGHUP (logout, shutdown, the terminal closed),
// the session manager's request at logout, and the loss of the display. The
// answer in the answer box is kept and the report written first.
#pragma once

class Lesson;

class SessionEndWatch {
 public:
  // One watch at a time, for the lesson of the running program.
  explicit SessionEndWatch(Lesson& lesson);
  ~SessionEndWatch();
  SessionEndWatch(const SessionEndWatch&) = delete;
  SessionEndWatch& operator=(const SessionEndWatch&) = delete;
};

// A file size limit (a full quota) would end the program with SIGXFSZ at the
// first file written past it, by Qt as well as by the lesson, and lose every
// answer. Called first thing in main: the signal is ignored, the write fails
// and the lesson reports it.
void SurviveFileSizeLimit();
