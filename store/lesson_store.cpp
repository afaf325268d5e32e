/*
 * Keeps row lists, text fields and pictures in maps keyed "Holder/Name(i)". The setters record
 * each base name in known_. Any lookup that misses a base name never set adds it once to unknown_,
 * including when the mutable list() creates that table.
 */
#include "store/lesson_store.h"

QString HolderName(Holder h) {
  switch (h) {
    case Holder::Kavro: return QStringLiteral("Kavro");
    case Holder::Kavro_n: return QStringLiteral("Kavro_n");
    case Holder::Kavro_Zad: return QStringLiteral("Kavro_Zad");
    case Holder::Kavro_Dis: return QStringLiteral("Kavro_Dis");
    case Holder::Kavro_Glos: return QStringLiteral("Kavro_Glos");
    case Holder::Kavro_Gra: return QStringLiteral("Kavro_Gra");
    case Holder::Store: return QStringLiteral("Store");
  }
  return {};
}

QString ListName::text() const {
  // Index -1 gives the bare name; {"Wremena", 2} gives "Wremena(2)".
  return index < 0 ? QString(QLatin1String(name)) : QLatin1String(name) + u'(' + QString::number(index) + u')';
}

QString LessonStore::Key(Holder holder, const QString& name) {
  return HolderName(holder) + u'/' + name;
}

QString LessonStore::Key(Holder holder, const QString& name, int index) {
  // Text field 3 of "Glos" becomes "Kavro_Glos/Glos(3)", the same form a list key takes.
  return Key(holder, name + u'(' + QString::number(index) + u')');
}

QString LessonStore::BaseName(const QString& name) {
  const qsizetype open = name.indexOf(u'(');
  // Cuts at the first "("; a name without one comes back whole.
  return open < 0 ? name : name.left(open);
}

void LessonStore::Known(Holder holder, const QString& name) { known_.insert(Key(holder, BaseName(name))); }

void LessonStore::NoteIfUnknown(Holder holder, const QString& name) const {
  const QString base = Key(holder, BaseName(name));
  // Keyed by base name, so Wremena(1) and Wremena(4) share one entry; unknown_ is mutable so const
  // reads can record misses.
  if (known_.count(base) == 0 && !unknown_.contains(base)) unknown_.append(base);
}

RowList& LessonStore::list(Holder holder, const QString& table) {
  // try_emplace creates an empty list only when the key is absent, and a table created this way is
  // noted unless a setter already registered its base name.
  const auto [it, created] = lists_.try_emplace(Key(holder, table));
  if (created) NoteIfUnknown(holder, table);
  return it->second;
}

const RowList& LessonStore::list(Holder holder, const QString& table) const {
  // A shared static empty list answers every missing table, so a const read never creates one.
  static const RowList kNoRows;
  const auto it = lists_.find(Key(holder, table));
  if (it != lists_.end()) return it->second;
  NoteIfUnknown(holder, table);
  return kNoRows;
}

bool LessonStore::hasList(Holder holder, const QString& table) const {
  return lists_.count(Key(holder, table)) != 0;
}

QString LessonStore::text(Holder holder, const QString& field, int index) const {
  const auto it = texts_.find(Key(holder, field, index));
  if (it != texts_.end()) return it->second;
  NoteIfUnknown(holder, field);
  return QString();
}

const Picture* LessonStore::picture(Holder holder, const QString& name, int index) const {
  const auto it = pictures_.find(Key(holder, name, index));
  if (it != pictures_.end()) return &it->second;
  NoteIfUnknown(holder, name);
  return nullptr;
}

void LessonStore::addList(Holder holder, const QString& table, RowList rows) {
  // Replaces any list already stored under the key.
  lists_.insert_or_assign(Key(holder, table), std::move(rows));
  Known(holder, table);
}

void LessonStore::setText(Holder holder, const QString& field, int index, const QString& text) {
  texts_.insert_or_assign(Key(holder, field, index), text);
  Known(holder, field);
}

void LessonStore::setPicture(Holder holder, const QString& name, int index, const Picture& picture) {
  pictures_.insert_or_assign(Key(holder, name, index), picture);
  Known(holder, name);
}
