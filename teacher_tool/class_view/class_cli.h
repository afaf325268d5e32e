// "drn2-config class …": the class's work on the command line (table, show,
// export, check).
#pragma once

#include <QStringList>

// The arguments after "class"; exit code 0 done, 1 refused, 2 usage.
int RunClassCommand(const QStringList& args);
