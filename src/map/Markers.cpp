/*
 * Draws the city, band and army markers from their data records and keeps two tables that lead
 * from a band's or army's address to its marker. Binding stores the record pointer in the marker
 * and the link in the table; the late update then checks that both still agree before it reads the
 * record. A marker whose record has left the database, or whose link names another marker,
 * destroys its object, and OnDestroy removes what links remain. City markers have no link and are
 * drawn on request.
 */
#include "map/Markers.h"

#include <memory>
#include <unordered_map>
#include <vector>

#include "campaign/Controller.h"
#include "engine/Utf8.h"
#include "engine/ui/Image.h"
#include "map/MapArt.h"
#include "map/MapScene.h"
#include "ui/hub/Misc.h"

namespace MapScene {
namespace {

data::Info& World() { return data::Info::Instance(); }

// The marker of each record, by the record's identity. A key is only compared, never followed.
std::unordered_map<const data::InfoBean::Army*, ArmyItem*>& ArmyMarkers() {
  // Built on first use and kept for the life of the program, so links outlast a map scene unless
  // they are removed.
  static std::unordered_map<const data::InfoBean::Army*, ArmyItem*> markers;
  return markers;
}
std::unordered_map<const data::Boss*, BossItem*>& BossMarkers() {
  static std::unordered_map<const data::Boss*, BossItem*> markers;
  return markers;
}

template <class Record, class Marker>
Marker* Lookup(const std::unordered_map<const Record*, Marker*>& markers, const Record& record) {
  // Only the address is looked up; null means that the record has no marker.
  auto it = markers.find(&record);
  return it == markers.end() ? nullptr : it->second;
}

template <class Record, class Marker>
void Put(std::unordered_map<const Record*, Marker*>& markers, const Record& record, Marker* marker) {
  // A null marker erases the entry, so the table never stores null. A second marker for the same
  // record replaces the first, which then fails its check in LateUpdate and goes.
  if (marker)
    markers[&record] = marker;
  else
    markers.erase(&record);
}

// Takes away every link to a marker that goes, bound to its record yet or not.
template <class Record, class Marker>
void Forget(std::unordered_map<const Record*, Marker*>& markers, const Marker* marker) {
  // Searches by marker, since the record may be gone already. A marker that was replaced matches
  // nothing here, so its successor's link stays.
  std::erase_if(markers, [marker](const auto& link) { return link.second == marker; });
}

void ShowFlag(ui::FrameAnimator* anim, const data::InfoBean::King& king) {
  if (!anim) return;
  ui::FrameList frames = MapArt::FlagFrames(campaign::Controller::Instance().GetFlagSprite(king));
  // Taken before the list is moved into the animator, after which frames must not be read.
  engine::SpriteRef first = frames.empty() ? nullptr : frames.front();
  anim->SetFrames(std::move(frames));
  if (first)
    if (engine::ui::Image* image = anim->GetObject().GetBehaviour<engine::ui::Image>()) image->SetSprite(first);
}

void BindPick(engine::ui::Button* button) {
  if (!button) return;
  // Clearing first keeps a marker that is bound again from answering one click several times.
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener([] {
    // The scene is looked up at the click, not captured, so a click without a running map does
    // nothing.
    if (MapSceneController* ctrl = MapSceneController::Current()) ctrl->OnMapClick();
  });
}

}  // namespace

ArmyItem* MarkerOf(const data::InfoBean::Army& army) { return Lookup(ArmyMarkers(), army); }
BossItem* MarkerOf(const data::Boss& band) { return Lookup(BossMarkers(), band); }
void LinkMarker(const data::InfoBean::Army& army, ArmyItem* marker) { Put(ArmyMarkers(), army, marker); }
void LinkMarker(const data::Boss& band, BossItem* marker) { Put(BossMarkers(), band, marker); }

std::string FlagLetter(const data::InfoBean::King& king) {
  if (king.FlagNum > 9999 || king.Name.empty()) return {};
  // Cut by character and not by byte: a Chinese character takes three bytes in UTF-8, and its
  // first byte alone would not be valid text.
  return std::string(engine::Utf8::TruncateUtf16(king.Name, 1));
}

void CityItem::SetFlag(int idx) {
  data::Info& info = World();
  const data::InfoBean::City& city = info.GetCityInfo(idx);
  if (city.King.empty()) return;
  for (int k = 0; k < info.KingCount(); ++k) {
    const data::InfoBean::King& king = info.GetKingInfo(k);
    if (king.Name != city.King) continue;
    if (engine::ui::Text* letter = flagTmp.Get()) {
      letter->SetText(FlagLetter(king));
      letter->GetObject().SetLocalScale({kFlagLetterScale, kFlagLetterScale, kFlagLetterScale});
    }
    ShowFlag(flagAnim.Get(), king);
    return;
  }
}

void BossItem::InitBossInfo(data::Boss& band, float x, float y) {
  // Set before SetBossInfo, which returns at once while boss is null.
  boss = &band;
  LinkMarker(band, this);
  SetBossInfo();
  GetObject().SetLocalPosition({x, y, 0});
  BindPick(button.Get());
}

void BossItem::SetBossInfo() {
  if (!boss) return;
  // The names are copies from the time of this call, while armyGeneral points into the band and
  // may be followed only while the band lives.
  kingName = boss->King;
  majorName = boss->Major;
  wiseName = boss->Wise;
  armyGeneral = &boss->Generals;
}

void BossItem::Pause() {
  if (ui::FrameAnimator* anim = flagAnimator.Get()) anim->Pause();
}

void BossItem::Resume() {
  if (ui::FrameAnimator* anim = flagAnimator.Get()) anim->Play();
}

void BossItem::LateUpdate() {
  for (const std::unique_ptr<data::Boss>& band : World().bosses) {
    // The addresses are compared before boss is followed, because the band may have been freed
    // since the last frame.
    if (band.get() != boss || MarkerOf(*band) != this) continue;
    GetObject().SetLocalPosition({boss->Pos.x, boss->Pos.y, 0});
    return;
  }
  // Cleared first, since the object lives on until the end of the frame and must not reach the old
  // band meanwhile.
  boss = nullptr;
  engine::Object::Destroy(&GetObject());
}

void BossItem::OnDestroy() {
  Forget(BossMarkers(), this);
  boss = nullptr;
}

bool ArmyItem::Placement(int state, int direction, engine::Vec2& flag, int& frameSet) {
  // Rows are states 1 to 3, columns are up, sideways and down.
  static constexpr engine::Vec2 kFlags[3][3] = {
      {{0.015f, 0.34f}, {0.03f, 0.32f}, {0.075f, 0.35f}},
      {{0.035f, 0.34f}, {0.025f, 0.34f}, {0.067f, 0.34f}},
      {{-0.015f, 0.3f}, {0.03f, 0.3f}, {0.09f, 0.3f}},
  };
  // Leaves flag and frameSet untouched, so the caller may use them only after true.
  if (state < 1 || state > 3) return false;
  // Direction 0 sideways, 1 up, 2 down; the table runs up, sideways, down.
  const int column = direction == 1 ? 0 : direction == 2 ? 2 : 1;
  flag = kFlags[state - 1][column];
  // State 2 with direction 2 gives column 2 and set (2 - 1) * 3 + 2 = 5, with the flag at {0.067,
  // 0.34}.
  frameSet = (state - 1) * MapArt::kHeadings + column;
  return true;
}

void ArmyItem::Bind(data::InfoBean::Army& record) {
  army = &record;
  LinkMarker(record, this);
  BindPick(button.Get());
  GetObject().SetLocalPosition({record.Pos.x, record.Pos.y, 0});
  SetFlag();
  // Forces CheckDirection to load frames even if the marker showed the same set for an earlier
  // record.
  shownSet_ = -1;
  CheckDirection();
}

void ArmyItem::SetFlag() {
  if (!army) return;
  // An unknown ruler leaves letter, pictures and visibility of the flag as they were.
  const int* k = World().kingIdx.Find(army->King);
  if (!k) return;
  const data::InfoBean::King& king = World().GetKingInfo(*k);
  if (engine::ui::Text* letter = flagTmp.Get()) {
    letter->SetText(FlagLetter(king));
    letter->GetObject().SetLocalScale({kFlagLetterScale, kFlagLetterScale, kFlagLetterScale});
  }
  if (engine::Object* flag = flagObj.Get()) flag->SetActive(true);
  ShowFlag(flagAnimator.Get(), king);
}

void ApplyArmyFrames(ArmyItem& item, int frameSet) {
  ui::FrameAnimator* anim = item.armyAnimator.Get();
  if (!anim) return;
  ui::Misc* hub = ui::Misc::Instance();
  // Undoes the packing of Placement: set 5 is pose 1, heading 2. The table below is indexed
  // unchecked, so frameSet must lie between 0 and 8.
  const int pose = frameSet / MapArt::kHeadings;
  const int heading = frameSet % MapArt::kHeadings;
  std::vector<engine::SpriteRef> frames;
  if (hub) {
    const std::vector<engine::SpriteRef>* sets[3][3] = {
        {&hub->upRunArmySprite, &hub->centerRunArmySprite, &hub->downRunArmySprite},
        {&hub->upWinArmySprite, &hub->centerWinArmySprite, &hub->downWinArmySprite},
        {&hub->upLoseArmySprite, &hub->centerLoseArmySprite, &hub->downLoseArmySprite}};
    // A copy, because the list is moved into the animator below and the hub must keep its own. An
    // empty hub set, or no hub, falls back to MapArt.
    frames = *sets[pose][heading];
  }
  if (frames.empty()) frames = MapArt::ArmyFrames(pose, heading);
  // A clip shows its pictures only as it advances: an army that stands (new, or garrisoned) would show a
  // bare white box until it marches, so it shows the clip's first picture meanwhile.
  if (auto* image = anim->GetObject().GetBehaviour<engine::ui::Image>())
    if (!image->sprite() && !frames.empty()) image->SetSprite(frames.front());
  anim->SetFrames(std::move(frames));
}

void ArmyItem::CheckDirection() {
  if (!army) return;
  if (engine::Object* fig = figure.Get()) {
    engine::Vec3 s = fig->localScale();
    // Starting from the size without its sign makes repeated calls harmless: a flipped army at -1
    // becomes 1 here and -1 again below, where a plain negation would turn it round every frame.
    float x = s.x < 0 ? -s.x : s.x;
    // The pictures face left; a march to the right mirrors them.
    fig->SetLocalScale({army->IsFlipped ? -x : x, s.y, s.z});
  }
  engine::Vec2 flag;
  int set = 0;
  if (Placement(army->State, army->Direction, flag, set)) {
    if (engine::Object* f = flagObj.Get()) f->SetLocalPosition({flag.x * kOffsetScale, flag.y * kOffsetScale, 0});
    // This runs every frame, so frames are handed over only when pose or heading changed.
    if (set != shownSet_) {
      ApplyArmyFrames(*this, set);
      shownSet_ = set;
    }
  } else if (shownSet_ < 0) {
    // Reached only while nothing has been shown yet; an army that has marched keeps its last pose
    // and flag place when its state returns to 0.
    ApplyArmyFrames(*this, MapArt::kHeadings + 1);  // a garrisoned army stands in its sideways pose
    shownSet_ = MapArt::kHeadings + 1;
    if (engine::Object* f = flagObj.Get()) f->SetLocalPosition({0.03f * kOffsetScale, 0.32f * kOffsetScale, 0});
  }
  if (ui::FrameAnimator* anim = armyAnimator.Get()) {
    if (army->State > 0 && !paused && !anim->isPlaying()) anim->Play();
    if (army->State == 0 && anim->isPlaying()) anim->Pause();
  }
}

void ArmyItem::Pause() {
  // The flag is needed besides the animator's own pause, as CheckDirection would otherwise start a
  // marching figure again in the next frame.
  paused = true;
  if (ui::FrameAnimator* anim = armyAnimator.Get()) anim->Pause();
  if (ui::FrameAnimator* anim = flagAnimator.Get()) anim->Pause();
}

void ArmyItem::Resume() {
  paused = false;
  if (ui::FrameAnimator* anim = armyAnimator.Get())
    if (army && army->State > 0) anim->Play();
  if (ui::FrameAnimator* anim = flagAnimator.Get()) anim->Play();
}

bool ArmyItem::Alive() const {
  if (!army) return false;
  // Looks for the address in the list without following army, which may dangle. The link must also
  // name this marker, so a replaced one counts as dead.
  for (const std::unique_ptr<data::InfoBean::Army>& a : World().armys)
    if (a.get() == army) return MarkerOf(*a) == this;
  return false;
}

void ArmyItem::OnDestroy() {
  Forget(ArmyMarkers(), this);
  army = nullptr;
}

void ArmyItem::LateUpdate() {
  if (!Alive()) {
    army = nullptr;
    engine::Object::Destroy(&GetObject());
    return;
  }
  GetObject().SetLocalPosition({army->Pos.x, army->Pos.y, 0});
  CheckDirection();
}

}  // namespace MapScene
