// Ends the lesson as "Изход" -> "Да" would, without asking, when the session
// ends under it: SIGTERM or SIGHUP (logout, shutdown, the terminal closed),
// the session manager's request at logout, and the loss of the display. The
// answer in the answer box is kept and the report written first. A file size
// limit no longer ends the program (SIGXFSZ is ignored): the write fails and
// is reported.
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
