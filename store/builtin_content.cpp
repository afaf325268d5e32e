// Loads the built-in lesson content from the embedded content files.
// The catalogue below names every table of every holder; the files follow
// the format of content/README.md.
#include "store/jpeg_size.h"
#include "store/lesson_store.h"
#include "store/tables.h"

#include <QFile>
#include <QFileInfo>
#include <map>
#include <stdexcept>

namespace {

// The catalogue names its tables by the program's constants (store/tables.h).
struct ListTable {
  TableArray array;  // for a table without index, its whole name
  // Also the loop start: first and last both -1 give one pass, whose file name has no index and
  // whose ListName index is -1.
  int first;         // first element index, or -1 for a table without index
  int last;
  // Given to RowList, so later appends keep ListTextLess order; the rows read from the file stay
  // in file order.
  bool sorted;
};

struct ArrayTable {
  TableArray array;
  int first;
  int last;
};

// Each entry yields last - first + 1 lists; a missing file gives an empty list rather than an
// error.
constexpr ListTable kLists[] = {
    {tables::List_Ur, 1, 1, false},
    {tables::List_Ur, 2, 2, true},
    {tables::List_Ur, 3, 3, false},
    {tables::Plan_Kavro, 0, 0, false},
    {tables::Uslowie_L, 0, 35, false},
    {tables::Redowe_L, 0, 2, false},
    {{tables::List_Font.holder, tables::List_Font.name}, -1, -1, false},
    {tables::Wremena, 0, 6, false},
    {tables::glos_All, 0, 0, false},
    {tables::Spi_GR, 0, 3, false},
    {tables::List_Un, 2, 4, false},
    {tables::Otgowori, 2, 2, false},
};

constexpr ArrayTable kTexts[] = {
    {tables::Podtochki, 0, 23},
    {tables::Dopyln_M, 0, 9},
    {tables::Reklama_Par, 1, 3},
    {tables::Glos, 0, 23},
};

constexpr ArrayTable kPictures[] = {
    {tables::Grafika_G, 1, 18},
    {tables::Grafika_W, 1, 3},
};

QString FileName(Holder holder, const char* name, int index, const char* suffix) {
  QString file = QStringLiteral(":/content/") + HolderName(holder) + u'/' + QLatin1String(name);
  // The index is padded to two digits: name Glos with index 7 gives ":/content/" +
  // HolderName(holder) + "/Glos_07" and then the suffix.
  if (index >= 0) file += u'_' + QStringLiteral("%1").arg(index, 2, 10, QLatin1Char('0'));
  return file + QLatin1String(suffix);
}

std::optional<QByteArray> ReadResource(const QString& path) {
  QFile file(path);
  // A file absent from the resources yields nullopt; each caller decides whether that means an
  // empty list or a skipped entry.
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return file.readAll();
}

QStringList ParseRows(const QByteArray& data) {
  QString text = QString::fromUtf8(data);
  QStringList rows = text.split(u'\n');
  // Example: "a\nb\n" splits into "a", "b" and "", which leaves two rows; empty data leaves no
  // row.
  rows.removeLast();  // the text after the last line feed is no row
  return rows;
}

QString ParseText(const QByteArray& data) {
  QString text = QString::fromUtf8(data);
  // One final line feed is dropped, and every other line feed becomes CR LF: "x\ny\n" gives
  // "x\r\ny".
  if (text.endsWith(u'\n')) text.chop(1);
  text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
  return text;
}

// The pictures' captions: "Grafika_G_01 = Обхождане по спирала" lines.
std::map<QString, QString> PictureCaptions() {
  std::map<QString, QString> captions;
  const auto data = ReadResource(QStringLiteral(":/content/Kavro_Gra/captions.txt"));
  if (!data) return captions;
  for (const QString& line : QString::fromUtf8(*data).split(u'\n')) {
    const qsizetype eq = line.indexOf(u'=');
    // Requiring eq > 0 skips lines without "=" and lines that start with it; a repeated key keeps
    // the later caption.
    if (eq > 0) captions[line.left(eq).trimmed()] = line.mid(eq + 1).trimmed();
  }
  return captions;
}

}  // namespace

std::unique_ptr<LessonStore> LessonStore::LoadBuiltIn() {
  // Registers the embedded resources so that the :/content paths resolve; this must come before
  // any ReadResource.
  Q_INIT_RESOURCE(lesson_content);
  auto store = std::make_unique<LessonStore>();
  for (const ListTable& t : kLists) {
    const auto [holder, name] = t.array;
    for (int i = t.first; i <= t.last; ++i) {
      const ListName table{holder, name, t.first < 0 ? -1 : i};
      const auto data = ReadResource(FileName(holder, name, i, ".rows"));
      store->addList(holder, table.text(), RowList(data ? ParseRows(*data) : QStringList(), t.sorted));
    }
  }
  for (const ArrayTable& t : kTexts) {
    const auto [holder, name] = t.array;
    for (int i = t.first; i <= t.last; ++i) {
      // Texts and pictures without a file are skipped, whereas every list entry is added even when
      // its file is missing.
      if (const auto data = ReadResource(FileName(holder, name, i, ".txt"))) {
        store->setText(holder, QLatin1String(name), i, ParseText(*data));
      }
    }
  }
  const std::map<QString, QString> captions = PictureCaptions();
  for (const ArrayTable& t : kPictures) {
    const auto [holder, name] = t.array;
    for (int i = t.first; i <= t.last; ++i) {
      const QString path = FileName(holder, name, i, ".jpg");
      if (const auto data = ReadResource(path)) {
        const auto size = JpegSize(*data);
        // A present file that JpegSize cannot read aborts the whole load; otherwise the pair it
        // returns is stored in the Picture.
        if (!size) throw std::runtime_error("not a JPEG picture: " + path.toStdString());
        // completeBaseName turns ".../Grafika_G_01.jpg" into "Grafika_G_01", the key form of the
        // captions file; a picture without a caption gets the empty text.
        const auto caption = captions.find(QFileInfo(path).completeBaseName());
        store->setPicture(holder, QLatin1String(name), i,
                          Picture{path, size->first, size->second, caption == captions.end() ? QString() : caption->second});
      }
    }
  }
  return store;
}
