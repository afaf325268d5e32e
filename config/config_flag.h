// Configuration flags: flag k is row k of a flag list; its value is the
// number of the row's first character, so only a row beginning with "1" is set.
#pragma once

#include "platform/row_list.h"

int ConfigFlag(const RowList& flags, int k);
