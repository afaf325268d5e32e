#pragma once
// Qt prints a few warnings about the session around the program that say
// nothing to a student and nothing the lesson can mend (no runtime folder
// on a plain X session). This filter drops exactly those; every other
// message goes to the handler that was in place before.
#include <QString>
#include <QtGlobal>

bool IsHarmlessPlatformMessage(QtMsgType type, const char* category, const QString& text);

// Installs the filter in front of the current message handler. Call before
// the QApplication is made.
void InstallHarmlessMessageFilter();
