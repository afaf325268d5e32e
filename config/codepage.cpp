#include "config/codepage.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <stdexcept>

namespace {
constexpr const char* kCodePage = "windows-1251";
}

QByteArray ToCodePage(const QString& text) {
  QStringEncoder encoder(kCodePage);
  if (!encoder.isValid()) throw std::runtime_error("code page windows-1251 is not available");
  return encoder.encode(text);
}

QString FromCodePage(const QByteArray& bytes) {
  QStringDecoder decoder(kCodePage);
  if (!decoder.isValid()) throw std::runtime_error("code page windows-1251 is not available");
  return decoder.decode(bytes);
}
