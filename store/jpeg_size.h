// Width and height of a JPEG image, read from its frame header.
#pragma once

#include <QByteArray>
#include <optional>
#include <utility>

// {width, height} in pixels, or nothing when the data is not a JPEG image.
std::optional<std::pair<int, int>> JpegSize(const QByteArray& data);
