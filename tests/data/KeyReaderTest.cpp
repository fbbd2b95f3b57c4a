/*
 * Reads one parsed INI section through KeyReader and checks how values are converted and how
 * failures are reported. The fixture parses the text once per test, and Keys() gives a reader for
 * its SYSTEM section. Optional reads accept an absent or empty value but still reject a malformed
 * one. Errors must name the file, the section and the key, so that bad data can be found.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DataTestSupport.h"
#include "data/DataError.h"
#include "data/KeyReader.h"
#include "data/SectionReader.h"

namespace {

using data::KeyReader;

// Blanks around values and list pieces must not count, and the malformed entries sit beside valid
// ones so that a test can pick its failure by key.
const char* const kSection =
    "[SYSTEM]\n"
    "Number= -12 \n"
    "Bad=12a\n"
    "Comma=1,5\n"
    "Empty=\n"
    "List=1, 2 ,3\n"
    "Holey=1,,2\n"
    "Floats=2, 2.5\n"
    "One=1\n"
    "True=true\n";

class KeyReaderTest : public testing::Test {
 protected:
  KeyReaderTest() { datatest::Parse(reader_, kSection, "INI/SETUP"); }
  KeyReader Keys() const { return reader_.Keys("SYSTEM"); }
  data::SectionReader reader_;
};

TEST_F(KeyReaderTest, ReadsTheValueForms) {
  KeyReader keys = Keys();
  EXPECT_EQ(keys.Int("Number"), -12);
  // The fallback replaces an empty value only; a number that is present wins, as the next line
  // shows.
  EXPECT_EQ(keys.IntOr("Empty", -1), -1);
  EXPECT_EQ(keys.IntOr("Number", -1), -12);
  EXPECT_EQ(keys.IntList("List"), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(keys.FloatList("Floats"), (std::vector<float>{2.0f, 2.5f}));
  EXPECT_EQ(keys.TextList("List"), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_TRUE(keys.Flag("One"));
  // The word "true" does not set a flag, and it raises no error either.
  EXPECT_FALSE(keys.Flag("True"));
  EXPECT_EQ(keys.OptionalInt("Absent"), std::nullopt);
  EXPECT_EQ(keys.OptionalInt("Empty"), std::nullopt);
  EXPECT_EQ(keys.OptionalInt("Number"), -12);
  EXPECT_EQ(keys.OptionalIntList("Empty"), std::nullopt);
}

struct FailureCase {
  const char* name;
  std::function<void(const KeyReader&)> read;
  const char* key;
};

TEST_F(KeyReaderTest, MalformedAndMissingValuesNameFileSectionAndKey) {
  const FailureCase cases[] = {
      {"letters after digits", [](const KeyReader& k) { k.Int("Bad"); }, "Bad"},
      {"decimal comma", [](const KeyReader& k) { k.Float("Comma"); }, "Comma"},
      {"empty value as a number", [](const KeyReader& k) { k.Int("Empty"); }, "Empty"},
      {"empty list piece", [](const KeyReader& k) { k.IntList("Holey"); }, "Holey"},
      {"empty list", [](const KeyReader& k) { k.IntList("Empty"); }, "Empty"},
      {"float in an integer list", [](const KeyReader& k) { k.IntList("Floats"); }, "Floats"},
      {"malformed optional value", [](const KeyReader& k) { k.OptionalInt("Bad"); }, "Bad"},
      {"missing text", [](const KeyReader& k) { k.Text("LvLimit"); }, "LvLimit"},
      {"missing number", [](const KeyReader& k) { k.Int("LvLimit"); }, "LvLimit"},
      {"missing flag", [](const KeyReader& k) { k.Flag("OpenSolo"); }, "OpenSolo"},
  };
  KeyReader keys = Keys();
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      c.read(keys);
      // Reached only if the read accepted the bad value. It records the failure and lets the
      // remaining cases run.
      ADD_FAILURE() << "no error";
    } catch (const data::DataError& e) {
      EXPECT_EQ(e.File(), "INI/SETUP");
      EXPECT_EQ(e.Section(), "SYSTEM");
      EXPECT_EQ(e.Key(), c.key);
      std::string what = e.what();
      // The three parts must appear together and in this order, for example "INI/SETUP [SYSTEM]
      // Bad".
      EXPECT_NE(what.find("INI/SETUP [SYSTEM] " + std::string(c.key)), std::string::npos) << what;
    }
  }
}

}  // namespace
