/*
 * Writes the running game as a GameRecord XML document and reads such a document back. Each
 * element kind has one static table whose rows hold an attribute name, a writer and a reader;
 * WriteElement and ReadElement walk it in order, so both directions share names and sequence.
 * Write collects its data from data::Info, while Read fills a separate SaveGame for the caller. A
 * fault in an element is thrown as a SaveFault and caught in Read or ReadPreview, which return it
 * as a failed Result. ReadPreview bypasses the tables and reads just a few attributes.
 */
#include "saves/SaveDocument.h"

#include <functional>
#include <optional>
#include <stdexcept>
#include <unordered_set>
#include <utility>

#include "data/GeneralFields.h"
#include "data/Info.h"
#include "data/ModFile.h"
#include "engine/NumberText.h"
#include "engine/Xml.h"
#include "saves/SaveCodec.h"

namespace saves {
namespace {

namespace IB = data::InfoBean;
using data::OrderedMap;

// A fault of one element; Read turns it into its failure message.
class SaveFault : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads the attributes of one element; each fault names the element, its position among its kind (from 1)
// and the attribute.
class AttrReader final : public data::GeneralAttrs {
 public:
  AttrReader(pugi::xml_node node, int position) : node_(node), position_(position) {}

  // Tells a missing attribute from an empty one, which Text cannot do, as both read as "".
  bool Has(const char* name) const override { return static_cast<bool>(node_.attribute(name)); }
  // A missing attribute reads as "".
  std::string Text(const char* name) const override { return node_.attribute(name).as_string(); }

  int Int(const char* name) const override {
    // Required throws first when the attribute is absent, so a missing number and a malformed one
    // give different messages.
    std::optional<int> n = engine::ParseInt(Required(name));
    if (!n) Malformed(name, "a whole number");
    return *n;
  }
  float Float(const char* name) const {
    std::optional<float> f = SaveCodec::ParseFloat(Required(name));
    if (!f) Malformed(name, "a number");
    return *f;
  }
  bool Bool(const char* name) const {
    std::optional<bool> b = SaveCodec::ParseBool(Required(name));
    if (!b) Malformed(name, "True or False");
    return *b;
  }
  engine::Vec3 Vector(const char* name, int components) const {
    std::string text = Required(name);
    std::optional<engine::Vec3> v =
        components == 2 ? SaveCodec::StringToVector2(text) : SaveCodec::StringToVector3(text);
    if (!v) Malformed(name, components == 2 ? "a position (x, y)" : "a position (x, y, z)");
    return *v;
  }
  std::vector<int> IntList(const char* name) const override {
    // Uses the mod file's list parser, whereas StrictInts below uses the save codec's. Both take
    // Text, not Required, so a missing attribute reaches the parser as empty text.
    std::optional<std::vector<int>> list = data::ModFile::StringToList(Text(name));
    if (!list) Malformed(name, "a list of numbers");
    return std::move(*list);
  }
  std::vector<int> StrictInts(const char* name) const {
    std::optional<std::vector<int>> list = SaveCodec::StrictInts(Text(name));
    if (!list) Malformed(name, "a list of whole numbers");
    return std::move(*list);
  }

  // A second AllCity named Xu without its Rate gives: AllCity #2 "Xu": the attribute Rate is
  // missing. Elements without a Name leave out the quoted part.
  [[noreturn]] void Fail(const std::string& problem) const {
    std::string where = std::string(node_.name()) + " #" + std::to_string(position_);
    std::string name = node_.attribute("Name").as_string();
    if (!name.empty()) where += " \"" + name + "\"";
    throw SaveFault(where + ": " + problem);
  }

 private:
  std::string Required(const char* name) const {
    if (!Has(name)) Fail("the attribute " + std::string(name) + " is missing");
    return Text(name);
  }
  // Never returns, and the readers above rely on that: they dereference their optional right after
  // the check.
  [[noreturn]] void Malformed(const char* name, const char* what) const {
    Fail("the attribute " + std::string(name) + " \"" + Text(name) + "\" is not " + what);
  }

