// The save file's value encodings and its document on a small world built in the test: what is written,
// and what the reader makes of the texts older or hand-edited files hold.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "WrittenLines.h"
#include "campaign/Controller.h"
#include "data/Info.h"
#include "engine/Xml.h"
#include "saves/Paths.h"
#include "saves/Record.h"
#include "saves/SaveCodec.h"
#include "saves/SaveDocument.h"

namespace {

namespace IB = data::InfoBean;
using saves::Record;
using saves::SaveDocument;
using engine::Vec3;

// The result is empty (nullopt) when any item is malformed; no partial list is returned.
TEST(SaveCodecTest, StringToListReadsTheGamesIntegerLists) {
  struct Case {
    const char* text;
    std::optional<std::vector<int>> list;
  };
  // An empty text gives the pair -1,-1 and not an empty list. Parentheses and spaces around items
  // are dropped, and fractions are cut toward zero, 2.7 to 2 and -2.7 to -2. A missing item, also
  // after a trailing comma, refuses the whole text, and so does 9999999999, which does not fit a
  // 32-bit integer.
  const Case cases[] = {
      {"", std::vector<int>{-1, -1}},
      {"(3,5)", std::vector<int>{3, 5}},
      {"2.7,-2.7", std::vector<int>{2, -2}},
      {"7", std::vector<int>{7}},
      {" 4 , 5 ", std::vector<int>{4, 5}},
      {"1,,2", std::nullopt},
      {"a", std::nullopt},
      {"1,", std::nullopt},
      {"9999999999", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(Record::StringToList(c.text), c.list) << '"' << c.text << '"';
}

TEST(SaveCodecTest, VectorsDropTheirFirstAndLastCharacterAndNeedTheirParts) {
  struct Case {
    const char* text;
    bool three;
    std::optional<Vec3> v;
  };
  // The outer characters are dropped without looking at them, which is why square brackets read
  // like round ones. A text of one character or none has nothing left to read and is refused. Two
  // parts are the minimum for a flat vector and three for one with depth.
  const Case cases[] = {
      {"(1.50, -2.00)", false, Vec3{1.5f, -2, 0}},
      {"[1,2]", false, Vec3{1, 2, 0}},
      {"(1,2,3)", false, Vec3{1, 2, 0}},  // surplus parts are read, not used
      {"(410.00, 215.50, -10.00)", true, Vec3{410, 215.5f, -10}},
      {"(1,2)", true, std::nullopt},
      {"(1)", false, std::nullopt},
      {"(", false, std::nullopt},
      {"", false, std::nullopt},
      {"(1,x)", false, std::nullopt},
  };
  for (const Case& c : cases) {
    // Both readers' results are held as a Vec3; the one for two parts leaves z at 0, even for
    // "(1,2,3)".
    std::optional<Vec3> v = c.three ? Record::StringToVector3(c.text) : Record::StringToVector2(c.text);
    // Has to stop the test on a mismatch, because the lines below read c.v whenever v holds a
    // value.
    ASSERT_EQ(v.has_value(), c.v.has_value()) << c.text;
    if (v) {
      EXPECT_FLOAT_EQ(v->x, c.v->x) << c.text;
      EXPECT_FLOAT_EQ(v->y, c.v->y) << c.text;
      EXPECT_FLOAT_EQ(v->z, c.v->z) << c.text;
    }
  }
}

TEST(SaveCodecTest, NumbersAndFlagsAreWrittenTheSameInEveryLocale) {
  // Vectors are rounded to two decimals, so writing them loses precision: 123.456 becomes 123.46.
  // Large values are written out in full, without an exponent.
  EXPECT_EQ(saves::SaveCodec::Vector(engine::Vec2{123.456f, 7.0f}), "(123.46, 7.00)");
  EXPECT_EQ(saves::SaveCodec::Vector(engine::Vec2{-0.5f, 1e6f}), "(-0.50, 1000000.00)");
  EXPECT_EQ(saves::SaveCodec::Vector(Vec3{410, 215.5f, -10}), "(410.00, 215.50, -10.00)");
  // The shortest text that reads back as the same float.
  for (float f : {0.125f, 0.1f, 3.0f, -1e-5f, 16777216.0f, 0.3f}) {
    // Compared for exact equality, unlike the vectors, because a single float must survive a save
    // unchanged.
    std::string text = saves::SaveCodec::Float(f);
    EXPECT_EQ(saves::SaveCodec::ParseFloat(text), f) << text;
  }
  EXPECT_EQ(saves::SaveCodec::Float(0.125f), "0.125");
  EXPECT_EQ(saves::SaveCodec::Bool(true), "True");
  // The words are accepted in any case, but a digit is not a flag here.
  EXPECT_EQ(saves::SaveCodec::ParseBool("fALSE"), false);
  EXPECT_EQ(saves::SaveCodec::ParseBool("1"), std::nullopt);
  // Stricter than StringToList: spaces are still allowed, but an empty text and a fraction are
  // refused, not turned into -1,-1 or cut.
  EXPECT_EQ(saves::SaveCodec::StrictInts(" 3, -4"), (std::vector<int>{3, -4}));
  for (const char* bad : {"", "1.5", "1,,2", "x"}) EXPECT_EQ(saves::SaveCodec::StrictInts(bad), std::nullopt) << bad;
}

TEST(SaveCodecTest, SlotFilesAreNamedByTheirNumberWithTheSetupsPrefix) {
  saves::Paths::SetBase("/data/fengyan/");
  // The number in the name is the slot plus one, padded to at least two digits: slot 8 gives 09,
  // slot 9 gives 10, and slot 99 simply grows to 100.
  const std::pair<int, const char*> slots[] = {
      {0, "MORVU01.SAV"}, {8, "MORVU09.SAV"}, {9, "MORVU10.SAV"}, {99, "MORVU100.SAV"}};
  for (const auto& [slot, name] : slots)
    EXPECT_EQ(Record::Instance().GetRecordPath(slot), std::string("/data/fengyan/Saves/") + name);
  // The base path outlives this test, so it is put back to empty for the tests that follow.
  saves::Paths::SetBase("");
}

// A world of two rulers, two cities and three generals, with one army on the march, one garrisoned and a band.
class SaveDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The world is a singleton shared by all tests, so it is emptied here and again in TearDown.
    data::Info::Reset();
    data::Info& info = data::Info::Instance();
    info.CurrentTime = 2;
    // Counts from 0, so the player is the second ruler, 乙; the Sequence numbers set below count
    // from 1.
    info.PlayerKing = 1;
    info.system.Year = 191;
    for (const char* name : {"甲", "乙"}) {
      IB::King king;
      king.Name = name;
      king.Sequence = info.KingCount() + 1;
      king.Morvus.Add(0, 2);
      // An item with a count of 0 is still an entry and has to be written as one.
      king.Morvus.Add(1, 0);
      info.SetKingInfo(king);
    }
    // Only the second ruler gets a city, so the first one shows how an empty map is written.
    info.Kings().At(1).Cities.Add("洛阳", 0);
    IB::City city;
    city.Sequence = 1;
    city.Name = "洛阳";
    city.King = "乙";
    city.Pos = {123.456f, 7.0f};
    city.Generals.Add("乙", 1);
    // The number beside a name is that general's place in the table, counted from 0: 乙 is 1 and 丙
    // is 2.
    city.Persons.Add("丙", 2);
    info.SetCityInfo(city);
    // The variable is reused, so it is reset first; otherwise the second city would inherit the
    // first one's generals and persons.
    city = IB::City();
    city.Sequence = 2;
    city.Name = "虎牢关";
    city.Type = 0;
    info.SetCityInfo(city);
    for (const char* name : {"甲", "乙", "丙"}) {
      IB::General g;
      g.Name = name;
      g.Sequence = info.GeneralCount() + 1;
      g.Pos = {"未", "未"};
      // The line break, the ampersand and the angle brackets all need escaping in an attribute. A
      // raw line break would come back as a space, because XML parsers normalize attribute values.
      g.Biography = "第一行\n第二行 & <三>";
      info.SetGeneralInfo(g);
    }
    info.Generals().At(1).King = "乙";
    // An empty list here and a filled one for the next general, because the two take different
    // paths when written and read.
    info.Generals().At(1).Lines = {};
    info.Generals().At(2).Lines = {4, 5};
    info.Generals().At(2).Active = 0;
    auto army = std::make_unique<IB::Army>();
    army->King = "乙";
    army->Major = "乙";
    army->End = "虎牢关";
    army->State = 1;
    army->TimeTick = 0.125f;
    army->Paths = {3, 4};
    army->CurrentPath = 1;
    // The 3.004 is there to be rounded to 3.00.
    army->CurrentPoint = {{1, 2}, {3.004f, -4}};
    army->Pos = {123.456f, 7.0f};
    army->Generals = {"乙"};
    info.armys.push_back(std::move(army));
    // Has a destination and State 1 but no route, the combination that the reader turns into a
    // garrisoned army.
    army = std::make_unique<IB::Army>();
    army->King = "甲";
    army->End = "洛阳";
    army->State = 1;
    info.armys.push_back(std::move(army));
    auto band = std::make_unique<data::Boss>();
    band->King = band->Major = "丙";
    band->Generals = {"丙"};
    info.bosses.push_back(std::move(band));
    // Only part of the head is set by hand. The player's name and the numbers of cities and
    // generals that the tests expect are not given here; Write takes them from the world above.
    main_.Index = 5;
    main_.Scene = 1;
    main_.Difficulty = 2;
    main_.IsFirstEnter = true;
    main_.MapCameraPos = {410, 215.5f, -10};
  }
  void TearDown() override { data::Info::Reset(); }

  // Uses EXPECT because gtest's ASSERT macros return without a value and so do not compile in a
  // function that returns one. The document is moved out since a pugi document cannot be copied.
  static pugi::xml_document Parse(const std::string& text) {
    engine::Result<pugi::xml_document> doc = engine::Xml::Parse(text);
    EXPECT_TRUE(doc.Ok()) << doc.Error();
    return std::move(*doc);
  }

  saves::SaveMain main_;
};

TEST_F(SaveDocumentTest, TheDocumentHoldsEveryTableInOrderWithItsEncodings) {
  const std::string text = SaveDocument::Write(main_);
  // A prefix test at position 0, so nothing may precede the declaration, not even a byte order
  // mark. It also pins the line breaks and the indent of two spaces.
  EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<GameRecord>\n  <MainInfo ", 0), 0u) << text;
  pugi::xml_document doc = Parse(text);
  pugi::xml_node root = doc.child("GameRecord");
  std::vector<std::string> kinds;
  // Collects the names in document order, so the comparison covers the sequence of the tables and
  // the number of elements in each.
  for (pugi::xml_node node : root.children()) kinds.push_back(node.name());
  EXPECT_EQ(kinds,
            (std::vector<std::string>{"MainInfo", "TimeSystem", "AllKing", "AllKing", "AllCity", "AllCity",
                                      "AllGeneral", "AllGeneral", "AllGeneral", "AllArmy", "AllArmy", "AllBoss"}));
  pugi::xml_node m = root.child("MainInfo");
  std::vector<std::string> names;
  // The order of the attributes is compared too, so a new one in the head has to be added here at
  // its exact place.
  for (pugi::xml_attribute a : m.attributes()) names.push_back(a.name());
  EXPECT_EQ(names, (std::vector<std::string>{"Index", "King", "KingId", "City", "General", "Mod", "Scene", "Difficulty",
                                             "IsFirstEnter", "MapCameraPos", "AutonomyAffair", "CanShowAD"}));
  EXPECT_STREQ(m.attribute("King").value(), "乙");
  // Both count what belongs to the player 乙, one city and one general, and not the sizes of the
  // tables; Mod carries CurrentTime.
  EXPECT_STREQ(m.attribute("City").value(), "1");
  EXPECT_STREQ(m.attribute("General").value(), "1");
  EXPECT_STREQ(m.attribute("Mod").value(), "2");
  EXPECT_STREQ(m.attribute("IsFirstEnter").value(), "True");
  EXPECT_STREQ(m.attribute("MapCameraPos").value(), "(410.00, 215.50, -10.00)");

  pugi::xml_node king = root.child("AllKing");
  // A map is written as two parallel lists, the keys in one and the values in the other, paired by
  // position: item 0 has count 2, and item 1 has count 0.
  EXPECT_STREQ(king.attribute("MorvuId").value(), "0,1");
  EXPECT_STREQ(king.attribute("MorvuNum").value(), "2,0");
  EXPECT_FALSE(king.attribute("CityName")) << "a ruler without cities has no city map";
  EXPECT_STREQ(king.next_sibling("AllKing").attribute("CityName").value(), "洛阳");
  pugi::xml_node city = root.child("AllCity");
  EXPECT_STREQ(city.attribute("Pos").value(), "(123.46, 7.00)");
  EXPECT_STREQ(city.attribute("PersonId").value(), "2");
  EXPECT_FALSE(city.next_sibling("AllCity").attribute("GeneralName"));
  pugi::xml_node general = root.child("AllGeneral").next_sibling("AllGeneral");
  int count = 0;
  for (pugi::xml_attribute a : general.attributes()) count += a ? 1 : 0;
  // Pins the size of the element, so adding or dropping an attribute of a general fails here until
  // the number is changed knowingly.
  EXPECT_EQ(count, 76) << "the 75 attributes and Active";
  EXPECT_STREQ(general.attribute("Skill3").value(), "-1,-1");
  // An empty text could not stand for an empty list, because it reads back as -1,-1.
  EXPECT_STREQ(general.attribute("Lines").value(), "0") << "an empty list is written so that it reads back empty";
  EXPECT_STREQ(general.attribute("Pos").value(), "未,未");
  // This flag is written as a digit, unlike IsFirstEnter and IsFlipped, which use True and False.
  EXPECT_STREQ(general.attribute("IsMod").value(), "0");
  pugi::xml_node army = root.child("AllArmy");
  // Armies use a lower-case "king" where the head has "King". XML names are case-sensitive, so the
  // spelling has to stay.
  EXPECT_STREQ(army.first_attribute().name(), "king");
  // Written exactly, not with the two decimals of a position, which could not hold 0.125.
  EXPECT_STREQ(army.attribute("TimeTick").value(), "0.125");
  EXPECT_STREQ(army.attribute("Paths").value(), "3,4");
  // The points contain commas themselves, so a T separates them.
  EXPECT_STREQ(army.attribute("CurrentPoint").value(), "(1.00, 2.00)T(3.00, -4.00)");
  EXPECT_STREQ(army.attribute("IsFlipped").value(), "False");
  // Line breaks and markup in a text survive as escapes.
  EXPECT_NE(text.find("第一行&#10;第二行 &amp; &lt;三>"), std::string::npos);
}

// The generals as the game has always written them, byte for byte.
TEST_F(SaveDocumentTest, GeneralsAreWrittenByteForByteAsBefore) {
  // Fills the first general with lists of one, two and three items, texts, numbers and a set flag,
  // while the others stay as SetUp made them. The fixture therefore depends on SetUp as well:
  // changing the generals there changes the text compared here.
  IB::General& g = data::Info::Instance().Generals().At(0);
  g.Skill3 = {6, 3};
  g.WiseSkill1 = {1, 2, 3};
  g.HideProperties3 = {7};
  g.Force = {"步", "骑"};
  g.Probability = 12;
  g.Prison = 2;
  g.Month = 4;
  g.IsMod = true;
  testsupport::ExpectFixtureLines(SaveDocument::Write(main_), "AllGeneral", "written/save_generals.txt");
}

TEST_F(SaveDocumentTest, WhatIsWrittenReadsBackAndAgainWritesTheSameText) {
  const std::string text = SaveDocument::Write(main_);
  engine::Result<saves::SaveGame> game = SaveDocument::Read(text);
  ASSERT_TRUE(game.Ok()) << game.Error();
  // The ruler is stored by his index from 0 and is the PlayerKing of the world, not a value from
  // main_.
  EXPECT_EQ(game->main.KingId, 1);
  EXPECT_EQ(game->main.Scene, 1);
  EXPECT_TRUE(game->main.IsFirstEnter);
  EXPECT_FLOAT_EQ(game->main.MapCameraPos.y, 215.5f);
  ASSERT_EQ(game->kings.size(), 2u);
  EXPECT_EQ(game->kings[1].Cities.At("洛阳"), 0);
  EXPECT_EQ(game->kings[0].Morvus.At(0), 2);
  // The saved 123.456 comes back as the rounded 123.46; the difference is accepted for positions.
  EXPECT_FLOAT_EQ(game->cities[0].Pos.x, 123.46f);
  EXPECT_EQ(game->cities[0].Persons.At("丙"), 2);
  // The attributes of an empty map are left out of the file, and their absence must read as an
  // empty map, not as an error.
  EXPECT_TRUE(game->cities[1].Generals.Empty());
  ASSERT_EQ(game->generals.size(), 3u);
  EXPECT_EQ(game->generals[0].Biography, "第一行\n第二行 & <三>");
  EXPECT_TRUE(game->generals[1].Lines.empty());
  EXPECT_EQ(game->generals[2].Lines, (std::vector<int>{4, 5}));
  EXPECT_EQ(game->generals[2].Active, 0) << "a dead general stays dead";
  ASSERT_EQ(game->armies.size(), 2u);
  EXPECT_EQ(game->armies[0].Paths, (std::vector<int>{3, 4}));
  EXPECT_FLOAT_EQ(game->armies[0].CurrentPoint[1].x, 3.0f);
  EXPECT_FLOAT_EQ(game->armies[0].TimeTick, 0.125f);
  // No route but a destination: the army comes back garrisoned.
  EXPECT_EQ(game->armies[1].State, 0);
  // The destination is cleared together with the state, so the army is not left standing still
  // with a target.
  EXPECT_EQ(game->armies[1].End, "");
  EXPECT_TRUE(game->armies[1].Generals.empty());
  EXPECT_EQ(game->bosses[0].Generals, (std::vector<std::string>{"丙"}));
}

TEST_F(SaveDocumentTest, OlderAndHandEditedTextsReadAsTheFormatSays) {
  pugi::xml_document doc = Parse(SaveDocument::Write(main_));
  pugi::xml_node root = doc.child("GameRecord");
  pugi::xml_node general = root.child("AllGeneral");
  // These may be absent, and the reader fills in a default for each. Active defaults to 1, so a
  // file without it holds living generals; only an explicit 0 marks a dead one.
  for (const char* name : {"Skill3", "Prison", "Month", "IsMod", "Active", "LoyalKing"}) general.remove_attribute(name);
  general.attribute("Lines").set_value("");
  // Spaces around a whole number are allowed.
  general.attribute("BaseSTR").set_value(" 12 ");
  // Unknown attributes are skipped, as is the unknown element with a child added below, so extra
  // content does not make a file unreadable.
  general.append_attribute("Unknown").set_value("x");
  // A ruler written without items (the format never writes one, but a hand-made file may have one).
  root.child("AllKing").attribute("MorvuId").set_value("");
  // Both lists are emptied together, which must give a map without entries and not one entry with
  // an empty key.
  root.child("AllKing").attribute("MorvuNum").set_value("");
  root.append_child("Unknown").append_child("Deeper");
  // Elements of another kind may come between; only the order within a kind counts.
  root.insert_copy_before(root.child("AllCity"), root.child("AllKing"));
  // Each call removes the first match that is left, so two calls clear the two armies. Armies and
  // bands may be missing altogether, unlike the head and the calendar.
  root.remove_child(root.child("AllArmy"));
  root.remove_child(root.child("AllArmy"));
  root.remove_child(root.child("AllBoss"));

  // Goes through text again, so the edited document passes the same parser as a real one.
  engine::Result<saves::SaveGame> game = SaveDocument::Read(engine::Xml::ToText(doc));
  ASSERT_TRUE(game.Ok()) << game.Error();
  const IB::General& g = game->generals[0];
  EXPECT_EQ(g.Skill3, (std::vector<int>{-1, -1}));
  EXPECT_EQ(g.Prison, 0);
  EXPECT_EQ(g.Month, 0);
  EXPECT_FALSE(g.IsMod);
  EXPECT_EQ(g.Active, 1);
  EXPECT_EQ(g.LoyalKing, "");
  EXPECT_EQ(g.Lines, (std::vector<int>{-1, -1})) << "older files wrote an empty list as \"\"";
  EXPECT_EQ(g.BaseSTR, 12);
  EXPECT_TRUE(game->kings[0].Morvus.Empty());
  // Two cities from SetUp and the copy placed among the rulers, which is collected with them and,
  // standing first in the document, becomes the first city.
  EXPECT_EQ(game->cities.size(), 3u);
  EXPECT_EQ(game->cities[0].Name, "洛阳");
  EXPECT_TRUE(game->armies.empty());
  EXPECT_TRUE(game->bosses.empty());
}

TEST_F(SaveDocumentTest, FaultyDocumentsAreRefusedNamingTheElementAndAttribute) {
  struct Case {
    const char* name;
    const char* kind;
    int position;  // 1-based among its kind
    const char* attribute;
    const char* value;  // null: remove it
    // Null only for the repeated map key, whose expected message is written out at the check
    // below.
    const char* message;
  };
  // Each entry damages one attribute of a valid document. The message gives the element's number
  // among its own kind, from 1, and its name in quotes if it has one, which MainInfo and armies do
  // not. Numbers are strict here: "1e3" is no whole number, and "0,5" with a decimal comma is no
  // float. A map needs as many values as keys, so a single "2" for the items 0 and 1 is refused.
  const Case cases[] = {
      {"a required number missing", "AllGeneral", 2, "HP", nullptr,
       "AllGeneral #2 \"乙\": the attribute HP is missing"},
      {"a number malformed", "AllCity", 1, "Money", "1e3",
       "AllCity #1 \"洛阳\": the attribute Money \"1e3\" is not a whole number"},
      {"a flag malformed", "MainInfo", 1, "IsFirstEnter", "yes", "MainInfo #1: the attribute IsFirstEnter \"yes\""},
      {"a position too short", "AllCity", 2, "FlagPos", "(1)", "AllCity #2 \"虎牢关\": the attribute FlagPos"},
      {"the camera without its depth", "MainInfo", 1, "MapCameraPos", "(1, 2)", "the attribute MapCameraPos"},
      {"a map's values shorter than its keys", "AllKing", 1, "MorvuNum", "2",
       "AllKing #1 \"甲\": the attribute MorvuNum has 1 items for the 2 of MorvuId"},
      {"a map key twice", "AllCity", 1, "PersonName", "丙", nullptr},
      {"a fractional index", "AllCity", 1, "PersonId", "2.5",
       "the attribute PersonId \"2.5\" is not a list of whole numbers"},
      {"an empty index", "AllKing", 2, "CityId", "", "AllKing #2 \"乙\": the attribute CityId"},
      {"a route item empty", "AllArmy", 1, "Paths", "3,,4", "AllArmy #1: the attribute Paths"},
      {"a route point malformed", "AllArmy", 1, "CurrentPoint", "(1.00, 2.00)T(x)",
       "AllArmy #1: the attribute CurrentPoint"},
      {"a skill list malformed", "AllGeneral", 3, "Skill1", "1,,2", "AllGeneral #3 \"丙\": the attribute Skill1"},
      {"a float malformed", "AllArmy", 1, "TimeTick", "0,5", "AllArmy #1: the attribute TimeTick"},
      {"a calendar value missing", "TimeSystem", 1, "Month", nullptr, "TimeSystem #1: the attribute Month is missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Written afresh for every case, so that the damage of one does not carry over and hide the
    // message of the next.
    pugi::xml_document doc = Parse(SaveDocument::Write(main_));
    pugi::xml_node node = doc.child("GameRecord").child(c.kind);
    // The lookup above already gives the first of its kind, so position 2 takes one step and
    // position 1 none.
    for (int i = 1; i < c.position; ++i) node = node.next_sibling(c.kind);
    ASSERT_TRUE(node);
    if (c.value) {
      // Setting a value on a missing attribute does nothing in pugixml, so it is added first;
      // otherwise the case would test an undamaged document.
      if (!node.attribute(c.attribute)) node.append_attribute(c.attribute);
      node.attribute(c.attribute).set_value(c.value);
    } else {
      node.remove_attribute(c.attribute);
    }
    // Needs both lists changed. With two names and only one number the lengths would differ as
    // well, and the case would no longer test the repeated name alone.
    if (std::string(c.name) == "a map key twice") {
      node.attribute("PersonName").set_value("丙,丙");
      node.attribute("PersonId").set_value("2,2");
    }
    engine::Result<saves::SaveGame> game = SaveDocument::Read(engine::Xml::ToText(doc));
    ASSERT_FALSE(game.Ok());
    EXPECT_NE(
        game.Error().find(c.message ? c.message : "AllCity #1 \"洛阳\": the attribute PersonName names \"丙\" twice"),
        std::string::npos)
        << game.Error();
  }
}

TEST_F(SaveDocumentTest, DocumentsWithoutTheirHeadOrOfAnotherKindAreRefused) {
  const std::string text = SaveDocument::Write(main_);
  struct Case {
    // Holds its own copy, since some of the texts are built on the spot and a bare pointer to them
    // would dangle.
    std::string text;
    const char* message;
  };
  pugi::xml_document noMain = Parse(text);
  noMain.child("GameRecord").remove_child("MainInfo");
  pugi::xml_document noTime = Parse(text);
  noTime.child("GameRecord").remove_child("TimeSystem");
  // The cases fail at different stages: the first two lack a required element, <Mod/> is sound XML
  // with the wrong root, the fourth breaks off inside a tag, and the last is refused for its
  // document type although its root is right.
  const Case cases[] = {
      {engine::Xml::ToText(noMain), "the save has no MainInfo element"},
      {engine::Xml::ToText(noTime), "the save has no TimeSystem element"},
      {"<Mod/>", "the root element is <Mod>, not <GameRecord>"},
      {"<GameRecord><MainInfo", "the decrypted text is not XML"},
      {"<!DOCTYPE r [<!ENTITY a \"b\">]><GameRecord/>", "declares a document type"},
  };
  for (const Case& c : cases) {
    engine::Result<saves::SaveGame> game = SaveDocument::Read(c.text);
    // Stops the test if the text was accepted, because there would be no error to read on the next
    // line.
    ASSERT_FALSE(game.Ok()) << c.message;
    EXPECT_NE(game.Error().find(c.message), std::string::npos) << game.Error();
  }
}

TEST_F(SaveDocumentTest, ThePreviewReadsTheHeadAndRefusesADifficultyOutsideTheTable) {
  const std::string text = SaveDocument::Write(main_);
  // Needs no running world to be replaced: the ruler, the counts and the difficulty come from
  // MainInfo, the year and month from TimeSystem.
  engine::Result<SaveDocument::Preview> preview = SaveDocument::ReadPreview(text);
  ASSERT_TRUE(preview.Ok()) << preview.Error();
  EXPECT_EQ(preview->King, "乙");
  EXPECT_EQ(preview->City, 1);
  EXPECT_EQ(preview->General, 1);
  EXPECT_EQ(preview->Difficulty, 2);
  EXPECT_EQ(preview->Year, 191);
  EXPECT_EQ(preview->Month, 1);
  pugi::xml_document doc = Parse(text);
  // 7 is a well-formed whole number, so the refusal comes from the range check and not from
  // parsing.
  doc.child("GameRecord").child("MainInfo").attribute("Difficulty").set_value("7");
  EXPECT_FALSE(SaveDocument::ReadPreview(engine::Xml::ToText(doc)).Ok());
}

}  // namespace
