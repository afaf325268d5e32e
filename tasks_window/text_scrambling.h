// Scrambling of stored task texts: a lesson may keep its statements, hints
// and solutions scrambled; the tasks window decodes every row before showing it.
#pragma once

#include <QChar>
#include <QString>

// Key of the i-th character (from 1): ((i mod M) + D), kept below 256.
constexpr int kScrambleKeyModulus = 29;
constexpr int kScrambleKeyOffset = 131;

// The stored form of `plain`: `lead` followed by the reverse of `plain` with
// every character's code-page byte XORed with its key.
QString ScrambleText(const QString& plain, QChar lead);
// The plain text of a stored form (the inverse of ScrambleText).
QString UnscrambleText(const QString& stored);
