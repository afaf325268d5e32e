// The version as the lesson window's caption shows it: the stored number
// divided by 100, a blank in place of a plus sign, no leading zero (" .5").
#pragma once

#include <QString>

QString VersionText(double versionTimes100);
