#include "tasks_window/text_scrambling.h"

#include "config/codepage.h"

#include <algorithm>

namespace {

// XOR of the code-page bytes of `text` with the key sequence 1, 2, ...
QString XorWithKeys(const QString& text) {
  QByteArray bytes = ToCodePage(text);
  int k = 0;
  for (char& b : bytes) {
    k = (k + 1) % kScrambleKeyModulus;
    b = static_cast<char>(static_cast<unsigned char>(b) ^ (k + kScrambleKeyOffset));
  }
  return FromCodePage(bytes);
}

QString Reversed(QString text) {
  std::reverse(text.begin(), text.end());
  return text;
}

}  // namespace

QString ScrambleText(const QString& plain, QChar lead) { return lead + Reversed(XorWithKeys(plain)); }

QString UnscrambleText(const QString& stored) {
  QString v = Reversed(stored);
  v.chop(1);  // the leading character of the stored form
  return XorWithKeys(v);
}
