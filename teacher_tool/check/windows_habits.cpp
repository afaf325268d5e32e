/*
 * Checks an answer's source for two habits of Windows IDE students and rewrites it so a standard
 * compiler accepts it, and supplies the conio.h used inside the sandbox. Both checks search a copy
 * of the source with its comments blanked, so a commented-out `void main` or include does not
 * count. Blanking keeps every character position, so an offset found in that copy also holds in
 * the original source.
 */
#include "teacher_tool/check/windows_habits.h"

#include <QRegularExpression>

namespace {

// The source with comments blanked (lines kept); strings are left as they are.
QString WithoutComments(const QString& source) {
  static const QRegularExpression comments(QStringLiteral("//[^\n]*|/\\*.*?\\*/"),
                                           QRegularExpression::DotMatchesEverythingOption);
  QString text = source;
  for (auto it = comments.globalMatch(source); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    // Characters are replaced one for one and newlines are kept, so offsets and line numbers in
    // the result match the source.
    for (qsizetype i = m.capturedStart(); i < m.capturedEnd(); ++i)
      if (text[i] != u'\n') text[i] = u' ';
  }
  return text;
}

}  // namespace

bool HasMain(const QString& source) {
  static const QRegularExpression main(QStringLiteral("\\bmain\\s*\\("));
  return main.match(WithoutComments(source)).hasMatch();
}

AcceptedSource AcceptWindowsHabits(const QString& source) {
  AcceptedSource accepted{source, {}};
  const QString plain = WithoutComments(source);
  // `void main()` is compiled as a function of its own that an `int main`
  // calls, so a bare `return;` in it stays right; the lines keep their
  // numbers for the compiler's messages.
  static const QRegularExpression voidMain(QStringLiteral("\\bvoid\\s+main\\s*\\(\\s*(void\\s*)?\\)"));
  if (const QRegularExpressionMatch m = voidMain.match(plain); m.hasMatch()) {
    const qsizetype lineStart = plain.lastIndexOf(u'\n', m.capturedStart()) + 1;
    const qsizetype line = plain.left(lineStart).count(u'\n') + 1;
    // lineStart was found in `plain`, which has the same length as the source, so it is a valid
    // index here too.
    accepted.source.insert(lineStart, QStringLiteral("#define main drn2_void_main\n#line %1\n").arg(line));
    // `#undef main` lets the appended wrapper define the real `main`. The wrapper has no return
    // statement, which for `main` means it returns 0.
    accepted.source += QStringLiteral("\n#undef main\nint main() { drn2_void_main(); }\n");
    accepted.notes << QStringLiteral("void main – в C++ main връща int");
  }
  static const QRegularExpression conio(QStringLiteral("^\\s*#\\s*include\\s*[<\"]conio\\.h[>\"]"),
                                        QRegularExpression::MultilineOption | QRegularExpression::CaseInsensitiveOption);
  // This only adds a note and leaves the source unchanged; the header itself comes from
  // ConioHeader.
  if (conio.match(plain).hasMatch())
    accepted.notes << QStringLiteral("conio.h – само в Windows, тук getch() не чака");
  return accepted;
}

QByteArray ConioHeader() {
  return QByteArrayLiteral(
      "// conio.h of Windows consoles, for checking: nothing waits, nothing is drawn.\n"
      "#ifndef DRN2_CONIO_H\n#define DRN2_CONIO_H\n"
      "inline int getch() { return '\\r'; }\n"
      "inline int getche() { return '\\r'; }\n"
      "inline int _getch() { return '\\r'; }\n"
      "inline int _getche() { return '\\r'; }\n"
      "inline int kbhit() { return 1; }\n"
      "inline int _kbhit() { return 1; }\n"
      "inline void clrscr() {}\n"
      "inline void gotoxy(int, int) {}\n"
      "inline void textcolor(int) {}\n"
      "inline void textbackground(int) {}\n"
      "#endif\n");
}
