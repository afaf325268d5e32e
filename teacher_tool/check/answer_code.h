// Answers that differ only in their comments and in blanks at the ends of
// lines (a copied program with the student's own name on top) are one
// program: the check compiles and runs it once for all of them.
#pragma once

#include <QString>

#include <optional>

// The answer's code: every comment becomes one space, blanks at the ends of
// lines go, the lines keep their numbers; strings, characters and header
// names stay as written. Nothing (compare the texts as they are) when the
// text holds what this reading does not follow for certain: a line joined
// to the next by "\" at its end, a raw string, a literal with a prefix
// (L'a', u8"…"), a digit separator (1'000), the digraph "%:", a line
// that ends in a carriage return alone (the compiler's line end too),
// __has_include.
std::optional<QString> CodeWithoutComments(const QString& source);
