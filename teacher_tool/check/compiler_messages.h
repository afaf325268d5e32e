// What the teacher reads when an answer does not compile: the first error
// of the compiler, the assembler or the linker, without the source's path,
// or in Bulgarian what stopped the compiler (its time, its memory, the size
// of the program).
#pragma once

#include <QByteArray>
#include <QString>

// `messages` is what the compiler printed, `status` the compile step's exit
// status (124, 137 or 152: its time ran out).
QString CompilerFirstError(const QByteArray& messages, int status);
