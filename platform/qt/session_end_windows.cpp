// The end of a session on Windows: a logoff or shutdown sends
// WM_QUERYENDSESSION, which Qt turns into commitDataRequest (the report is
// saved), then WM_ENDSESSION, on which Qt quits the application (the lesson
// ends); both are handled for every system in session_end.cpp. There are no
// signals to catch (the lesson has no console).
#include "platform/qt/session_end.h"
#include "platform/qt/session_end_system.h"

void StartSystemWatch() {}
void StopSystemWatch() {}
