// What students used to Windows IDEs (Dev-C++, Code::Blocks) write that a
// standard compiler refuses, though the algorithm may be right: `void main`,
// `#include <conio.h>` with getch() at the end. The check accepts these and
// names them in the verdict; a text without `main` is not a program at all.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Whether the answer defines a function main (comments ignored).
bool HasMain(const QString& source);

// The source as it is compiled (`void main()` becomes a function that an
// added `int main` calls; the lines keep their numbers) and the notes that
// name each accepted habit.
struct AcceptedSource {
  QString source;
  QStringList notes;
};
AcceptedSource AcceptWindowsHabits(const QString& source);

// The conio.h given to the compiler inside the sandbox: getch() and getche()
// return at once, kbhit() says a key was pressed, clrscr(), gotoxy() and the
// colours do nothing.
QByteArray ConioHeader();
