// The battle front's view: the menu, the cards of both sides and the two general lists with their rows.
#include <exception>
#include <string>

#include "campaign/Controller.h"
#include "data/Info.h"
#include "data/Setup.h"
#include "engine/ui/Scrollbar.h"
#include "prepare/ToWarScene.h"
#include "ui/assets/Sound.h"
#include "ui/hub/Misc.h"

namespace ToWarScene {
namespace {

War& TheWar() { return War::Instance(); }
data::Info& World() { return data::Info::Instance(); }

// An empty handle is skipped silently, so a card that lacks one of its text fields still fills the
// others.
void Show(const TextHandle& text, const std::string& value) {
  if (engine::ui::Text* t = text.Get()) t->SetText(value);
}
void Show(const TextHandle& text, int value) { Show(text, std::to_string(value)); }

template <class T>
T* PartOf(const engine::ui::PartRef& part, const engine::Object& owner) {
  return part.Get<T>(owner);
}

// Both a negative index and a failing lookup end as null, so callers need one check and can show
// blanks instead of letting an exception escape into the UI.
const InfoBean::Wise* WiseAt(int idx) {
  if (idx < 0) return nullptr;
  try {
    return &World().GetWiseInfo(idx);
  } catch (const std::exception&) {
    return nullptr;
  }
}

// Two steps: the general's UseForce is looked up in forceSimpleIdx to get an index, and the index
// leads to the record. A miss in either step gives null, which WarItem::Fill shows as 0.
const InfoBean::Force* ForceOf(const InfoBean::General& general) {
  const int* idx = World().forceSimpleIdx.Find(general.UseForce);
  if (!idx) return nullptr;
  try {
    return &World().GetForceInfo(*idx);
  } catch (const std::exception&) {
    return nullptr;
  }
}

bool DetailOpen() {
  ui::Misc* misc = ui::Misc::Instance();
  return misc && misc->generalPanel && misc->generalPanel->IsInfoOpen();
}

}  // namespace

// ---- Cards ----

std::string ArmyItem::LevelText(int wiseLevel) {
  // Levels outside 1 to 3 give an empty text, so the card shows no rank at all.
  switch (wiseLevel) {
    case 1: return "(初)";
    case 2: return "(中)";
    case 3: return "(高)";
    default: return "";
  }
}

void ArmyItem::Fill(WarSide side, const std::string& king, const std::string& major, const std::string& wise,
                    bool mask) {
  const War& war = TheWar();
  const auto& list = side == WarSide::Left ? war.leftGeneralList : war.rightGeneralList;
  const auto& flags = side == WarSide::Left ? war.leftFlag : war.rightFlag;
  int generals = 0;
  int troops = 0;
  // Counts just the generals whose flag is still set and stops at the shorter of the two lists.
  // With flags 1, 0, 1 and troops of 120, 300 and 50, the card shows 2 generals and 170 troops,
  // foot and horse added together.
  for (size_t i = 0; i < list.size() && i < flags.size(); ++i) {
    if (!flags[i] || !list[i]) continue;
    ++generals;
    troops += list[i]->SoldierCur + list[i]->KnightCur;
  }
  Show(kingTmp, king + "军");
  Show(majorTmp, major);
  std::string shownWise = wise;
  // From difficulty 2 on, the adviser's name is replaced by dashes unless the card's king is the
  // player's. PlayerKing is range-checked first, so PlayerInfo is not asked for a king that does
  // not exist; in that case the name is hidden.
  if (mask && campaign::Controller::Instance().difficulty >= 2) {
    data::Info& info = World();
    const bool players = info.PlayerKing >= 0 && info.PlayerKing < info.KingCount() && king == info.PlayerInfo().Name;
    if (!players) shownWise = "---";
  }
  Show(wiseTmp, shownWise);
  Show(generalNumTmp, generals);
  Show(soldierNumTmp, troops);
}

void ArmyItem::SetItem(WarSide side, const InfoBean::Army& army) { Fill(side, army.King, army.Major, army.Wise, true); }
// A boss passes false for the mask, so its adviser is shown at any difficulty, unlike that of an
// army or a city.
void ArmyItem::SetItem(WarSide side, const data::Boss& boss) { Fill(side, boss.King, boss.Major, boss.Wise, false); }
void ArmyItem::SetItem(WarSide side, const InfoBean::City& city) { Fill(side, city.King, city.Major, city.Wise, true); }

void ArmyItem::SetPolicy(int policy) {
  const InfoBean::Wise* wise = WiseAt(policy);
  std::string name = wise ? wise->Name : std::string();
  std::string level = wise ? LevelText(wise->WiseLevel) : std::string();
  // The card does not know its own side, so the index is compared with war.rightPolicy, which
  // therefore has to be current before the call. At difficulty 2 with rightPolicy 4, SetPolicy(4)
  // shows name and level while SetPolicy(7) shows dashes for both.
  if (campaign::Controller::Instance().difficulty > 1 && policy != TheWar().rightPolicy) name = level = "---";
  Show(policyTmp, name);
  Show(policyLevelTmp, level);
}

void GeneralItem::SetItem(const InfoBean::General& general) {
  // Sequence counts from 1 and the face index from 0: a general with Sequence 12 uses face 11. The
  // same shift is applied wherever this file turns a Sequence into an index.
  if (faceLoader) faceLoader->SetGeneral(general.Sequence - 1);
  Show(nameTmp, campaign::Controller::AddTextLength(general.Name));
  Show(levelTmp, general.Level);
  Show(spiritTmp, general.Spirit);
  Show(strTmp, general.STR());
  Show(intTmp, general.INT());
}

void WarItem::Fill(const InfoBean::General& general, const std::string& defense, bool isPlayer,
                   const InfoBean::General& enemy) {
  const War& war = TheWar();
  const InfoBean::Force* force = ForceOf(general);
  const int* enemyForce = World().forceSimpleIdx.Find(enemy.UseForce);
  // The matchup value needs both forces: this general's record and the enemy's index. If either is
  // unknown the card shows 0, so a blank force reads as neutral. This is why the card has to be
  // given the enemy as well.
  Show(moderationTmp, force && enemyForce ? force->GramsAgainst(*enemyForce) : 0);
  Show(defenseTmp, defense);
  Show(terrainTmp, force ? force->TerrainOn(campaign::Controller::Instance().WarScene) : 0);
  Show(formationTmp, campaign::Controller::Instance().GetGeneralFormation(general.Sequence - 1));
  const auto& pos = isPlayer ? war.rightPos : war.leftPos;
  const int id = isPlayer ? war.rightId : war.leftId;
  // The id is checked against the position list before it is used. A nonzero entry means front
  // row; zero, an id of -1 or one past the end is shown as the back row.
  const bool front = id >= 0 && static_cast<size_t>(id) < pos.size() && pos[static_cast<size_t>(id)] != 0;
  Show(generalPosTmp, front ? "前列" : "后列");
}

void WarItem::SetItem(const InfoBean::General& general, const InfoBean::City& city, bool isPlayer,
                      const InfoBean::General& enemy) {
  Fill(general, std::to_string(city.Defense), isPlayer, enemy);
}

// A side that holds no city has no defence value to show, so the card prints 0.
void WarItem::SetItem(const InfoBean::General& general, bool isPlayer, const InfoBean::General& enemy) {
  Fill(general, "0", isPlayer, enemy);
}

// ---- Rows ----

namespace ScrollItem {

void ToWarGeneralScrollItem::Init2(const Delegate2& handle) {
  // The handler is replaced on each call, but the button listener is added once. Rows can be
  // initialised repeatedly, and without bound_ every pass would add another listener, so one click
  // would run OpenDetail several times.
  selectHandler = handle;
  if (bound_) return;
  bound_ = true;
  if (auto* button = PartOf<engine::ui::Button>(infoBtn, GetObject())) {
    engine::Handle<ToWarGeneralScrollItem> self(this);
    button->onClick.AddListener([self] {
      if (ToWarGeneralScrollItem* row = self.Get()) row->OpenDetail();
    });
  }
}

void ToWarGeneralScrollItem::OpenDetail() const {
  ui::Misc* misc = ui::Misc::Instance();
  // An open detail panel is not reopened for another row, and a row without a valid general index
  // does nothing. The click sound comes after these checks, so an ignored click stays silent.
  if (!misc || !misc->generalPanel || misc->generalPanel->IsInfoOpen() || gIdx < 0) return;
  ui::Sound::Instance().SetMouseSound();
  misc->generalPanel->OpenPanel(gIdx);
}

void ToWarGeneralScrollItem::SetItem2Bool(int index, int generalIdx, bool player) {
  idx = index;
  gIdx = generalIdx;
  isPlayer = player;
  const War& war = TheWar();
  const engine::Object& row = GetObject();
  if (engine::Object* light = lightObj.Resolve(row)) {
    // The light marks the general currently chosen on the row's own side. For the left side it is
    // forced off during the per-frame draw, which would otherwise leave a mark on an enemy that
    // has already changed.
    bool on = idx == (isPlayer ? war.rightId : war.leftId);
    if (!isPlayer && ToWarSceneController::randLeft) on = false;
    light->SetActive(on);
  }
  const auto& flags = isPlayer ? war.rightFlag : war.leftFlag;
  // A missing flag counts as not available, so a list longer than its flags gives greyed rows
  // instead of a read past the end.
  const bool available = idx >= 0 && static_cast<size_t>(idx) < flags.size() && flags[static_cast<size_t>(idx)];
  auto* face = PartOf<ui::Loader::FaceLoader>(faceLoader, row);
  if (face) face->SetGeneral(gIdx);
  // Besides the tint chosen here, isBan is what OnPointerClick checks, so a greyed row cannot be
  // selected.
  isBan = !available;
  if (isBan)
    SetBlack();
  else
    SetWhite();
  data::Info& info = World();
  if (gIdx < 0 || gIdx >= info.GeneralCount()) return;
  const InfoBean::General& general = info.GetGeneralInfo(gIdx);
  if (auto* icon = PartOf<engine::ui::Image>(forceImg, row)) {
    const int* type = info.forceSimpleIdx.Find(general.UseForce);
    ui::Misc* misc = ui::Misc::Instance();
    engine::SpriteRef sprite;
    // The sprite stays empty if the force is unknown, the shared Misc object is absent or the type
    // lies outside forceSprite.
    if (type && misc && *type >= 0 && static_cast<size_t>(*type) < misc->forceSprite.size())
      sprite = misc->forceSprite[static_cast<size_t>(*type)];
    icon->SetSprite(sprite);
    // An image without a sprite would be drawn as a plain white box, so its alpha is set to 0. The
    // colour is set back to white when a sprite exists, because the same row object may have been
    // hidden earlier.
    icon->SetColor(sprite ? engine::Color::White() : engine::Color{1, 1, 1, 0});
  }
  if (auto* t = PartOf<engine::ui::Text>(nameTmp, row)) t->SetText(general.Name);
  if (auto* t = PartOf<engine::ui::Text>(hPTmp, row)) t->SetText(std::to_string(general.HP));
  if (auto* t = PartOf<engine::ui::Text>(mPTmp, row)) t->SetText(std::to_string(general.MP));
  if (auto* t = PartOf<engine::ui::Text>(soldierTmp, row))
    t->SetText(std::to_string(general.SoldierCur + general.KnightCur));
}

void ToWarGeneralScrollItem::SetWhite() {
  if (auto* face = PartOf<ui::Loader::FaceLoader>(faceLoader, GetObject())) face->SetWhite();
  for (const auto* part : {&nameTmp, &hPTmp, &mPTmp, &soldierTmp})
    if (auto* t = PartOf<engine::ui::Text>(*part, GetObject())) t->SetColor(engine::Color::White());
}

void ToWarGeneralScrollItem::SetBlack() {
  if (auto* face = PartOf<ui::Loader::FaceLoader>(faceLoader, GetObject())) face->SetBlack();
  // Half grey dims the four texts of a general who can no longer fight. SetWhite has to cover the
  // same four parts, or a reused row would keep some grey text.
  for (const auto* part : {&nameTmp, &hPTmp, &mPTmp, &soldierTmp})
    if (auto* t = PartOf<engine::ui::Text>(*part, GetObject())) t->SetColor({0.5f, 0.5f, 0.5f, 1});
}

void ToWarGeneralScrollItem::OnPointerClick(engine::ui::PointerEvent& e) {
  // The secondary button opens the details for rows of both sides, even greyed ones. The primary
  // button selects, which needs an available general on the player's side, no open detail panel
  // and a handler; left rows are given an empty one.
  switch (e.button) {
    case engine::ui::PointerButton::Secondary: OpenDetail(); break;
    case engine::ui::PointerButton::Primary:
      if (!DetailOpen() && !isBan && isPlayer && selectHandler) selectHandler(idx, gIdx);
      break;
    case engine::ui::PointerButton::Middle: break;
  }
}

}  // namespace ScrollItem

// ---- Lists ----

namespace {

void StartList(engine::ui::ListView* list, engine::ui::ListDataSource* source, int count) {
  if (!list) return;
  list->Init(source, count);
  // The bar appears from the sixth row on: a count of 5 hides it, 6 shows it.
  if (engine::ui::Scrollbar* bar = list->verticalScrollbar()) bar->GetObject().SetActive(count > 5);
}

void FillRow(engine::Object& row, int index, bool isPlayer, const ui::ScrollItemBase::Delegate2& select) {
  const War& war = TheWar();
  const auto& list = isPlayer ? war.rightGeneralList : war.leftGeneralList;
  // An index outside the list or an empty entry leaves the row as it is.
  if (index < 0 || static_cast<size_t>(index) >= list.size() || !list[static_cast<size_t>(index)]) return;
  const int gIdx = list[static_cast<size_t>(index)]->Sequence - 1;
  // The row gets its handler through Init2 and its content through SetItem2Bool. Both lambdas
  // capture locals by reference, so they are valid only while this call runs and must not be
  // stored.
  ui::PanelBase::ProvideRow(
      row, index, static_cast<int>(list.size()), [&](ui::ScrollItemBase& item) { item.Init2(select); },
      [&](ui::ScrollItemBase& item) { item.SetItem2Bool(index, gIdx, isPlayer); });
}

}  // namespace

void LeftScrollItem::InitScrollView() {
  StartList(scrollViewV.Get(), this, static_cast<int>(TheWar().leftGeneralList.size()));
}

// The null handler makes the left rows display-only, though their details can still be opened.
void LeftScrollItem::ProvideData(engine::Object& row, int index) { FillRow(row, index, false, nullptr); }

void RightScrollItem::InitScrollView() {
  StartList(scrollViewV.Get(), this, static_cast<int>(TheWar().rightGeneralList.size()));
}

void RightScrollItem::ProvideData(engine::Object& row, int index) {
  // The handle is copied into a local so that the callback kept by the row depends neither on this
  // list object nor on the view still being alive.
  engine::Handle<ToWarSceneView> view = sceneView;
  FillRow(row, index, true, [view](int idx, int gIdx) {
    if (ToWarSceneView* v = view.Get()) v->OnSelectGeneral(idx, gIdx);
  });
}

// ---- View ----

void ToWarSceneView::FillCards() {
  War& war = TheWar();
  // The type fixes what each side is: 0 a left city against a right army, 1 a left army against a
  // right city, 2 two armies, 3 a left boss against a right army. Any other type returns at once,
  // before the general cards are touched.
  switch (war.type) {
    case 0:
      if (war.leftCity) leftArmyItem->SetItem(WarSide::Left, *war.leftCity);
      if (war.rightArmy) rightArmyItem->SetItem(WarSide::Right, *war.rightArmy);
      break;
    case 1:
      if (war.leftArmy) leftArmyItem->SetItem(WarSide::Left, *war.leftArmy);
      if (war.rightCity) rightArmyItem->SetItem(WarSide::Right, *war.rightCity);
      break;
    case 2:
      if (war.leftArmy) leftArmyItem->SetItem(WarSide::Left, *war.leftArmy);
      if (war.rightArmy) rightArmyItem->SetItem(WarSide::Right, *war.rightArmy);
      break;
    case 3:
      if (war.leftBoss) leftArmyItem->SetItem(WarSide::Left, *war.leftBoss);
      if (war.rightArmy) rightArmyItem->SetItem(WarSide::Right, *war.rightArmy);
      break;
    default: return;
  }
  if (war.leftGeneral) leftGeneralItem->SetItem(*war.leftGeneral);
  if (war.rightGeneral) rightGeneralItem->SetItem(*war.rightGeneral);
  FillWarCards();
}

void ToWarSceneView::FillWarCards() {
  War& war = TheWar();
  // Each battle card shows its general's matchup against the other one, so neither can be filled
  // until both are known.
  if (!war.leftGeneral || !war.rightGeneral) return;
  const InfoBean::General& left = *war.leftGeneral;
  const InfoBean::General& right = *war.rightGeneral;
  // The defending city supplies the defence value: the left one in type 0, the right one in type
  // 1. Other valid types, or a missing city, fall through to the overload that shows 0.
  if (war.type == 0 && war.leftCity)
    leftWarItem->SetItem(left, *war.leftCity, false, right);
  else if (war.type >= 0 && war.type <= 3)
    leftWarItem->SetItem(left, false, right);
  if (war.type == 1 && war.rightCity)
    rightWarItem->SetItem(right, *war.rightCity, true, left);
  else if (war.type >= 0 && war.type <= 3)
    rightWarItem->SetItem(right, true, left);
}

// Cards, lists and the challenge count are refreshed on each call, while the listeners are
// attached just once under bound_. A repeated Init would otherwise make one click act twice.
void ToWarSceneView::Init() {
  FillCards();
  InitScrollView();
  if (!bound_) {
    bound_ = true;
    engine::Handle<ToWarSceneView> self(this);
    for (size_t i = 0; i < menuBtnList.size(); ++i)
      if (engine::ui::Button* button = menuBtnList[i].Get())
        button->onClick.AddListener([self, i] {
          if (ToWarSceneView* v = self.Get()) v->OnMenuBtn(static_cast<int>(i));
        });
    if (sureOverBtn)
      sureOverBtn->onClick.AddListener([self] {
        ToWarSceneView* v = self.Get();
        // Confirming is ignored while a dialogue is open, so a second retreat cannot start over
        // the lines of the first.
        if (!v || ui::Misc::IsDialogueOpen()) return;
        ui::Sound::Instance().SetMouseSound();
        // The question is answered: it goes before the retreat's lines are spoken.
        if (v->buttonObj) v->buttonObj->SetActive(false);
        if (v->sceneCtrl) v->sceneCtrl->Retreat();
      });
    if (cancelOverBtn)
      cancelOverBtn->onClick.AddListener([self] {
        ToWarSceneView* v = self.Get();
        if (v && v->buttonObj) v->buttonObj->SetActive(false);
      });
  }
  SetSoloText();
}

void ToWarSceneView::InitScrollView() {
  if (leftScrollItem) leftScrollItem->InitScrollView();
  if (rightScrollItem) rightScrollItem->InitScrollView();
}

void ToWarSceneView::SetSoloText() {
  const War& war = TheWar();
  const bool open = data::Setup::Instance().openSolo;
  Show(soloTmp, open ? "（" + std::to_string(war.soloNum) + "）" : std::string());
  // The button needs both the setting and a remaining challenge. With openSolo on and soloNum 0
  // the text still shows the zero in brackets but the button is dead. The size test guards a menu
  // too short to hold this entry.
  if (menuBtnList.size() > kSolo && menuBtnList[kSolo]) menuBtnList[kSolo]->SetInteractable(open && war.soloNum > 0);
}

void ToWarSceneView::OnMenuBtn(int idx) {
  // While a dialogue, the details or one of the three panels is open, the whole menu is inert, and
  // no sound is played.
  if (InPanel()) return;
  ui::Sound::Instance().SetMouseSound();
  switch (idx) {
    case kBattle:
      if (sceneCtrl) sceneCtrl->Battle();
      break;
    case kSolo:
      if (sceneCtrl) sceneCtrl->Challenge();
      break;
    case kFormation:
      if (formationPanel) formationPanel->OpenPanel();
      break;
    case kPosition:
      if (generalPosPanel) generalPosPanel->OpenPanel();
      break;
    case kPolicy:
      if (policyPanel) policyPanel->OpenPanel();
      break;
    case kRetreat:
      // This just shows the confirmation; the retreat itself starts from the listener on
      // sureOverBtn, and cancelOverBtn hides the question again.
      if (buttonObj) buttonObj->SetActive(true);
      break;
    default: break;
  }
}

void ToWarSceneView::OnSelectGeneral(int idx, int) {
  if (InPanel()) return;
  ui::Sound::Instance().SetMouseSound();
  War& war = TheWar();
  if (idx < 0 || static_cast<size_t>(idx) >= war.rightGeneralList.size()) return;
  // The choice is stored in the war first, because the cards and the rows redrawn below read it
  // from there; RefreshShown then moves the light to the new row. Whether the general can still
  // fight is not tested here but in OnPointerClick, through isBan.
  war.SetRight(idx);
  if (war.rightGeneral) rightGeneralItem->SetItem(*war.rightGeneral);
  FillWarCards();
  if (rightScrollItem && rightScrollItem->scrollViewV) rightScrollItem->scrollViewV->RefreshShown();
  // A valid choice lifts the lock that ReEntry puts on the menu after a lost bout.
  EnableMenu();
}

bool ToWarSceneView::InPanel() const {
  ui::Misc* misc = ui::Misc::Instance();
  if (misc && misc->dialoguePanel && misc->dialoguePanel->IsOpen()) return true;
  if (DetailOpen()) return true;
  return (formationPanel && formationPanel->IsMenuOpen()) || (generalPosPanel && generalPosPanel->IsMenuOpen()) ||
         (policyPanel && policyPanel->IsMenuOpen());
}

void ToWarSceneView::DisableMenu() {
  // The last button is left out, so it stays usable while the rest is locked: of six buttons, 0 to
  // 4 change. Writing i + 1 < size also copes with an empty list, where size - 1 would wrap round
  // to a huge unsigned number.
  for (size_t i = 0; i + 1 < menuBtnList.size(); ++i)
    if (menuBtnList[i]) menuBtnList[i]->SetInteractable(false);
}

void ToWarSceneView::EnableMenu() {
  for (size_t i = 0; i + 1 < menuBtnList.size(); ++i)
    if (menuBtnList[i]) menuBtnList[i]->SetInteractable(true);
  // The loop enables the challenge button along with the others, so SetSoloText has to follow and
  // switch it off again when duels are disabled or used up.
  SetSoloText();
}

void ToWarSceneView::RandLeft() {
  War& war = TheWar();
  // This runs for each draw, so it refreshes just the left general's two cards and leaves the
  // lists alone. An unknown type or a missing general leaves the cards as they were.
  if (war.type < 0 || war.type > 3 || !war.leftGeneral || !war.rightGeneral) return;
  leftGeneralItem->SetItem(*war.leftGeneral);
  if (war.type == 0 && war.leftCity)
    leftWarItem->SetItem(*war.leftGeneral, *war.leftCity, false, *war.rightGeneral);
  else
    leftWarItem->SetItem(*war.leftGeneral, false, *war.rightGeneral);
}

}  // namespace ToWarScene
