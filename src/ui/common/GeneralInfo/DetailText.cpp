/*
 * Formats short texts and looks up records by index, name or number, with a null pointer for
 * whatever is not found. The static-table lookups pass through Loaded, which fetches a table on
 * first need, and then through At, which checks the range. City and general lookups skip the
 * loading step and see only what is already there.
 */
#include "ui/common/GeneralInfo/DetailText.h"

#include <stdexcept>

#include "engine/Utf8.h"

namespace ui::Common::GeneralInfo {
namespace {

// Brings a static table in through its getter when it is not loaded yet; an empty table stays empty.
template <class T, class Get>
data::Table<T>& Loaded(data::Table<T>& table, Get get) {
  // The getters are asked for record 0 merely to make them load. On an empty table that index may
  // throw out_of_range, which is swallowed here so that the caller gets a count of 0 or a null
  // record.
  if (!table.Loaded()) {
    try {
      get();
    } catch (const std::out_of_range&) {
    }
  }
  return table;
}

template <class T>
const T* At(const data::Table<T>& table, int idx) {
  // The pointer leads into the table itself, so it must not be kept beyond a reload of that table.
  return idx >= 0 && idx < table.Count() ? &table.At(idx) : nullptr;
}

}  // namespace

std::string StackName(const std::string& name) {
  // Length is counted in UTF-16 units, not bytes: "弓兵" is 6 bytes but 2 units, and is cut after
  // byte 3.
  if (engine::Utf8::Utf16Length(name) != 2) return name;
  size_t first = 0;
  engine::Utf8::Next(name, first);
  // A single character outside the basic plane also counts two units; it is not split.
  if (first >= name.size()) return name;
  return name.substr(0, first) + "\n\n" + name.substr(first);
}

std::string FillChance(const std::string& text, int probability) {
  static const std::string kPlaceholder = "%d％";
  const std::string chance = std::to_string(probability) + "%";
  std::string out;
  size_t from = 0;
  // The search resumes behind each placeholder in the source text, so inserted chances are not
  // scanned again. With 30, "%d％" becomes "30%".
  for (size_t at = text.find(kPlaceholder); at != std::string::npos; at = text.find(kPlaceholder, from)) {
    out.append(text, from, at - from).append(chance);
    from = at + kPlaceholder.size();
  }
  out.append(text, from, std::string::npos);
  return out;
}

std::string WiseGrade(int wiseLevel) {
  switch (wiseLevel) {
    case 1: return "初";
    case 2: return "中";
    case 3: return "高";
    default: return "";
  }
}

const data::InfoBean::Magic* MagicAt(int idx) {
  data::Info& info = data::Info::Instance();
  return At(Loaded(info.Magics(), [&] { info.GetMagicInfo(0); }), idx);
}

const data::InfoBean::Wise* WiseAt(int idx) {
  data::Info& info = data::Info::Instance();
  return At(Loaded(info.Wises(), [&] { info.GetWiseInfo(0); }), idx);
}

const data::InfoBean::Force* ForceAt(int idx) {
  data::Info& info = data::Info::Instance();
  return At(Loaded(info.Forces(), [&] { info.GetForceInfo(0); }), idx);
}

const data::InfoBean::Formation* FormationAt(int idx) {
  data::Info& info = data::Info::Instance();
  return At(Loaded(info.Formations(), [&] { info.GetFormationInfo(0); }), idx);
}

const data::InfoBean::Morvu* MorvuAt(int idx) {
  data::Info& info = data::Info::Instance();
  return At(Loaded(info.Morvus(), [&] { info.GetMorvuInfo(0); }), idx);
}

const data::InfoBean::City* CityAt(int idx) { return At(data::Info::Instance().Cities(), idx); }

int ForceCount() {
  data::Info& info = data::Info::Instance();
  return Loaded(info.Forces(), [&] { info.GetForceInfo(0); }).Count();
}

int FormationCount() {
  data::Info& info = data::Info::Instance();
  return Loaded(info.Formations(), [&] { info.GetFormationInfo(0); }).Count();
}

const data::InfoBean::Morvu* MorvuNamed(const std::string& name) {
  if (name.empty()) return nullptr;
  // Called for its loading effect, its result unused; without it the first lookup by name could
  // meet an empty index.
  MorvuAt(0);  // the name index comes with the table
  const int* idx = data::Info::Instance().morvuIdx.Find(name);
  return idx ? MorvuAt(*idx) : nullptr;
}

const data::InfoBean::General* GeneralOfSequence(int seq) {
  const auto& generals = data::Info::Instance().Generals();
  // Sequence is the table position + 1; a table edited by hand is searched.
  if (const data::InfoBean::General* g = At(generals, seq - 1); g && g->Sequence == seq) return g;
  for (const data::InfoBean::General& g : generals)
    if (g.Sequence == seq) return &g;
  return nullptr;
}

const std::string* Numbered(const std::vector<std::string>& list, int n) {
  // The lower bound is tested before the subtraction, so 0 and negative numbers never become a
  // huge unsigned index.
  return n >= 1 && n <= static_cast<int>(list.size()) ? &list[static_cast<size_t>(n - 1)] : nullptr;
}

}  // namespace ui::Common::GeneralInfo
