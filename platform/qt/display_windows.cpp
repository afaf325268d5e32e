#include "platform/qt/qt_start.h"

bool DisplayAvailable() { return true; }  // Windows always has its desktop