  // A pugixml node is only a handle into its document, so the reader must not outlive the
  // xml_document it came from.
  pugi::xml_node node_;
  int position_;
};

// One attribute of an element kind: how it is written (nothing: no attribute) and read (null: not read).
template <class R>
struct Attr {
  // A pointer, not a copy: the text must live as long as the static table that holds the row.
  const char* name;
  std::function<std::optional<std::string>(const R&)> write;
  std::function<void(R&, const AttrReader&, const char*)> read;
};
template <class R>
using Attrs = std::vector<Attr<R>>;

// ---- Kinds of attributes; `field` is a member pointer or a callable giving the field of a record. ----

template <class R, class F>
Attr<R> IntAttr(const char* name, F field) {
  // std::invoke on a member pointer yields a readable reference for a const record and an
  // assignable one otherwise, so one `field` serves both directions. A callable must likewise
  // return a reference for the reader to assign to.
  return {name, [field](const R& r) { return std::optional<std::string>(std::to_string(std::invoke(field, r))); },
          [field](R& r, const AttrReader& a, const char* n) { std::invoke(field, r) = a.Int(n); }};
}
template <class R, class F>
Attr<R> TextAttr(const char* name, F field) {
  // Reads through Text, so a missing attribute gives an empty string here, where IntAttr would
  // fail the whole read.
  return {name, [field](const R& r) { return std::optional<std::string>(std::invoke(field, r)); },
          [field](R& r, const AttrReader& a, const char* n) { std::invoke(field, r) = a.Text(n); }};
}
// Written, never read back (the preview values the loader leaves alone, the slot index).
template <class R, class F>
Attr<R> WrittenOnly(const char* name, F write) {
  // The null reader makes ReadElement skip the row, so the field keeps the value a new record
  // starts with.
  return {name, [write](const R& r) { return std::optional<std::string>(write(r)); }, nullptr};
}
template <class R, class F>
Attr<R> TextListAttr(const char* name, F field) {
  // An item must not contain a comma, or Split would return it as two.
  return {name, [field](const R& r) { return std::optional<std::string>(SaveCodec::Join(std::invoke(field, r))); },
          [field](R& r, const AttrReader& a, const char* n) { std::invoke(field, r) = SaveCodec::Split(a.Text(n)); }};
}
template <class R, class F>
Attr<R> Vector2Attr(const char* name, F field) {
  return {name, [field](const R& r) { return std::optional<std::string>(SaveCodec::Vector(std::invoke(field, r))); },
          [field](R& r, const AttrReader& a, const char* n) {
            // The codec returns a Vec3 even for two components; its z is 0 and is dropped here.
            // Positions are stored with two decimals, so 1.234 comes back as 1.23.
            engine::Vec3 v = a.Vector(n, 2);
            std::invoke(field, r) = engine::Vec2{v.x, v.y};
          }};
}

// A map as two parallel attributes, keys and values joined with ","; written only when the map is not empty
// unless `always`, read when the key attribute is there. An empty key text reads as an empty map. The values
// are strict whole numbers; there must be at least as many as keys (surplus ones are parsed, not used).
template <class R, class K>
std::vector<Attr<R>> MapAttrs(const char* keyName, const char* valueName, OrderedMap<K, int> R::*field, bool always) {
  // A map of 3 to 10 and 7 to 25 becomes the keys "3,7" and the values "10,25". Both writers walk
  // the map in the same order, which is what pairs the nth value with the nth key, and both use
  // the same emptiness test, so the two attributes appear or stay away together.
  auto writeKeys = [field, always](const R& r) -> std::optional<std::string> {
    const OrderedMap<K, int>& map = r.*field;
    if (map.Empty() && !always) return std::nullopt;
    std::vector<K> keys;
    for (const auto& [k, v] : map) keys.push_back(k);
    return SaveCodec::Join(keys);
  };
  auto writeValues = [field, always](const R& r) -> std::optional<std::string> {
    const OrderedMap<K, int>& map = r.*field;
    if (map.Empty() && !always) return std::nullopt;
    std::vector<int> values;
    for (const auto& [k, v] : map) values.push_back(v);
    return SaveCodec::Join(values);
  };
  // Reads both attributes at once, since a pair needs its key and its value together.
  auto read = [field, keyName, valueName](R& r, const AttrReader& a, const char*) {
    // Leaves the map as the new record has it, which is how a pair omitted for an empty map is
    // read back.
    if (!a.Has(keyName) || a.Text(keyName).empty()) return;
    std::vector<K> keys;
    if constexpr (std::is_same_v<K, int>) {
      keys = a.StrictInts(keyName);
    } else {
      keys = SaveCodec::Split(a.Text(keyName));
    }
    std::vector<int> values = a.StrictInts(valueName);
    // Must precede the loop, which indexes the values by key position. Keys "3,7" with the values
    // "10" fail here with 1 items for the 2; values "10,25,4" pass and the 4 is ignored.
    if (values.size() < keys.size())
      a.Fail("the attribute " + std::string(valueName) + " has " + std::to_string(values.size()) + " items for the " +
             std::to_string(keys.size()) + " of " + keyName);
    OrderedMap<K, int>& map = r.*field;
    map.Clear();
    for (size_t i = 0; i < keys.size(); ++i) {
      // A repeated key fails the read, because accepting it would drop one of its two values
      // unnoticed.
      if (!map.TryAdd(keys[i], values[i])) {
        std::string key;
        if constexpr (std::is_same_v<K, int>) {
          key = std::to_string(keys[i]);
        } else {
          key = "\"" + keys[i] + "\"";
        }
        a.Fail("the attribute " + std::string(keyName) + " names " + key + " twice");
      }
    }
  };
  // The value row has no reader, as the key row's reader has already consumed both attributes.
  return {Attr<R>{keyName, writeKeys, read}, Attr<R>{valueName, writeValues, nullptr}};
}

template <class R>
void Append(Attrs<R>& rows, std::vector<Attr<R>> more) {
  for (Attr<R>& row : more) rows.push_back(std::move(row));
}

// ---- The element kinds ----

const Attrs<SaveMain>& MainAttrs() {
  using M = SaveMain;
  // Built on the first call and reused afterwards. King, City and General are not read back by
  // this table; ReadPreview fetches them for its own result. Index is read by neither.
  static const Attrs<M> rows = {
      WrittenOnly<M>("Index", [](const M& m) { return std::to_string(m.Index); }),
      WrittenOnly<M>("King", [](const M& m) { return m.King; }),
      IntAttr<M>("KingId", &M::KingId),
      WrittenOnly<M>("City", [](const M& m) { return std::to_string(m.City); }),
      WrittenOnly<M>("General", [](const M& m) { return std::to_string(m.General); }),
      IntAttr<M>("Mod", &M::Mod),
      IntAttr<M>("Scene", &M::Scene),
      IntAttr<M>("Difficulty", &M::Difficulty),
      {"IsFirstEnter", [](const M& m) { return std::optional<std::string>(SaveCodec::Bool(m.IsFirstEnter)); },
       [](M& m, const AttrReader& a, const char* n) { m.IsFirstEnter = a.Bool(n); }},
      {"MapCameraPos", [](const M& m) { return std::optional<std::string>(SaveCodec::Vector(m.MapCameraPos)); },
       [](M& m, const AttrReader& a, const char* n) { m.MapCameraPos = a.Vector(n, 3); }},
      IntAttr<M>("AutonomyAffair", &M::AutonomyAffair),
      IntAttr<M>("CanShowAD", &M::CanShowAD),
  };
  return rows;
}

const Attrs<IB::TimeSystem>& TimeAttrs() {
  using T = IB::TimeSystem;
  // Apart from Time, each attribute here must be present and a whole number, or the read fails.
  static const Attrs<T> rows = {
      TextAttr<T>("Time", &T::Time),          IntAttr<T>("Year", &T::Year),
      IntAttr<T>("Month", &T::Month),         IntAttr<T>("Day", &T::Day),
      IntAttr<T>("TotalKing", &T::TotalKing), IntAttr<T>("TotalGeneral", &T::TotalGeneral),
      IntAttr<T>("TotalCity", &T::TotalCity),
  };
  return rows;
}

const Attrs<IB::King>& KingAttrs() {
  using K = IB::King;
  // Assembled in a lambda called on the spot, because MapAttrs yields two rows at a time, which
  // the initializer list cannot take; the finished table can still be const.
  static const Attrs<K> rows = [] {
    Attrs<K> rows = {
        IntAttr<K>("Sequence", &K::Sequence), TextAttr<K>("Name", &K::Name), IntAttr<K>("FlagNum", &K::FlagNum),
        IntAttr<K>("Select", &K::Select),     IntAttr<K>("Type", &K::Type),  IntAttr<K>("Active", &K::Active),
    };
    // With true, MorvuId and MorvuNum are written even for an empty map; the city pair on the next
    // line is left out in that case.
    Append(rows, MapAttrs<K, int>("MorvuId", "MorvuNum", &K::Morvus, true));
    Append(rows, MapAttrs<K, std::string>("CityName", "CityId", &K::Cities, false));
    return rows;
  }();
  return rows;
}

const Attrs<IB::City>& CityAttrs() {
  using C = IB::City;
  static const Attrs<C> rows = [] {
    Attrs<C> rows = {
        IntAttr<C>("Sequence", &C::Sequence),
        TextAttr<C>("Name", &C::Name),
        TextAttr<C>("King", &C::King),
        TextAttr<C>("Major", &C::Major),
        TextAttr<C>("Wise", &C::Wise),
        IntAttr<C>("Type", &C::Type),
        IntAttr<C>("Population", &C::Population),
        IntAttr<C>("Defense", &C::Defense),
        IntAttr<C>("Money", &C::Money),
        Vector2Attr<C>("Pos", &C::Pos),
        Vector2Attr<C>("FlagPos", &C::FlagPos),
        IntAttr<C>("Rate", &C::Rate),
        IntAttr<C>("Flags", &C::Flags),
        IntAttr<C>("Reservist", &C::Reservist),
        IntAttr<C>("Autonomy", &C::Autonomy),
    };
    // Both pairs are keyed by name and are left out when their map is empty, so a city element may
    // lack these four attributes and still be valid.
    Append(rows, MapAttrs<C, std::string>("GeneralName", "GeneralId", &C::Generals, false));
    Append(rows, MapAttrs<C, std::string>("PersonName", "PersonId", &C::Persons, false));
    return rows;
  }();
  return rows;
}

// The rows a general shares with the mod file (data/GeneralFields.h), those of the saved game.
const Attrs<IB::General>& GeneralAttrs() {
  static const Attrs<IB::General> rows = [] {
    Attrs<IB::General> rows;
    for (const data::GeneralField& field : data::GeneralFields()) {
      // Skips fields that are not meant for the save. A general's attributes are therefore changed
      // in data::GeneralFields, not here.
      if (!field.In(data::GeneralFile::Save)) continue;
      // The captures copy the field's write and read members, so the stored lambdas do not refer
      // to the loop variable.
      rows.push_back({field.name,
                      [write = field.write](const IB::General& g) { return std::optional<std::string>(write(g)); },
                      [read = field.read](IB::General& g, const AttrReader& a, const char* n) { read(g, a, n); }});
    }
    return rows;
  }();
  return rows;
}

// An army that was written without a route but with a destination comes back garrisoned.
bool ComesBackGarrisoned(const AttrReader& a) { return a.Text("Paths").empty() && !a.Text("End").empty(); }

const Attrs<IB::Army>& ArmyAttrs() {
  using A = IB::Army;
  // The order of the rows matters: State and End must stay above Paths, whose reader may reset
  // both. The lower-case spelling of king, used for a boss too, is part of the file format, as XML
  // names are case-sensitive.
  static const Attrs<A> rows = {
      TextAttr<A>("king", &A::King),
      TextAttr<A>("Major", &A::Major),
      TextAttr<A>("Wise", &A::Wise),
      IntAttr<A>("Money", &A::Money),
      TextAttr<A>("Start", &A::Start),
      TextAttr<A>("End", &A::End),
      IntAttr<A>("State", &A::State),
      IntAttr<A>("Hide", &A::Hide),
      {"TimeTick", [](const A& a) { return std::optional<std::string>(SaveCodec::Float(a.TimeTick)); },
       [](A& army, const AttrReader& a, const char* n) { army.TimeTick = a.Float(n); }},
      {"Paths", [](const A& a) { return std::optional<std::string>(SaveCodec::Join(a.Paths)); },
       [](A& army, const AttrReader& a, const char* n) {
         // With End="Xu", Paths="" and State="2", the rows above have already stored Xu and 2;
         // this sets State to 0 and empties End. If Paths came first, their readers would put the
         // old values back.
         if (ComesBackGarrisoned(a)) {
           army.State = 0;
           army.End.clear();
         } else if (!a.Text(n).empty()) {
           // When both Paths and End are empty, neither branch runs: the army keeps the State it
           // was saved with and has no route.
           army.Paths = a.StrictInts(n);
         }
       }},
      IntAttr<A>("CurrentPath", &A::CurrentPath),
      {"CurrentPoint",
       [](const A& a) {
         // Points are separated by T because each one contains a comma itself, as in "(1.00,
         // 2.00)T(3.50, 4.00)".
         std::string out;
         for (size_t i = 0; i < a.CurrentPoint.size(); ++i) {
           if (i) out += 'T';
           out += SaveCodec::Vector(a.CurrentPoint[i]);
         }
         return std::optional<std::string>(out);
       },
       [](A& army, const AttrReader& a, const char* n) {
         // The test looks at the attributes, not at army.End, which the Paths reader has cleared
         // by now. A garrisoned army thus gets no leftover points even if the file lists some.
         if (ComesBackGarrisoned(a) || a.Text(n).empty()) return;
         for (const std::string& point : SaveCodec::Split(a.Text(n), "T")) {
           std::optional<engine::Vec3> v = SaveCodec::StringToVector2(point);
           if (!v) a.Fail("the attribute " + std::string(n) + " holds \"" + point + "\", which is not a position");
           army.CurrentPoint.push_back({v->x, v->y});
         }
       }},
      IntAttr<A>("NextPointId", &A::NextPointId),
      Vector2Attr<A>("Pos", &A::Pos),
      IntAttr<A>("Direction", &A::Direction),
      {"IsFlipped", [](const A& a) { return std::optional<std::string>(SaveCodec::Bool(a.IsFlipped)); },
       [](A& army, const AttrReader& a, const char* n) { army.IsFlipped = a.Bool(n); }},
      {"Generals", [](const A& a) { return std::optional<std::string>(SaveCodec::Join(a.Generals)); },
       [](A& army, const AttrReader& a, const char* n) {
         // Empty text never reaches Split, so an army without generals keeps an empty list
         // whatever Split makes of an empty string.
         if (!a.Text(n).empty()) army.Generals = SaveCodec::Split(a.Text(n));
       }},
  };
  return rows;
}

const Attrs<data::Boss>& BossAttrs() {
  using B = data::Boss;
  static const Attrs<B> rows = {
      TextAttr<B>("king", &B::King),
      TextAttr<B>("Major", &B::Major),
      TextAttr<B>("Wise", &B::Wise),
      IntAttr<B>("Type", &B::Type),
      IntAttr<B>("Month", &B::Month),
      Vector2Attr<B>("Pos", &B::Pos),
      TextListAttr<B>("Generals", &B::Generals),
  };
  return rows;
}

template <class R>
void WriteElement(pugi::xml_node root, const char* kind, const R& record, const Attrs<R>& rows) {
  pugi::xml_node node = root.append_child(kind);
  for (const Attr<R>& row : rows) {
    std::optional<std::string> value = row.write(record);
    // No value means no attribute at all, which a reader can detect with Has. pugixml copies the
    // string, so the temporary may go out of scope.
    if (value) node.append_attribute(row.name).set_value(value->c_str());
  }
}

template <class R>
R ReadElement(pugi::xml_node node, int position, const Attrs<R>& rows) {
  // Starts from a default record, so whatever the rows do not set keeps its default. The readers
  // run in table order, on which ArmyAttrs depends, and the first fault abandons the record by
  // exception.
  R record;
  AttrReader reader(node, position);
  for (const Attr<R>& row : rows)
    if (row.read) row.read(record, reader, row.name);
  return record;
}

engine::Result<pugi::xml_document> ParseRecord(std::string_view text) {
  // A document type could declare entities; a save never has one.
  if (text.find("<!DOCTYPE") != std::string_view::npos)
    return engine::Result<pugi::xml_document>::Fail("the document declares a document type, which a save never does");
  engine::Result<pugi::xml_document> xml = engine::Xml::Parse(text);
  if (!xml) return engine::Result<pugi::xml_document>::Fail("the decrypted text is not XML: " + xml.Error());
  // In pugixml a null node has an empty name, so a document without a root element also fails the
  // comparison below.
  std::string_view root = xml->document_element().name();
  if (root != "GameRecord")
    return engine::Result<pugi::xml_document>::Fail("the root element is <" + std::string(root) +
                                                    ">, not <GameRecord>");
  return xml;
}

}  // namespace

std::string SaveDocument::Write(const SaveMain& running) {
  data::Info& info = data::Info::Instance();
  // A copy, because the caller's record is const. KingId, Mod, King, City and General are replaced
  // with current values from Info, so whatever the caller had in them is ignored.
  SaveMain main = running;
  main.KingId = info.PlayerKing;
  main.Mod = info.CurrentTime;
  // PlayerKing has to identify an existing king before a save is written.
  const IB::King& player = info.Kings().At(info.PlayerKing);
  main.King = player.Name;
  main.City = player.Cities.Count();
  main.General = player.GeneralNum();

  pugi::xml_document document;
  pugi::xml_node root = document.append_child("GameRecord");
  WriteElement(root, "MainInfo", main, MainAttrs());
  WriteElement(root, "TimeSystem", info.system, TimeAttrs());
  // Each count is taken once before its loop.
  const int kings = info.KingCount(), cities = info.CityCount(), generals = info.GeneralCount();
  // The index itself is not written; the element order stands for it. Read appends in document
  // order, so the king at position 2 here is again at position 2 in SaveGame's list. The same
  // holds for cities and generals.
  for (int i = 0; i < kings; ++i) WriteElement(root, "AllKing", info.Kings().At(i), KingAttrs());
  for (int i = 0; i < cities; ++i) WriteElement(root, "AllCity", info.Cities().At(i), CityAttrs());
  for (int i = 0; i < generals; ++i) WriteElement(root, "AllGeneral", info.Generals().At(i), GeneralAttrs());
  for (const auto& army : info.armys) WriteElement(root, "AllArmy", *army, ArmyAttrs());
  for (const auto& band : info.bosses) WriteElement(root, "AllBoss", *band, BossAttrs());
  return engine::Xml::ToText(document);
}

engine::Result<SaveGame> SaveDocument::Read(std::string_view text) {
  using R = engine::Result<SaveGame>;
  engine::Result<pugi::xml_document> xml = ParseRecord(text);
  if (!xml) return R::Fail(xml.Error());
  pugi::xml_node root = xml->document_element();
  // child returns the first element of that name, so a second MainInfo or TimeSystem would be
  // ignored. Both are looked up before the tables run, to report a missing one plainly.
  pugi::xml_node mainNode = root.child("MainInfo");
  if (!mainNode) return R::Fail("the save has no MainInfo element");
  pugi::xml_node timeNode = root.child("TimeSystem");
  if (!timeNode) return R::Fail("the save has no TimeSystem element");

  SaveGame game;
  try {
    game.main = ReadElement(mainNode, 1, MainAttrs());
    game.system = ReadElement(timeNode, 1, TimeAttrs());
    // One pass in document order fills all five lists, so kinds may be mixed as long as the order
    // within each kind is right. MainInfo, TimeSystem and unknown elements match no branch and are
    // passed over.
    for (pugi::xml_node node : root.children()) {
      if (node.type() != pugi::node_element) continue;
      std::string_view kind = node.name();
      if (kind == "AllKing") {
        // The size before the append, plus one, is the position shown in errors: with two kings
        // already read, the next is AllKing #3.
        game.kings.push_back(ReadElement(node, static_cast<int>(game.kings.size()) + 1, KingAttrs()));
      } else if (kind == "AllCity") {
        game.cities.push_back(ReadElement(node, static_cast<int>(game.cities.size()) + 1, CityAttrs()));
      } else if (kind == "AllGeneral") {
        game.generals.push_back(ReadElement(node, static_cast<int>(game.generals.size()) + 1, GeneralAttrs()));
      } else if (kind == "AllArmy") {
        game.armies.push_back(ReadElement(node, static_cast<int>(game.armies.size()) + 1, ArmyAttrs()));
      } else if (kind == "AllBoss") {
        game.bosses.push_back(ReadElement(node, static_cast<int>(game.bosses.size()) + 1, BossAttrs()));
      }
    }
  } catch (const SaveFault& fault) {
    // The partly filled SaveGame is discarded, so a caller gets either the complete game or the
    // message of the first fault.
    return R::Fail(fault.what());
  }
  return game;
}

engine::Result<SaveDocument::Preview> SaveDocument::ReadPreview(std::string_view text) {
  using R = engine::Result<Preview>;
  engine::Result<pugi::xml_document> xml = ParseRecord(text);
  if (!xml) return R::Fail(xml.Error());
  pugi::xml_node root = xml->document_element();
  pugi::xml_node mainNode = root.child("MainInfo");
  if (!mainNode) return R::Fail("the save has no MainInfo element");
  pugi::xml_node timeNode = root.child("TimeSystem");
  if (!timeNode) return R::Fail("the save has no TimeSystem element");
  try {
    // The whole text has been parsed as XML, but only these two elements are examined. A bad value
    // in a city or an army therefore does not show in the preview and turns up only in Read.
    AttrReader main(mainNode, 1), time(timeNode, 1);
    Preview preview;
    // A missing King gives an empty name, while each number below must be present.
    preview.King = main.Text("King");
    preview.City = main.Int("City");
    preview.General = main.Int("General");
    preview.Difficulty = main.Int("Difficulty");
    // Int accepts negative and large numbers too, so the range needs its own check: 3 fails with
    // MainInfo #1: the difficulty 3 is not 0 to 2.
    if (preview.Difficulty < 0 || preview.Difficulty > 2)
      main.Fail("the difficulty " + std::to_string(preview.Difficulty) + " is not 0 to 2");
    preview.Year = time.Int("Year");
    preview.Month = time.Int("Month");
    return preview;
  } catch (const SaveFault& fault) {
    return R::Fail(fault.what());
  }
}

}  // namespace saves
