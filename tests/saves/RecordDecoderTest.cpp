// Damaged, foreign and hostile slot files: each is refused with its reason, and the game loaded before
// stays exactly as it was.
#include <functional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "SavedCampaign.h"
#include "engine/Base64.h"
#include "engine/Xml.h"
#include "saves/SaveCipher.h"

namespace apptest {
namespace {

using saves::Record;

// The document text with one change made to it.
std::string Edit(const std::string& xml, const std::function<void(pugi::xml_node)>& change) {
  // The change works on the parsed root element and the whole document is printed again, so Edit
  // can only yield well-formed XML. Cases that need broken text alter the string themselves.
  engine::Result<pugi::xml_document> doc = engine::Xml::Parse(xml);
  EXPECT_TRUE(doc.Ok()) << doc.Error();
  change(doc->document_element());
  return engine::Xml::ToText(*doc);
}

// The element of a kind at a 1-based position; 0 for the last one.
pugi::xml_node Element(pugi::xml_node root, const char* kind, int position) {
  // The root's last child may be of another kind, so position 0 starts there and walks back to the
  // nearest element with the wanted name.
  pugi::xml_node node = position == 0 ? root.last_child() : root.child(kind);
  if (position == 0) {
    while (node && std::string_view(node.name()) != kind) node = node.previous_sibling();
  }
  // Position 1 takes no step and position 3 takes two. Stepping on from a null pugixml node gives
  // null again, so a position past the end reaches the check below instead of crashing.
  for (int i = 1; i < position; ++i) node = node.next_sibling(kind);
  EXPECT_TRUE(node) << kind << " #" << position;
  return node;
}

// The edit is returned as a closure and runs later, when Edit has parsed a fresh document. It
// captures by copy because the value argument is gone by then; kind and attribute stay plain
// pointers, so callers must pass strings that live long enough, such as literals.
std::function<void(pugi::xml_node)> Set(const char* kind, int position, const char* attribute, std::string value) {
  return [=](pugi::xml_node root) {
    pugi::xml_node node = Element(root, kind, position);
    // Setting a value on a missing pugixml attribute does nothing, so the attribute is added
    // first.
    if (!node.attribute(attribute)) node.append_attribute(attribute);
    node.attribute(attribute).set_value(value.c_str());
  };
}

// The first item of a list attribute replaced.
std::function<void(pugi::xml_node)> SetFirstItem(const char* kind, int position, const char* attribute,
                                                 std::string value) {
  // Only the text before the first comma changes: "3,7,9" with the value "999" becomes "999,7,9",
  // and a list of one is replaced whole. The number of items stays the same, so a check that
  // compares the lengths of two lists is not what refuses the document.
  return [=](pugi::xml_node root) {
    pugi::xml_node node = Element(root, kind, position);
    std::string list = node.attribute(attribute).value();
    ASSERT_FALSE(list.empty()) << kind << " " << attribute;
    const size_t comma = list.find(',');
    node.attribute(attribute).set_value((value + (comma == std::string::npos ? "" : list.substr(comma))).c_str());
  };
}

// Takes the attribute away altogether, which the decoder reports as missing, unlike an attribute
// with a bad value.
std::function<void(pugi::xml_node)> Remove(const char* kind, int position, const char* attribute) {
  return [=](pugi::xml_node root) { Element(root, kind, position).remove_attribute(attribute); };
}

// The first city that has free persons, as its 1-based position.
int CityWithPersons() {
  // Cities are indexed from 0 but Element counts from 1, so city 0 is returned as position 1.
  // SetFirstItem needs a list with something in it, hence the search.
  data::Info& world = data::Info::Instance();
  for (int c = 0; c < world.CityCount(); ++c)
    if (!world.Cities().At(c).Persons.Empty()) return c + 1;
  ADD_FAILURE() << "no city has free persons";
  return 1;
}

// Each test starts from a campaign saved in slot 1. The fixture keeps the slot's path, its
// encrypted text and the decrypted document; cases damage a copy of one of the two texts and hand
// the result to Refused, which writes it into the slot and loads it.
class RecordDecoderTest : public SavedCampaignTest {
 protected:
  void SetUp() override {
    SavedCampaignTest::SetUp();
    // A skip or fatal failure in the base SetUp only leaves that function, so it must be tested
    // for here before a save is tried.
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(Record::Instance().SaveRecord(1));
    path_ = Record::Instance().GetRecordPath(1);
    good_ = *engine::Files::ReadText(path_);
    plain_ = *Record::LoadXml(path_);
  }

