// Any stored task text through the decoder; any code-page text through the
// scrambler and back.
#include "config/codepage.h"
#include "fuzz_check.h"
#include "tasks_window/text_scrambling.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  // A stored text as a row may hold it: any Unicode text.
  const QString stored = QString::fromUtf8(bytes);
  const QString decoded = UnscrambleText(stored);
  FUZZ_CHECK(decoded.size() <= stored.size());
  if (stored.isEmpty()) FUZZ_CHECK(decoded.isEmpty());

  // A text the code page holds: scrambling and decoding give it back,
  // whatever the leading character.
  const QString plain = FromCodePage(bytes);
  if (ToCodePage(plain) == bytes) {
    const QChar lead = plain.isEmpty() ? QChar(u'x') : plain.back();
    const QString scrambled = ScrambleText(plain, lead);
    FUZZ_CHECK(scrambled.size() == plain.size() + 1);
    FUZZ_CHECK(UnscrambleText(scrambled) == plain);
  }
  return 0;
}
