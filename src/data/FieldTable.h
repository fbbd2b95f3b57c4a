// Key-to-field tables: the keys a loader reads into one kind of record, in reading order, each row with how
// its value goes into the record. A loader states its table once and reads every record through ReadFields.
//
//   static const FieldTable<InfoBean::King> rows = {
//       {"NAME", field::Text(&InfoBean::King::Name)},
//       {"FLAGNUM", field::Int(&InfoBean::King::FlagNum)},
//   };
//   ReadFields(king, keys, rows);
//
// The reader is a KeyReader unless the table names another one with the same calls (the mod file reads XML
// attributes); only the kinds a table uses need to exist on its reader. A field is a member pointer, or a
// callable giving the field of a record (for numbered slots behind an accessor).
#pragma once

#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "data/KeyReader.h"
#include "data/Text.h"

namespace data {

template <class Record, class Reader = KeyReader>
struct FieldRow {
  // Applies the value of `key` to the record; `key` is the row's own key.
  using Apply = std::function<void(Record&, const Reader&, const std::string& key)>;
  std::string key;
  Apply apply;
};

template <class Record, class Reader = KeyReader>
using FieldTable = std::vector<FieldRow<Record, Reader>>;

// Adds rows at the end of a table built in steps (numbered keys in a loop, say).
template <class Record, class Reader>
void AppendRows(FieldTable<Record, Reader>& table, FieldTable<Record, Reader> more) {
  table.insert(table.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

// Applies every row in table order, so the first faulty key of the table is the one reported.
template <class Record, class Reader>
void ReadFields(Record& record, const Reader& reader, const FieldTable<Record, Reader>& table) {
  for (const FieldRow<Record, Reader>& row : table) row.apply(record, reader, row.key);
}

// A new record, at its values at creation, with the table applied.
template <class Record, class Reader>
Record ReadRecord(const Reader& reader, const FieldTable<Record, Reader>& table) {
  Record record;
  ReadFields(record, reader, table);
  return record;
}

// The kinds of rows. Each gives an Apply for any table whose record has the field.
namespace field {

// Field `i` of a record's numbered fields, through the record's accessor (as in `Slot(&General::SkillSlot, 3)`).
template <class Record, class T>
auto Slot(T& (Record::*get)(int), int i) {
  return [get, i](Record& record) -> T& { return (record.*get)(i); };
}

// The field `read(reader, key)` returns.
template <class Field, class Read>
auto Set(Field field, Read read) {
  return [field, read](auto& record, const auto& reader, const std::string& key) {
    std::invoke(field, record) = read(reader, key);
  };
}

// Mandatory keys.
template <class Field>
auto Text(Field field) {
  return Set(field, [](const auto& r, const std::string& key) { return r.Text(key); });
}
// A number that goes into every field named (a value and its maximum, say).
template <class Field, class... More>
auto Int(Field field, More... more) {
  return [field, more...](auto& record, const auto& reader, const std::string& key) {
    int value = reader.Int(key);
    std::invoke(field, record) = value;
    ((std::invoke(more, record) = value), ...);
  };
}
// An empty value gives `whenEmpty`.
template <class Field>
auto IntOr(Field field, int whenEmpty) {
  return Set(field, [whenEmpty](const auto& r, const std::string& key) { return r.IntOr(key, whenEmpty); });
}
template <class Field>
auto Float(Field field) {
  return Set(field, [](const auto& r, const std::string& key) { return r.Float(key); });
}
template <class Field>
auto Flag(Field field) {
  return Set(field, [](const auto& r, const std::string& key) { return r.Flag(key); });
}
template <class Field>
auto IntList(Field field) {
  return Set(field, [](const auto& r, const std::string& key) { return r.IntList(key); });
}
// An empty value gives an empty list.
template <class Field>
auto IntListOrEmpty(Field field) {
  return Set(field, [](const auto& r, const std::string& key) { return r.IntListOrEmpty(key); });
}
template <class Field>
auto FloatList(Field field) {
  return Set(field, [](const auto& r, const std::string& key) { return r.FloatList(key); });
}
// The text split at every `separator`, empty pieces kept.
template <class Field>
auto Split(Field field, const char* separator) {
  return Set(field,
             [separator](const auto& r, const std::string& key) { return data::Text::Split(r.Text(key), separator); });
}
// A picture path as the files write it, "\" turned into "/".
template <class Field>
auto FilePath(Field field) {
  return Set(field,
             [](const auto& r, const std::string& key) { return data::Text::ReplaceAll(r.Text(key), "\\", "/"); });
}

// Optional keys: an absent key leaves the field as it is.
template <class Field>
auto OptionalText(Field field) {
  return [field](auto& record, const auto& reader, const std::string& key) {
    if (const std::string* value = reader.Find(key)) std::invoke(field, record) = *value;
  };
}
// An empty value keeps the field too.
template <class Field>
auto OptionalInt(Field field) {
  return [field](auto& record, const auto& reader, const std::string& key) {
    if (auto value = reader.OptionalInt(key)) std::invoke(field, record) = *value;
  };
}
template <class Field>
auto OptionalIntList(Field field) {
  return [field](auto& record, const auto& reader, const std::string& key) {
    if (auto value = reader.OptionalIntList(key)) std::invoke(field, record) = std::move(*value);
  };
}
// Any kind, applied only when the key is there.
template <class Apply>
auto IfPresent(Apply apply) {
  return [apply](auto& record, const auto& reader, const std::string& key) {
    if (reader.Has(key)) apply(record, reader, key);
  };
}

}  // namespace field
}  // namespace data
