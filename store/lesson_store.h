// The built-in content of the lesson: every table of every holder.
//
// Tables are addressed by holder, table name with element index
// ("Uslowie_L(5)", "Wremena(2)") and row index. Run-time changes live in
// memory only; every run starts from the built-in content. The program
// names a table by its constant in store/tables.h (tables::Wremena(2)), so
// a misspelt name does not compile; lookups by a name in text are for the
// tests, which check the content by the lesson's names.
#pragma once

#include "platform/picture.h"
#include "platform/row_list.h"

#include <QString>
#include <QStringList>
#include <set>
#include <map>
#include <memory>

enum class Holder { Kavro, Kavro_n, Kavro_Zad, Kavro_Dis, Kavro_Glos, Kavro_Gra, Store };

QString HolderName(Holder h);

// An array of tables of one holder ("Wremena", element i is "Wremena(i)"),
// of one kind each: row lists, text fields or pictures.
struct TableArray {
  Holder holder;
  const char* name;
};

// One row list: "Name(i)", or "Name" for a table without an element index.
struct ListName {
  Holder holder;
  const char* name;
  int index = -1;
  QString text() const;
};

struct ListArray : TableArray {
  constexpr ListName operator()(int index) const { return {holder, name, index}; }
};
struct TextArray : TableArray {};
struct PictureArray : TableArray {};

class LessonStore {
 public:
  // The store with every table at its built-in content (embedded resources).
  static std::unique_ptr<LessonStore> LoadBuiltIn();

  // The same lookups by the tables' constants (store/tables.h).
  RowList& list(const ListName& table) { return list(table.holder, table.text()); }
  const RowList& list(const ListName& table) const { return list(table.holder, table.text()); }
  QString text(const TextArray& field, int index) const { return text(field.holder, QLatin1String(field.name), index); }
  const Picture* picture(const PictureArray& array, int index) const {
    return picture(array.holder, QLatin1String(array.name), index);
  }

  // Row list "Name(i)" or "Name". A table the lesson does not carry (the
  // statement of a task beyond the lesson's texts) reads as an empty list;
  // writing to it creates it.
  RowList& list(Holder holder, const QString& table);
  const RowList& list(Holder holder, const QString& table) const;
  // Text field `index` of the text-field array `field` (empty when absent).
  QString text(Holder holder, const QString& field, int index) const;
  // Picture `index` of the picture array `name`; nullptr stands for none.
  const Picture* picture(Holder holder, const QString& name, int index) const;

  // Used by the loader and by tests that build small stores.
  void addList(Holder holder, const QString& table, RowList rows);
  void setText(Holder holder, const QString& field, int index, const QString& text);
  void setPicture(Holder holder, const QString& name, int index, const Picture& picture);
  bool hasList(Holder holder, const QString& table) const;

  // Names asked for that the lesson carries under no index ("Holder/Name"),
  // each once: a misspelt name reads as empty for the student, and tests
  // expect this list to stay empty.
  const QStringList& unknownNames() const { return unknown_; }

 private:
  static QString Key(Holder holder, const QString& name);
  static QString Key(Holder holder, const QString& name, int index);
  // A name without its index: "Uslowie_L(5)" -> "Uslowie_L".
  static QString BaseName(const QString& name);
  void Known(Holder holder, const QString& name);
  void NoteIfUnknown(Holder holder, const QString& name) const;
  std::map<QString, RowList> lists_;
  std::map<QString, QString> texts_;
  std::map<QString, Picture> pictures_;
  std::set<QString> known_;  // "Holder/Name" of every carried table, field and picture array
  mutable QStringList unknown_;
};
