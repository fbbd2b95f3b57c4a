/*
 * Checks how SectionReader turns INI-like text into ordered sections and where it takes that text
 * from. The syntax cases parse a string and compare the rendered sections with an expected line.
 * The override tests place packaged assets and a data folder side by side in a temporary folder
 * and open a file by its asset name. The others cover the error code, closing, reopening and the
 * DataError for a missing section.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "AssetScope.h"
#include "DataTestSupport.h"
#include "TempFolder.h"
#include "data/DataError.h"
#include "data/SectionReader.h"

namespace {

using data::SectionReader;
using datatest::Render;

// `expected` has the form of Render: NAME{key=value;key=value}, sections parted by a blank, in
// file order. `name` becomes part of the test name, so it must be unique and made of letters and
// digits.
struct SyntaxCase {
  const char* name;
  std::string text;
  std::string expected;
};

// GoogleTest finds this by the argument's namespace and prints the case name; without it a failure
// would show the raw bytes of the struct.
void PrintTo(const SyntaxCase& c, std::ostream* os) { *os << c.name; }

class SectionReaderSyntax : public testing::TestWithParam<SyntaxCase> {};

TEST_P(SectionReaderSyntax, ParsesAsTheGameReadsIt) {
  SectionReader reader;
  datatest::Parse(reader, GetParam().text);
  EXPECT_EQ(Render(reader.GetSections()), GetParam().expected);
  EXPECT_EQ(reader.Error(), 0);
}

// Bare headers of certain names are numbered, GENERAL from 0 and the others from 1. A number is
// used up even if its section is dropped: after a written GENERAL1, two bare headers become
// GENERAL0 and GENERAL1, and the second loses its keys. Repeated SKILL keys work alike within a
// section: after SKILL1=w, SKILL=n becomes a second SKILL1 and is dropped, and SKILL=m becomes
// SKILL2. Matching is case-sensitive, so General and skill are ordinary names.
const SyntaxCase kSyntaxCases[] = {
    {"EmptyText", "", ""},
    {"KeysBeforeAnyHeaderAreSkipped", "A=1\nB=2\n", ""},
    {"LinesAndBothSidesOfAKeyAreTrimmed", "  [SYSTEM]  \n\t A  =  x  y \t\n", "SYSTEM{A=x  y}"},
    {"UnicodeWhiteSpaceIsTrimmed", "\u3000[S]\u00A0\n\u3000K\u2003=\u3000V\xC2\x85\u2028\n", "S{K=V}"},
    {"BlanksInsideTheBracketsBelongToTheName", "[ S ]\nA=1", " S {A=1}"},
    {"EmptyBracketsAreNoHeader", "[S]\n[]\nA=1", "S{A=1}"},
    {"ThreeCharactersMakeAHeaderInAnyScript", "[a]\nk=v\n[甲]\nk=w", "a{k=v} 甲{k=w}"},
    {"TheFirstSectionOfANameWinsEvenForKeysItLacks", "[SYSTEM]\nA=1\n[SYSTEM]\nA=2\nB=3\n[NEXT]\nC=4",
     "SYSTEM{A=1} NEXT{C=4}"},
    {"BareHeadersAreNumbered", "[GENERAL]\n[GENERAL]\n[MAGIC]\n[MAGIC]\n[General]\n[GENERAL12]\n",
     "GENERAL0{} GENERAL1{} MAGIC1{} MAGIC2{} General{} GENERAL12{}"},
    {"SectionCountersRunOverTheWholeFile", "[ITEM]\n[OTHER]\n[ITEM]\n[OBJECT]\n[WISE]\n[MORVU]\n[LINES]",
     "ITEM1{} OTHER{} ITEM2{} OBJECT1{} WISE1{} MORVU1{} LINES1{}"},
    {"ANumberedHeaderMeetingAWrittenOneIsDropped", "[GENERAL1]\nNAME=a\n[GENERAL]\nNAME=b\n[GENERAL]\nNAME=c",
     "GENERAL1{NAME=a} GENERAL0{NAME=b}"},
    {"RepeatedSkillKeysAreNumberedWithinTheirSection",
     "[A]\nSKILL=1\nSKILL=2\nSKILL=3\nWISESKILL=4\nHIDEPROPERTIES=5\nHIDEPROPERTIES=6\n[B]\nSKILL=7",
     "A{SKILL1=1;SKILL2=2;SKILL3=3;WISESKILL1=4;HIDEPROPERTIES1=5;HIDEPROPERTIES2=6} B{SKILL1=7}"},
    {"WrittenAndNumberedKeysAreOneKeyAndTheFirstWins", "[A]\nSKILL1=w\nSKILL=n\nSKILL=m\n[B]\nSKILL=n\nSKILL1=w",
     "A{SKILL1=w;SKILL2=m} B{SKILL1=n}"},
    {"KeyCountersResetAtADroppedHeaderToo", "[A]\nSKILL=1\n[A]\nSKILL=2\n[B]\nSKILL=3", "A{SKILL1=1} B{SKILL1=3}"},
    {"OtherRepeatedKeysKeepTheFirst", "[A]\nK=1\nK=2\nskill=3\nskill=4", "A{K=1;skill=3}"},
    {"ValuesAndLinesWithoutAKey", "[A]\nE=\nF = \n=skipped\nG=a=b\nno equals here\n;c=d\n#x=y\n",
     "A{E=;F=;G=a=b;;c=d;#x=y}"},
    {"CarriageReturnsEndLinesAlone", "[A]\rB=1\rC=2\r\nD=3\n\nE=4\r\n\r\n", "A{B=1;C=2;D=3;E=4}"},
    {"Utf8NamesAndValues", "[将领]\n名字=赵甲\nPOS=未 登 野", "将领{名字=赵甲;POS=未 登 野}"},
    {"ALeadingByteOrderMarkIsSkipped", "\xEF\xBB\xBF[A]\nB=1", "A{B=1}"},
    {"BrokenUtf8StaysAsItIs", "[A]\nK=\xE7\x94\n", "A{K=\xE7\x94}"},
};

INSTANTIATE_TEST_SUITE_P(Cases, SectionReaderSyntax, testing::ValuesIn(kSyntaxCases),
                         [](const testing::TestParamInfo<SyntaxCase>& info) { return info.param.name; });

TEST(SectionReader, NoAssetGivesErrorOneAndNoSections) {
  SectionReader reader;
  reader.Open(std::nullopt);
  EXPECT_EQ(reader.Error(), 1);
  EXPECT_TRUE(reader.GetSections().Empty());
  EXPECT_TRUE(reader.FileName().empty());
}

// The sections do not depend on the text once parsed, so a caller may close the reader and go on
// using them.
TEST(SectionReader, CloseDropsTheTextButKeepsTheSections) {
  SectionReader reader;
  datatest::Parse(reader, "[A]\nB=1");
  EXPECT_EQ(reader.IniString(), "[A]\nB=1");
  reader.Close();
  EXPECT_TRUE(reader.IniString().empty());
  EXPECT_EQ(Render(reader.GetSections()), "A{B=1}");
}

// Sections of the earlier text must not remain; otherwise A{B=1} would stand before C.
TEST(SectionReader, OpeningAgainReplacesTheContent) {
  SectionReader reader;
  datatest::Parse(reader, "[A]\nB=1");
  datatest::Parse(reader, "[C]\nD=2");
  EXPECT_EQ(Render(reader.GetSections()), "C{D=2}");
}

// Packaged assets and the app's data folder side by side in one temporary folder.
class SectionReaderOverride : public testing::Test {
 protected:
  SectionReaderOverride() : scope_(temp_.Path() + "/assets", temp_.Path() + "/data") {
    temp_.Write("assets/INI/SETUP", "[A]\nK=packaged");
    // The folder exists but holds no override yet; each test writes the files it needs.
    engine::Files::CreateFolder(temp_.Path() + "/data");
  }

  std::string ReadSetup(SectionReader& reader) {
    reader.Open("INI/SETUP");
    return Render(reader.GetSections());
  }

  // Must stay declared before scope_, whose initialiser asks it for the path; members are built in
  // the order of declaration.
  testsupport::TempFolder temp_{"data_tests"};
  testsupport::AssetScope scope_;
};

TEST_F(SectionReaderOverride, AFileInsideTheDataFolderReplacesTheAsset) {
  std::string local = temp_.Write("data/INI/SETUP", "[A]\nK=local\nL=2");
  SectionReader reader;
  EXPECT_EQ(ReadSetup(reader), "A{K=local;L=2}");
  EXPECT_EQ(reader.FileName(), local);
  EXPECT_EQ(reader.Source(), local);
}

// A file that exists but is empty still counts as an override: there is no fall back to the
// packaged text, and it is no error.
TEST_F(SectionReaderOverride, AnEmptyOverrideReplacesTheAssetCompletely) {
  temp_.Write("data/INI/SETUP", "");
  SectionReader reader;
  EXPECT_EQ(ReadSetup(reader), "");
  EXPECT_EQ(reader.Error(), 0);
}

// The override is looked up under the full asset name below the folder. Joining without a
// separator would find dataINI/SETUP, and dropping the INI part would find data/SETUP.
TEST_F(SectionReaderOverride, FilesBesideTheDataFolderAreNotTaken) {
  temp_.Write("dataSETUP", "[A]\nK=beside");
  temp_.Write("dataINI/SETUP", "[A]\nK=beside");
  temp_.Write("data/SETUP", "[A]\nK=wrong place");
  SectionReader reader;
  EXPECT_EQ(ReadSetup(reader), "A{K=packaged}");
  // FileName gives the place where an override would be, even though nothing is there; Source
  // tells what was really read.
  EXPECT_EQ(reader.FileName(), temp_.Path() + "/data/INI/SETUP");
  EXPECT_EQ(reader.Source(), "INI/SETUP");
}

// An empty folder name switches overrides off, so the local file is ignored although it exists,
// and FileName has no path to give.
TEST_F(SectionReaderOverride, WithoutADataFolderThePackagedAssetIsRead) {
  temp_.Write("data/INI/SETUP", "[A]\nK=local");
  SectionReader::SetDataFolder("");
  SectionReader reader;
  EXPECT_EQ(ReadSetup(reader), "A{K=packaged}");
  EXPECT_TRUE(reader.FileName().empty());
}

// An override can only replace a packaged asset, not add a new one: the local file is there, yet
// opening gives error 1.
TEST_F(SectionReaderOverride, AMissingAssetIsNotReplacedByALocalFile) {
  temp_.Write("data/INI/MAGIC", "[MAGIC]\nNAME=x");
  SectionReader reader;
  reader.Open("INI/MAGIC");
  EXPECT_EQ(reader.Error(), 1);
  EXPECT_TRUE(reader.GetSections().Empty());
}

// Names that climb upwards, start at the root or use backslashes for the climb give an empty path,
// which means no override. The folder named here need not exist, as only the path is built.
TEST(SectionReader, OverridePathsNeverLeaveTheDataFolder) {
  testsupport::AssetScope scope(engine::TextAssets::Root(), "/app/files");
  EXPECT_EQ(SectionReader::OverridePath("INI/SETUP"), "/app/files/INI/SETUP");
  EXPECT_EQ(SectionReader::OverridePath("../SETUP"), "");
  EXPECT_EQ(SectionReader::OverridePath("/etc/passwd"), "");
  EXPECT_EQ(SectionReader::OverridePath("INI\\..\\..\\SETUP"), "");
}

TEST(SectionReader, AMissingSectionIsReportedWithTheFileName) {
  SectionReader reader;
  datatest::Parse(reader, "[A]\nB=1", "INI/SOLDIER");
  try {
    reader.Keys("SYSTEM");
    // Reached only if Keys returns normally; without it the test would pass when nothing is
    // thrown.
    FAIL() << "no error";
  } catch (const data::DataError& e) {
    EXPECT_EQ(e.File(), "INI/SOLDIER");
    EXPECT_EQ(e.Section(), "SYSTEM");
  }
}

}  // namespace