  // The world and the running values, as text.
  static std::string State() {
    // A snapshot compared before and after a load. The running values and table counts are added
    // to the document so that a load which stopped halfway would show there too.
    return Document() + std::to_string(Ctrl().difficulty) + std::to_string(Record::Instance().recordScene) +
           std::to_string(World().PathCount()) + std::to_string(World().MorvuCount());
  }

  // Puts the bytes in the slot and loads it: refused with the reason, nothing of the game changed.
  void Refused(const std::string& bytes, const std::string& reason) {
    SCOPED_TRACE(reason);
    ASSERT_TRUE(engine::Files::WriteAtomic(path_, bytes));
    // Taken before the load, so the comparison at the end covers everything the load may touch.
    const std::string before = State();
    bool called = false;
    saves::RecordResult result = Record::Instance().LoadRecord(1, [&] { called = true; });
    EXPECT_FALSE(result);
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(result.message.rfind("cannot load slot 1: ", 0), 0u) << result.message;
    EXPECT_NE(result.message.find(reason), std::string::npos) << result.message;
    // A refused load must not run the caller's callback, and must leave ButtonBan off although it
    // ends early.
    EXPECT_FALSE(called);
    EXPECT_FALSE(Ctrl().ButtonBan);
    EXPECT_EQ(State(), before);
  }

