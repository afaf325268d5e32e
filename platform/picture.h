// A built-in picture: a JPEG image embedded in the program.
#pragma once

#include <QString>

struct Picture {
  QString resource;  // Qt resource path of the JPEG data
  int widthPx = 0;
  int heightPx = 0;
  QString caption;  // what the picture shows, for screen readers
};
