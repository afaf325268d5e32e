// The part of the session end that differs per system: session_end_posix.cpp
// (signals, a lost display), session_end_windows.cpp (nothing beyond what Qt
// sends every system). Used by session_end.cpp only.
#pragma once

// Ends the watched lesson without asking (nothing when none is watched or it
// has ended); with the display lost no widget is touched.
void EndWatchedLesson(bool displayLost);

// Starts and stops what only this system sends at the end of a session.
void StartSystemWatch();
void StopSystemWatch();
