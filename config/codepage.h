// The lesson's 8-bit code page (Windows-1251): the bytes of the configuration
// text and of every file the lesson writes. One converter for all of them.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Every character the code page lacks is written as "?"; `lost` (when
// given) receives each such character once, in order of appearance (a
// character outside the basic plane counts as one).
QByteArray ToCodePage(const QString& text, QStringList* lost = nullptr);
QString FromCodePage(const QByteArray& bytes);