  std::string path_, good_, plain_;
};

TEST_F(RecordDecoderTest, DamagedAndForeignFilesAreRefusedLayerByLayer) {
  std::vector<uint8_t> cipher = *engine::Base64::Decode(good_);
  // Flips one bit in a copy of the cipher bytes and encodes them again, so the text is still valid
  // Base64 and the damage is met only after decoding.
  auto flipped = [&](size_t at) {
    std::vector<uint8_t> bytes = cipher;
    bytes[at] ^= 0x20;
    return engine::Base64::Encode(bytes);
  };
  std::string badChar = good_;
  // '#' is outside the Base64 alphabet. It replaces a character, so the length stays right and
  // only the alphabet rule is broken.
  badChar[badChar.size() / 2] = '#';
  std::string badXml = plain_;
  // The doubled "<" spoils the XML. The text is later encrypted in the normal way, so it gets
  // through decryption and fails at the parser.
  badXml.insert(badXml.find("<AllCity"), "<");
  const std::string key = "01234567890123456789012345678901";
  struct Case {
    std::string bytes;
    const char* reason;
  };
  // Each case passes the layers before the one it tests. Base64 comes in groups of four
  // characters, so 1001 characters leave one over and are refused there, while 1000 decode and
  // fail at decryption. The last case uses only valid Base64 characters, so its size is what
  // refuses it.
  const Case cases[] = {
      {"", "the file is empty"},
      {"\n  \n", "the file is empty"},
      {good_.substr(0, 1001), "not Base64"},
      {good_.substr(0, good_.size() - 1), "not Base64"},
      {good_.substr(0, 1000), "does not decrypt"},  // 750 bytes: no whole number of blocks
      {engine::Base64::Encode(std::vector<uint8_t>(cipher.begin(), cipher.begin() + 32)), "does not decrypt"},
      {engine::Base64::Encode(std::vector<uint8_t>(cipher.begin(), cipher.end() - 16)), "does not decrypt"},
      {badChar, "not Base64"},
      {flipped(cipher.size() - 1), "does not decrypt"},
      {flipped(cipher.size() / 2), ""},  // a garbled block inside the document: some reason
      {Record::Encrypt(badXml), "not XML"},
      {plain_, "not Base64"},
      {saves::SaveCipher::EncryptWithKeyForTests(plain_, key), "does not decrypt with this game's key"},
      {Record::Encrypt("\xff\xfe<GameRecord/>"), "not UTF-8"},
      {Record::Encrypt("   "), "the decrypted text is empty"},
      {std::string(Record::kMaxFileSize + 4, 'A'), "larger than 16 MiB"},
  };
  for (const Case& c : cases) Refused(c.bytes, c.reason);
}

// These documents are well formed and properly encrypted, so the refusal comes from the checks on
// their content.
TEST_F(RecordDecoderTest, DocumentsTheGameCannotPlayAreRefusedWithTheirReason) {
  // Giving this name to the second general makes two generals share it, which is the "used twice"
  // case.
  const std::string player = World().PlayerInfo().Name;
  const int withPersons = CityWithPersons();
  struct Case {
    std::function<void(pugi::xml_node)> change;
    const char* reason;
  };
  // Position 0 picks the last element of a kind. The same removal of HP appears twice because
  // Refused looks for one piece of text at a time: first the place, then the reason. The
  // CurrentPath case relies on the last army of the saved campaign having a route of two roads.
  const Case cases[] = {
      {[](pugi::xml_node root) { root.remove_child("MainInfo"); }, "the save has no MainInfo element"},
      {[](pugi::xml_node root) { root.remove_child("TimeSystem"); }, "the save has no TimeSystem element"},
      {[](pugi::xml_node root) { root.set_name("Mod"); }, "the root element is <Mod>"},
      {Remove("AllGeneral", 5, "HP"), "AllGeneral #5"},
      {Remove("AllGeneral", 5, "HP"), "the attribute HP is missing"},
      {Set("AllCity", 2, "Money", "lots"), "the attribute Money \"lots\" is not a whole number"},
      {Set("MainInfo", 1, "KingId", "99"), "MainInfo: the player's ruler KingId 99 is not one of the"},
      {Set("MainInfo", 1, "KingId", "-1"), "KingId -1"},
      {Set("MainInfo", 1, "Mod", "7"), "MainInfo: Mod 7 is no scenario of the data set"},
      {Set("MainInfo", 1, "Mod", "-1"), "Mod -1 is no scenario"},
      {Set("MainInfo", 1, "Scene", "2"), "MainInfo: Scene 2 is not 0 or 1"},
      {Set("MainInfo", 1, "Difficulty", "3"), "MainInfo: Difficulty 3 is not 0 to 2"},
      {SetFirstItem("AllKing", 1, "CityId", "999"), "CityId 999 is no city"},
      {SetFirstItem("AllKing", 1, "MorvuId", "100000"), "MorvuId 100000 is no item"},
      {SetFirstItem("AllCity", 1, "GeneralId", "5000"), "AllCity #1"},
      {SetFirstItem("AllCity", 1, "GeneralId", "-2"), "GeneralId -2 is no general"},
      {SetFirstItem("AllCity", withPersons, "PersonId", "5000"), "PersonId 5000 is no general"},
      {SetFirstItem("AllArmy", 0, "Paths", "9999"), "Paths 9999 is no road"},
      {Set("AllKing", 1, "MorvuNum", "1"), "the attribute MorvuNum has 1 items for the"},
      {Set("AllArmy", 0, "CurrentPath", "3"), "CurrentPath 3 is past its route of 2 roads"},
      {Set("AllArmy", 0, "CurrentPath", "-1"), "CurrentPath -1"},
      {Set("AllArmy", 0, "king", "无名氏"), "king \"无名氏\" is no ruler"},
      {Set("AllArmy", 0, "Generals", "无名氏"), "Generals \"无名氏\" is no general"},
      {Set("AllArmy", 0, "Wise", "无名氏"), "Wise \"无名氏\" is no general"},
      {Set("AllBoss", 0, "king", "无名氏"), "AllBoss #"},
      {Set("AllBoss", 0, "Generals", ""), "Generals \"\" is no general"},
      {Set("AllCity", 1, "King", "无名氏"), "King \"无名氏\" is no ruler"},
      {Set("AllCity", 1, "Major", "无名氏"), "Major \"无名氏\" is no general"},
      {Set("AllGeneral", 2, "Name", player), "used twice"},
      {[](pugi::xml_node root) { root.remove_child("AllKing"); }, "is no ruler"},
  };
  // Every edit starts from the untouched plain_, so the changes do not add up from case to case.
  for (const Case& c : cases) Refused(Record::Encrypt(Edit(plain_, c.change)), c.reason);
  // A document type must stand before the root element, where Edit does not reach, so this text is
  // joined by hand. Everything before "<GameRecord" is cut off, because an XML declaration may not
  // follow the document type.
  Refused(Record::Encrypt("<!DOCTYPE GameRecord [<!ENTITY e \"x\">]>" + plain_.substr(plain_.find("<GameRecord"))),
          "declares a document type");
}

// Values the world cannot hold, and names of records and table entries that are not there: each would
// overflow a rule or fail a lookup later in play, so the load refuses the slot and names the place.
TEST_F(RecordDecoderTest, ValuesAndNamesTheWorldCannotHoldAreRefusedWithTheirPlace) {
  const std::string items = std::to_string(World().MorvuCount());
  struct Case {
    std::function<void(pugi::xml_node)> change;
    std::string reason;
  };
  // The extreme numbers are the ends of a 32-bit int: they still read as whole numbers, so the
  // range check refuses them and not the number parser. The last year allowed, 393, is one past
  // 312 + 80 = 392.
  const Case cases[] = {
      // The calendar: the scenario starts in 312 and the longest year limit is 80 years.
      {Set("TimeSystem", 1, "Year", "2147483647"), "TimeSystem #1: Year 2147483647 is outside [312, 393]"},
      {Set("TimeSystem", 1, "Year", "-2147483648"), "Year -2147483648 is outside [312, 393]"},
      {Set("TimeSystem", 1, "Month", "13"), "TimeSystem #1: Month 13 is outside [1, 12]"},
      {Set("TimeSystem", 1, "Day", "0"), "TimeSystem #1: Day 0 is outside [1, "},
      // Numbers of generals and cities.
      {Set("AllGeneral", 2, "BaseSTR", "2147483647"), "BaseSTR 2147483647 is outside [0, 10000]"},
      {Set("AllGeneral", 2, "HP", "-100"), "HP -100 is outside [0, "},
      {Set("AllGeneral", 2, "HPMax", "2147483647"), "HPMax 2147483647 is outside [0, 9999]"},
      {Set("AllGeneral", 2, "SoldierCur", "2147483647"), "SoldierCur 2147483647 is outside [0, 1000]"},
      {Set("AllCity", 2, "Population", "-5"), "AllCity #2 \"棠邑\": Population -5 is outside [0, 1000000]"},
      {Set("AllCity", 2, "Money", "2147483647"), "Money 2147483647 is outside [0, 1000000000]"},
      {Set("AllCity", 2, "Reservist", "-2147483648"), "Reservist -2147483648 is outside [0, 1000000]"},
      {SetFirstItem("AllKing", 1, "MorvuNum", "2147483647"), "MorvuNum 2147483647 is outside [0, 1000000]"},
      // Names and numbers of what is not there.
      {Set("AllGeneral", 2, "City", "无名城"), "City \"无名城\" is no city"},
      {Set("AllGeneral", 2, "King", "无名氏"), "King \"无名氏\" is no ruler"},
      {Set("AllGeneral", 2, "Weapon", "神剑"), "Weapon \"神剑\" is not an item"},
      {Set("AllGeneral", 2, "Horse", "神马"), "Horse \"神马\" is not an item"},
      {Set("AllGeneral", 2, "Thing", "神物"), "Thing \"神物\" is not an item"},
      {Set("AllGeneral", 2, "UseForce", "无兵"), "UseForce \"无兵\" is not a troop type"},
      {Set("AllGeneral", 2, "Force", "无兵"), "Force \"无兵\" is not a troop type"},
      {Set("AllGeneral", 2, "UseBattleArray", "无阵"), "UseBattleArray \"无阵\" is not a formation"},
      {Set("AllGeneral", 2, "Skill1", "1,9999"), "Skill1 9999 is no skill (1 to "},
      {Set("AllGeneral", 2, "WiseSkill1", "1,9999"), "WiseSkill1 9999 is no stratagem (1 to "},
      {Set("AllGeneral", 2, "HideProperties1", "9999,5"), "HideProperties1 9999 is no special property"},
      {Set("AllGeneral", 2, "PassiveSkill", "9999"), "PassiveSkill 9999 is no skill"},
      {Set("AllGeneral", 2, "Type", "99"), "Type 99 is outside [0, 20]"},
      {[](pugi::xml_node root) {
         // Both lists are set to a single entry because their lengths must agree; changing one
         // alone could be refused for the mismatch. The remaining entry names item 0, so item 1 is
         // the one found missing.
         Set("AllKing", 1, "MorvuId", "0")(root);
         Set("AllKing", 1, "MorvuNum", "0")(root);
       },
       "MorvuId of 1 items is without item 1 of the table"},
      // The world's own consistency, as the campaign keeps it.
      {SetFirstItem("AllCity", 1, "GeneralName", "无名氏"), "the world does not hold together: city 芦洲 lists the unknown general"},
  };
  // The last case changes GeneralName and leaves GeneralId alone, so the ids still resolve and the
  // refusal comes from the check of the world as a whole.
  for (const Case& c : cases) Refused(Record::Encrypt(Edit(plain_, c.change)), c.reason);
}

// A world the load would refuse is never written: the save says why and the old slot stays as it was.
TEST_F(RecordDecoderTest, ASaveTheLoadWouldRefuseIsNotWrittenAndTheOldSlotStays) {
  struct Case {
    const char* label;
    std::function<void()> change;
    const char* reason;
  };
  // The changes are made to the running world, not to a document. Index 1 in Generals() is the
  // second element written, hence "AllGeneral #2".
  const Case cases[] = {
      {"a strength beyond the rules", [] { World().Generals().At(1).BaseSTR = 2147483647; },
       "AllGeneral #2"},
      {"a name that is not UTF-8", [] { World().Generals().At(1).Biography = "\xff\xfe"; }, "not UTF-8"},
      {"a year past the limit", [] { World().system.Year = 2147483647; }, "TimeSystem #1: Year 2147483647"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    data::Info& world = World();
    // Copies, not references: the change spoils the live records, and these put them back. Without
    // that, a later case would be refused for an earlier case's damage.
    const data::InfoBean::General general = world.Generals().At(1);
    const data::InfoBean::TimeSystem calendar = world.system;
    c.change();
    saves::RecordResult saved = Record::Instance().SaveRecord(1);
    EXPECT_FALSE(saved);
    EXPECT_EQ(saved.message.rfind("cannot save slot 1: ", 0), 0u) << saved.message;
    EXPECT_NE(saved.message.find(c.reason), std::string::npos) << saved.message;
    // The slot must still hold, byte for byte, what SetUp saved.
    EXPECT_EQ(*engine::Files::ReadText(path_), good_);
    EXPECT_FALSE(Ctrl().ButtonBan);
    // The checks above are EXPECTs, which do not leave the test, so the world is restored even
    // when one of them fails.
    world.Generals().At(1) = general;
    world.system = calendar;
  }
  // Put right, the same world saves again.
  EXPECT_TRUE(Record::Instance().SaveRecord(1));
}

TEST_F(RecordDecoderTest, AnArmyMayWalkAnyRoadEitherWay) {
  // A route numbers each road twice: forth as 2i, back as 2i + 1.
  const int directed = 2 * World().PathCount();
  // Tries the highest number allowed: with 10 roads the numbers run from 0 to 19, and 19 is the
  // last road walked back. CheckText takes the plain document, so nothing is encrypted here.
  saves::RecordResult back =
      Record::Instance().CheckText(Edit(plain_, SetFirstItem("AllArmy", 0, "Paths", std::to_string(directed - 1))));
  EXPECT_TRUE(back) << back.message;
  // One higher, 20 in that example, is the first number that names no road.
  Refused(Record::Encrypt(Edit(plain_, SetFirstItem("AllArmy", 0, "Paths", std::to_string(directed)))),
          "Paths " + std::to_string(directed) + " is no road");
}

TEST_F(RecordDecoderTest, MoneyAnArmyBroughtPastTheLimitIsSavedAndLoaded) {
  // An army's money goes into the city it enters in full: a city may hold more than the money limit.
  const std::string past = std::to_string(data::Setup::Instance().moneyLimit + 90);
  // With a money limit of 1000 the value tried would be 1090. For a city, the bound that does
  // refuse money is the far higher 1000000000 in the range cases above.
  for (const char* element : {"AllCity", "AllArmy"}) {
    SCOPED_TRACE(element);
    saves::RecordResult check = Record::Instance().CheckText(Edit(plain_, Set(element, 1, "Money", past)));
    EXPECT_TRUE(check) << check.message;
  }
}

TEST_F(RecordDecoderTest, AMissingSlotIsEmptyAndTheNextGoodLoadStillWorks) {
  const std::string before = State();
  // The fixture fills only slot 1. A missing file gives this exact message, without the "cannot
  // load slot" prefix that Refused expects of a damaged one.
  saves::RecordResult result = Record::Instance().LoadRecord(7);
  EXPECT_FALSE(result);
  EXPECT_EQ(result.message, "slot empty");
  EXPECT_FALSE(Ctrl().ButtonBan);
  EXPECT_EQ(State(), before);
  // A check of a document the game takes keeps nothing of it either.
  World().system.Day = 29;
  // The day was changed after the save, so the running world can be told from the document. If
  // CheckText left the document's values in place, the comparison below would show it.
  const std::string running = State();
  saves::RecordResult check = Record::Instance().CheckText(plain_);
  EXPECT_TRUE(check) << check.message;
  EXPECT_EQ(State(), running);
  // After a refusal, the slot written again loads as before.
  Refused(plain_, "not Base64");
  // Refused leaves its bad bytes in the slot, so the good text has to be put back before the load.
  ASSERT_TRUE(engine::Files::WriteAtomic(path_, good_));
  result = Record::Instance().LoadRecord(1);
  EXPECT_TRUE(result) << result.message;
  EXPECT_EQ(result.message, "loaded slot 1");
}

}  // namespace
}  // namespace apptest
