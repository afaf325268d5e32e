// Numbers and captions as the teacher's tool shows them.
#pragma once

#include "config/config_settings.h"

#include <QString>

// A number with a decimal comma, as teachers read it ("11,06").
QString DecimalText(double value);
// m:ss (h:mm:ss from an hour on) of a number of seconds.
QString ClockText(double seconds);
// The end of the lesson window's caption for these settings, as its start-up
// builds it: "Версия", the version / 100 (" .96", " 1.05"), " от ", the date.
QString CaptionVersionText(const ConfigSettings& settings);
