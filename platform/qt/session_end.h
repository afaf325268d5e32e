// Ends the lesson as "Изход" -> "Да" would, without asking, when the session
// ends under it: SIGTERM, SIGINT or SIGHUP (logout, shutdown, Ctrl+C, the
// terminal closed), the application quitting under it (the session manager
// ends the session), and the loss of the display. The session manager's
// request to commit data (sent at every save of the session, not only at
// logout) only saves: the lesson goes on.
#pragma once

#include <functional>

struct SessionEndCalls {
  // The lesson has ended already.
  std::function<bool()> ended;
  // Ends the lesson without asking; with the display gone no widget may be
  // touched any more.
  std::function<void(bool displayLost)> endNow;
  // Keeps the answers and writes the report; the lesson goes on.
  std::function<void()> save;
};

class SessionEndWatch {
 public:
  // One watch at a time, for the lesson of the running program. Made once
  // everything the end of the lesson needs exists: at the loss of the
  // display the program is in exit(), and statics made after the watch are
  // destroyed by then.
  explicit SessionEndWatch(SessionEndCalls calls);
  // Puts back the signal actions found.
  ~SessionEndWatch();
  SessionEndWatch(const SessionEndWatch&) = delete;
  SessionEndWatch& operator=(const SessionEndWatch&) = delete;
};
