// The lesson's 8-bit code page (Windows-1251): the bytes of the configuration
// text and of every file the lesson writes. One converter for all of them.
#pragma once

#include <QByteArray>
#include <QString>

QByteArray ToCodePage(const QString& text);
QString FromCodePage(const QByteArray& bytes);
