#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "data/DataError.h"
#include "data/FieldTable.h"
#include "data/KeyReader.h"

namespace {

using data::FieldTable;
using data::KeyReader;
namespace field = data::field;

struct Record {
  int number = 5;
  int maximum = 5;
  std::vector<int> list{9};
  std::string text = "built-in";
  std::vector<int> slots[2] = {{-1}, {-1}};
  std::vector<int>& Slot(int i) { return slots[i]; }
};

using Apply = FieldTable<Record>::value_type::Apply;

// The state of key K in the section a case reads.
enum class Value { Absent, Empty, Given };

data::IniSection SectionWith(Value value, const std::string& given) {
  data::IniSection keys;
  if (value == Value::Empty) keys.Add("K", "");
  if (value == Value::Given) keys.Add("K", given);
  return keys;
}

// Reads key K of the section through a one-row table; nothing when the read raises a DataError at K.
std::optional<Record> ReadK(const Apply& apply, Value value, const std::string& given) {
  data::IniSection keys = SectionWith(value, given);
  Record record;
  try {
    data::ReadFields(record, KeyReader("INI/TEST", "ITEM1", keys), FieldTable<Record>{{"K", apply}});
  } catch (const data::DataError& error) {
    EXPECT_EQ(error.Key(), "K");
    return std::nullopt;
  }
  return record;
}

// One kind of row and what it reads from an absent key, an empty value and the given value; nothing where the
// read raises a DataError.
template <class T>
struct KindCase {
  const char* kind;
  Apply apply;
  std::optional<T> absent, empty, given;
};

template <class T, class Get>
void ExpectKinds(const std::vector<KindCase<T>>& cases, const std::string& given, Get get) {
  for (const KindCase<T>& c : cases) {
    for (auto [value, name, expected] :
         {std::tuple{Value::Absent, "absent", c.absent}, std::tuple{Value::Empty, "empty", c.empty},
          std::tuple{Value::Given, "given", c.given}}) {
      std::optional<Record> read = ReadK(c.apply, value, given);
      ASSERT_EQ(read.has_value(), expected.has_value()) << c.kind << ", " << name;
      if (read) {
        EXPECT_EQ(get(*read), *expected) << c.kind << ", " << name;
      }
    }
  }
}

// The loaders tell a missing key, an empty value and a value apart by the kind of each row; a mix-up
// silently keeps or overwrites built-in values.
TEST(FieldTable, KindsTellAbsentEmptyAndGivenApart) {
  ExpectKinds<int>(
      {
          {"Int", field::Int(&Record::number), std::nullopt, std::nullopt, 7},
          {"IntOr", field::IntOr(&Record::number, -1), std::nullopt, -1, 7},
          {"OptionalInt", field::OptionalInt(&Record::number), 5, 5, 7},
          {"IfPresent IntOr", field::IfPresent(field::IntOr(&Record::number, 0)), 5, 0, 7},
          {"IfPresent Int", field::IfPresent(field::Int(&Record::number)), 5, std::nullopt, 7},
      },
      "7", [](const Record& r) { return r.number; });

  using List = std::vector<int>;
  ExpectKinds<List>(
      {
          {"IntList", field::IntList(&Record::list), std::nullopt, std::nullopt, List{1, 2}},
          {"IntListOrEmpty", field::IntListOrEmpty(&Record::list), std::nullopt, List{}, List{1, 2}},
          {"OptionalIntList", field::OptionalIntList(&Record::list), List{9}, List{9}, List{1, 2}},
      },
      "1, 2", [](const Record& r) { return r.list; });

  ExpectKinds<std::string>(
      {
          {"Text", field::Text(&Record::text), std::nullopt, "", "Jewel\\Sword"},
          {"OptionalText", field::OptionalText(&Record::text), "built-in", "", "Jewel\\Sword"},
          {"FilePath", field::FilePath(&Record::text), std::nullopt, "", "Jewel/Sword"},
      },
      "Jewel\\Sword", [](const Record& r) { return r.text; });
}

// The first faulty key in table order is the one reported, and the rows before it stay applied.
TEST(FieldTable, RowsApplyInOrderUpToTheFirstFault) {
  FieldTable<Record> table = {
      {"A", field::Int(&Record::number, &Record::maximum)},
      {"B", field::IntList(field::Slot(&Record::Slot, 1))},
  };
  data::AppendRows(table, {{"C", field::Text(&Record::text)}, {"D", field::Int(&Record::number)}});

  data::IniSection keys;
  keys.Add("D", "not a number");
  keys.Add("B", "3,4");
  keys.Add("A", "12");
  keys.Add("C", "");
  Record record;
  try {
    data::ReadFields(record, KeyReader("INI/TEST", "ITEM1", keys), table);
    FAIL() << "D is not a number";
  } catch (const data::DataError& error) {
    EXPECT_EQ(error.Key(), "D");
  }
  EXPECT_EQ(record.number, 12);
  EXPECT_EQ(record.maximum, 12);
  EXPECT_EQ(record.slots[0], std::vector<int>{-1});
  EXPECT_EQ(record.slots[1], (std::vector<int>{3, 4}));
  EXPECT_EQ(record.text, "");

  // A missing key counts where its row stands, before the bad number after it.
  keys.Erase("B");
  try {
    data::ReadRecord(KeyReader("INI/TEST", "ITEM1", keys), table);
    FAIL() << "B is missing";
  } catch (const data::DataError& error) {
    EXPECT_EQ(error.Key(), "B");
  }
}

}  // namespace
