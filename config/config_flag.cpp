/*
 * Gives flag k as the number in its row's first character.
 */
#include "config/config_flag.h"

#include "store/parse_number.h"

int ConfigFlag(const RowList& flags, int k) {
  return static_cast<int>(ParseLeadingNumber(flags.row(k).left(1)));
}
