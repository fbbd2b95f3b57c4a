/*
 * Drives the screens of the internal-affairs phase: clicks, dialogue callbacks and the back key
 * become calls on the rules of IaRules.h, and their results are shown. The controller's Start
 * prepares the view, saves, settles the persons of the year and starts their conversations, where
 * each line's callback brings up the next. The menu opens a screen and hides itself and the
 * summary; the back key closes that screen, and ShowMain brings both back. Lists of general
 * indexes belong to the owning screen and are read by its list and card parts, so they must be
 * filled first.
 */
#include "scenes/IaScene.h"

#include <algorithm>
#include <string>
#include <utility>

#include "campaign/AIAction.h"
#include "campaign/Controller.h"
#include "campaign/Tournament.h"
#include "data/Info.h"
#include "engine/Log.h"
#include "scenes/IaRules.h"
#include "ui/assets/Sound.h"
#include "ui/common/KingPanel.h"
#include "ui/hub/Misc.h"
#include "ui/hub/SaveHost.h"
#include "ui/hub/SceneLoader.h"

namespace IaScene {
namespace {

using engine::Handle;
using engine::Object;
using engine::ui::Text;

data::Info& Db() { return data::Info::Instance(); }
void Click() { ui::Sound::Instance().SetMouseSound(); }

// Looks the dialogue up at each call, so the callbacks need not keep a pointer to it, and does
// nothing when there is none.
void CloseMain() {
  if (auto* d = ui::Misc::MainDialogue()) d->ClosePanel();
}
void CloseSecond() {
  if (auto* d = ui::Misc::SecondDialogue()) d->ClosePanel();
}
// Without a panel the line is dropped and `next` is never run, so a chain of dialogues ends at
// this point.
void KingSays(ui::Common::DialoguePanel* panel, const std::string& text, ui::DialogueDelegate next) {
  if (panel) panel->SetKingDialogue(Db().PlayerKing, text, std::move(next));
}
void GeneralSays(ui::Common::DialoguePanel* panel, int idx, const std::string& text, ui::DialogueDelegate next) {
  if (panel) panel->SetGeneralDialogue(idx, text, std::move(next));
}

void SetText(Handle<Text>& text, const std::string& value) {
  if (Text* t = text.Get()) t->SetText(value);
}

// The handle may be empty: a screen that lacks the panel simply skips it.
template <class Panel>
void OpenIf(Handle<Panel>& panel) {
  if (Panel* p = panel.Get()) p->OpenPanel();
}
template <class Panel>
void CloseIf(Handle<Panel>& panel) {
  if (Panel* p = panel.Get()) p->ClosePanel();
}
// A missing panel counts as closed, so the back key passes over it.
template <class Panel>
bool Shows(const Handle<Panel>& panel) {
  const Panel* p = panel.Get();
  return p && p->IsOpen();
}

}  // namespace

// ---- menu

void IaMenuPanel::Init() {
  ui::Misc* misc = ui::Misc::Instance();
  IaSceneView* view = sceneView.Get();
  // The entries stand in command order, because j indexes this table as well as menuBtnList. A
  // command whose screen is missing is greyed out. The first entry is not read: Autonomy depends
  // on autonomyAffair instead.
  const bool has[kCommands] = {true,
                               view && view->searchPanel.Get(),
                               true,
                               misc && misc->morvuPanel.Get(),
                               true,
                               misc && misc->kingPanel.Get(),
                               misc && misc->savePanel.Get(),
                               misc && misc->loadPanel.Get(),
                               true};
  // The listeners keep this Handle rather than `this`, and a click does nothing once the Handle
  // yields no menu.
  Handle<IaMenuPanel> self(this);
  for (int j = 0; j < static_cast<int>(menuBtnList.size()) && j < kCommands; ++j) {
    engine::ui::Button* button = menuBtnList[static_cast<size_t>(j)].Get();
    if (!button) continue;
    // Without a campaign in memory (the scene opened before any game began) only the end of the turn works.
    const bool on = j == Autonomy ? campaign::Controller::Instance().autonomyAffair == 0 : has[j];
    button->SetInteractable(on && (j == EndTurn || Db().KingCount() > 0));
    // Init may run again to refresh which buttons are enabled, but the listeners are added on the
    // first run only; otherwise one click would fire its command twice.
    if (!bound_)
      button->onClick.AddListener([self, j] {
        if (IaMenuPanel* p = self.Get()) p->OnMenu(j);
      });
  }
  if (!bound_) {
    if (engine::ui::Button* sure = sureOverBtn.Get())
      sure->onClick.AddListener([self] {
        if (IaMenuPanel* p = self.Get()) p->OnSureOver();
      });
    if (engine::ui::Button* cancel = cancelOverBtn.Get())
      cancel->onClick.AddListener([self] {
        if (IaMenuPanel* p = self.Get())
          if (Object* group = p->buttonObj.Get()) group->SetActive(false);
      });
  }
  bound_ = true;
}

void IaMenuPanel::OnMenu(int j) {
  if (IaSceneController::Blocked()) return;
  // The same condition as in Init, tested again at the click, since the commands other than
  // EndTurn work on the player's ruler.
  if (j != EndTurn && Db().KingCount() == 0) return;
  Click();
  // While the end-of-turn confirmation shows, the menu commands are ignored, so that no screen
  // opens behind it.
  if (Object* group = buttonObj.Get(); group && group->activeSelf()) return;
  IaSceneView* view = sceneView.Get();
  ui::Misc* misc = ui::Misc::Instance();
  if (!view || !misc) return;
  bool opened = false;
  switch (j) {
    case Autonomy:
      // The button and the flag are set before the affairs run. The flag is what lasts: should
      // Init run again in this turn, it finds autonomyAffair at 1 and leaves the button off until
      // RefreshGeneral.
      if (engine::ui::Button* b = menuBtnList[Autonomy].Get()) b->SetInteractable(false);
      campaign::Controller::Instance().autonomyAffair = 1;
      DoAutonomy();
      return;
    case Search:
      // The assignment inside the condition is intended: `opened` records whether there was a
      // panel to open, and the menu is closed further down only if there was.
      if ((opened = view->searchPanel.Get() != nullptr)) view->searchPanel->OpenPanel();
      break;
    case Affair:
      if ((opened = view->affairPanel.Get() != nullptr)) view->affairPanel->OpenPanel();
      break;
    case Items:
      if ((opened = misc->morvuPanel.Get() != nullptr)) misc->morvuPanel->OpenPanel();
      break;
    case Generals:
      if ((opened = view->generalPanel.Get() != nullptr)) view->generalPanel->OpenPanel();
      break;
    case Kings:
      if ((opened = misc->kingPanel.Get() != nullptr)) misc->kingPanel->OpenPanel();
      break;
    case Save:
      if ((opened = misc->savePanel.Get() != nullptr)) misc->savePanel->OpenPanel();
      break;
    case Load:
      if ((opened = misc->loadPanel.Get() != nullptr)) misc->loadPanel->OpenPanel();
      break;
    case EndTurn:
      // Only the confirmation appears here; the turn ends in OnSureOver.
      if (Object* group = buttonObj.Get()) group->SetActive(true);
      return;
    default: return;
  }
  // With no screen opened the menu has to stay, or the player would be left with nothing to click.
  if (!opened) return;
  ClosePanel();
  CloseIf(view->iaInfoPanel);
}

// The other rulers act before the map loads. Setting matchState to 0 lets a tournament that was
// due but not entered lapse with the turn.
void IaMenuPanel::OnSureOver() {
  if (IaSceneController::Blocked()) return;
  Click();
  campaign::AIAction::DoAiAffair();
  campaign::Tournament::Instance().matchState = 0;
  ui::SceneLoader::LoadScene(ui::SceneType::Map);
}

void IaMenuPanel::DoAutonomy() {
  // The qualifier is needed: inside the class, DoAutonomy alone would find this method and not the
  // rule function. The records are already changed when it returns, so the dialogues that follow
  // only tell of it.
  std::vector<AutonomyReport> reports = IaScene::DoAutonomy(Db());
  if (reports.empty()) {
    KingSays(ui::Misc::MainDialogue(), Db().Message().AutonomyNone, [] { CloseMain(); });
    return;
  }
  std::vector<std::vector<std::string>> lines;
  for (AutonomyReport& r : reports) lines.push_back(std::move(r.lines));
  SetMsgDialogue(std::move(lines));
}

// Shows the first line and hands the remainder to its callback, which calls this method again.
// Reports {{a, b}, {c}} show a, then go on as {{b}, {c}} and show b, then as {{}, {c}}, where the
// empty report is dropped and c shows. The final {{}} becomes empty and closes the dialogue.
void IaMenuPanel::SetMsgDialogue(std::vector<std::vector<std::string>> reports) {
  while (!reports.empty() && reports.front().empty()) reports.erase(reports.begin());
  if (reports.empty()) {
    CloseMain();
    return;
  }
  std::string line = reports.front().front();
  reports.front().erase(reports.front().begin());
  Handle<IaMenuPanel> self(this);
  // The lambda is mutable so that it can move `rest` onwards. The captured list is spent after
  // that, so the callback serves for one run.
  KingSays(ui::Misc::MainDialogue(), line, [self, rest = std::move(reports)]() mutable {
    if (IaMenuPanel* p = self.Get()) {
      p->SetMsgDialogue(std::move(rest));
    } else {
      // With the menu gone nobody can show the remaining lines, and the dialogue would otherwise
      // stay open on this one.
      CloseMain();
    }
  });
}

// The rule resets the records; the button has to be switched on here as well, because its state is
// otherwise worked out only in Init.
void IaMenuPanel::RefreshGeneral() {
  IaScene::RefreshGeneral(Db());
  if (!menuBtnList.empty())
    if (engine::ui::Button* b = menuBtnList[Autonomy].Get()) b->SetInteractable(true);
}

// ---- summary

void IaInfoPanel::Fill() {
  data::Info& info = Db();
  // Without a campaign there is no ruler to read, so the summary keeps the texts it has.
  if (info.KingCount() == 0) return;
  const InfoBean::King& king = info.PlayerInfo();
  if (auto* face = faceLoader.Get()) face->SetKing(info.PlayerKing);
  SetText(yearTmp, std::to_string(info.system.Year) + "年");
  SetText(kingTmp, king.Name);
  SetText(cityTmp, std::to_string(king.CityNum()));
  SetText(guanTmp, std::to_string(king.GuanNum()));
  SetText(generalTmp, std::to_string(king.GeneralNum()) + "人");
  SetText(soldierTmp, std::to_string(king.SoldierNum()) + "人");
  SetText(moneyTmp, std::to_string(king.MoneyNum()));
  SetText(populationTmp, std::to_string(king.PopulationNum()) + "人");
  // The failure notice shows what the last automatic save left in autosaveFailed, so Start sets
  // that flag before it calls Fill.
  if (Text* t = saveTmp.Get()) t->GetObject().SetActive(IaSceneController::autosaveFailed);
}

// ---- city affairs

template <class Owner>
void PlaceGeneralListPanel<Owner>::SetGeneralList() {
  // The list is stored in the owning screen and not here, because the card panel beside it reads
  // the same list.
  if (Owner* screen = owner.Get()) screen->generalList = AffairGeneralList(Db());
}

template <class Owner>
void PlaceGeneralListPanel<Owner>::OpenPanel() {
  // Filled before the base opens the panel, so the row count is taken from the present holdings
  // and not from an earlier visit.
  SetGeneralList();
  PanelBase::OpenPanel();
}

template <class Owner>
void PlaceGeneralListPanel<Owner>::InitPanel() {
  Owner* screen = owner.Get();
  if (engine::ui::ListView* list = scrollViewV.Get())
    list->Init(this, screen ? static_cast<int>(screen->generalList.size()) : 0);
}

template <class Owner>
void PlaceGeneralListPanel<Owner>::RefreshPanel() {
  // Goes back to the first row; RefreshScrollView alone redraws the rows without asking for a
  // scroll.
  RefreshScrollView();
  if (engine::ui::ListView* list = scrollViewV.Get()) list->ScrollTo(0);
}

template <class Owner>
void PlaceGeneralListPanel<Owner>::RefreshScrollView() {
  Owner* screen = owner.Get();
  if (engine::ui::ListView* list = scrollViewV.Get()) {
    list->SetCount(screen ? static_cast<int>(screen->generalList.size()) : 0);
    list->RefreshShown();
  }
}

template <class Owner>
void PlaceGeneralListPanel<Owner>::ProvideData(Object& row, int index) {
  // One lambda wires the row's callbacks, the other fills it. A row carries both its row number
  // and its general: with generalList {7, 3}, row 1 gets SetItem2(1, 3), and a click on it reports
  // OnSelectGeneral(1, 3). The row number lets the screen redraw just that row afterwards.
  Owner* screen = owner.Get();
  if (!screen) return;
  Handle<Owner> panel(screen);
  ProvideRow(
      row, index, static_cast<int>(screen->generalList.size()),
      [panel](ui::ScrollItemBase& item) {
        item.Init21(
            [panel](int lId, int idx) {
              if (Owner* p = panel.Get()) p->OnSelectGeneral(lId, idx);
            },
            [panel](int idx) {
              if (Owner* p = panel.Get()) p->SetGeneralInfo(idx);
            });
      },
      [screen, index](ui::ScrollItemBase& item) {
        item.SetItem2(index, screen->generalList[static_cast<size_t>(index)]);
      });
}

template <class Owner>
void PlaceCardPanel<Owner>::OpenPanel() {
  PanelBase::OpenPanel();
  Owner* screen = owner.Get();
  // Starts on the first general of the owner's list, so the list panel has to be opened before
  // this one. An empty list gives a blank card.
  if (screen && !screen->generalList.empty()) {
    SetGeneral(screen->generalList.front());
  } else {
    Blank();
  }
}

template <class Owner>
void PlaceCardPanel<Owner>::Blank() {
  if (auto* face = faceLoader.Get()) face->Clear();
  for (Handle<Text>* t : {&cityTmp, &generalTmp, &populationTmp, &defenseTmp, &reservistTmp, &moneyTmp})
    SetText(*t, "---");
}

template <class Owner>
void PlaceCardPanel<Owner>::SetGeneral(int idx) {
  data::Info& info = Db();
  // A bad index or a general without a city leaves the card as it was; only a city outside the
  // ruler's holdings blanks it.
  if (idx < 0 || idx >= info.GeneralCount()) return;
  const InfoBean::General& general = info.GetGeneralInfo(idx);
  if (general.City.empty()) return;
  const InfoBean::City* city = HeldCityOf(info, general);
  if (!city) {
    Blank();  // a place his ruler does not hold: nothing to show
    return;
  }
  if (auto* face = faceLoader.Get()) face->SetGeneral(idx);
  SetText(cityTmp, city->Name);
  SetText(generalTmp, std::to_string(city->Generals.Count()));
  SetText(populationTmp, std::to_string(city->Population));
  SetText(defenseTmp, std::to_string(city->Defense));
  // The stock over the maximum shown for the place: a city with a Population of 50000 and 80
  // reservists shows 80/130, from 50000 / 2500 + 110.
  SetText(reservistTmp, std::to_string(city->Reservist) + "/" + std::to_string(ShownReservistMax(*city)));
  SetText(moneyTmp, std::to_string(city->Money));
}

// The template bodies stand in this source file, so other files can link only to the versions
// instantiated here. A further owner type needs its own lines.
template class PlaceGeneralListPanel<AffairPanel>;
template class PlaceGeneralListPanel<SearchPanel>;
template class PlaceCardPanel<AffairPanel>;
template class PlaceCardPanel<SearchPanel>;

void AffairPanel::OpenPanel() {
  if (Object* blank = blankObj.Get()) blank->SetActive(true);
  PanelBase::OpenPanel();
  // The list panel comes first: opening it fills generalList, from which the info panel takes its
  // first general.
  OpenIf(affairListPanel);
  OpenIf(affairInfoPanel);
  OpenIf(smallMapPanel);
  if (auto* map = smallMapPanel.Get()) map->SetKing(Db().PlayerKing);
}

// This close never refuses, hence the constant true. OnReturn tests the result only for the
// screens that may decline.
bool AffairPanel::ClosePanel() {
  if (Object* blank = blankObj.Get()) blank->SetActive(false);
  CloseIf(affairListPanel);
  CloseIf(affairInfoPanel);
  CloseIf(smallMapPanel);
  PanelBase::ClosePanel();
  return true;
}

void AffairPanel::SetGeneralInfo(int idx) {
  if (auto* info = affairInfoPanel.Get()) info->SetGeneral(idx);
  if (auto* map = smallMapPanel.Get()) map->SetKing(Db().PlayerKing);
}

void AffairPanel::OnSelectGeneral(int lId, int idx) {
  if (IaSceneController::Blocked()) return;
  Click();
  data::Info& info = Db();
  if (idx < 0 || idx >= info.GeneralCount()) return;
  InfoBean::General& general = info.GetGeneralInfo(idx);
  // A general acts once until he is refreshed. The row's button is disabled for a busy one too,
  // but this test keeps the rule for any caller.
  if (general.City.empty() || general.Busy == 1) return;
  SetGeneralInfo(idx);
  std::string line = IaScene::DoCityAffair(info, general);
  // Redraws the one row, where SetItem2 now finds the general busy, greys his name and disables
  // the button. The list keeps its scroll position.
  if (auto* list = affairListPanel.Get())
    if (engine::ui::ListView* view = list->scrollViewV.Get()) view->RefreshRow(lId);
  if (!line.empty()) GeneralSays(ui::Misc::MainDialogue(), idx, line, [] { CloseMain(); });
}

// ---- general list

void GeneralListPanel::SetGeneralList() {
  if (GeneralPanel* owner = generalPanel.Get()) owner->generalList = RulerGeneralList(Db());
}

void GeneralListPanel::OpenPanel() {
  SetGeneralList();
  PanelBase::OpenPanel();
}

void GeneralListPanel::InitPanel() {
  GeneralPanel* owner = generalPanel.Get();
  if (engine::ui::ListView* list = scrollViewV.Get())
    list->Init(this, owner ? static_cast<int>(owner->generalList.size()) : 0);
}

void GeneralListPanel::RefreshPanel() {
  RefreshScrollView();
  if (engine::ui::ListView* list = scrollViewV.Get()) list->ScrollTo(0);
}

void GeneralListPanel::RefreshScrollView() {
  GeneralPanel* owner = generalPanel.Get();
  if (engine::ui::ListView* list = scrollViewV.Get()) {
    list->SetCount(owner ? static_cast<int>(owner->generalList.size()) : 0);
    list->RefreshShown();
  }
}

void GeneralListPanel::ProvideData(Object& row, int index) {
  GeneralPanel* owner = generalPanel.Get();
  if (!owner) return;
  Handle<GeneralPanel> panel(owner);
  ProvideRow(
      row, index, static_cast<int>(owner->generalList.size()),
      [panel](ui::ScrollItemBase& item) {
        item.Init1([panel](int idx) {
          if (GeneralPanel* p = panel.Get()) p->OnSelectGeneral(idx);
        });
      },
      [owner, index](ui::ScrollItemBase& item) { item.SetItem1(owner->generalList[static_cast<size_t>(index)]); });
}

void GeneralPanel::OpenPanel() {
  if (Object* blank = blankObj.Get()) blank->SetActive(true);
  PanelBase::OpenPanel();
  OpenIf(generalListPanel);
}

bool GeneralPanel::ClosePanel() {
  if (Object* blank = blankObj.Get()) blank->SetActive(false);
  CloseIf(generalListPanel);
  PanelBase::ClosePanel();
  return true;
}

void GeneralPanel::OnSelectGeneral(int idx) {
  if (IaSceneController::Blocked()) return;
  Click();
  selectGeneralIdx = idx;
  ClosePanel();
  // The position in the list is what OnLast and OnNext step through; generalList outlives the
  // closing of the list panel. A general who is not in it gives -1, with which neither button does
  // anything.
  auto at = std::find(generalList.begin(), generalList.end(), idx);
  selectIdx = at == generalList.end() ? -1 : static_cast<int>(at - generalList.begin());
  ui::Misc* misc = ui::Misc::Instance();
  ui::GeneralScreen* screen = misc ? misc->generalPanel.Get() : nullptr;
  if (!screen) return;
  screen->OpenPanel(idx);
  Handle<GeneralPanel> self(this);
  screen->SetButton(
      [self] {
        if (GeneralPanel* p = self.Get()) p->OnLast();
      },
      [self] {
        if (GeneralPanel* p = self.Get()) p->OnNext();
      });
}

void GeneralPanel::OnLast() {
  // Stops at the first general instead of wrapping round.
  if (selectIdx <= 0 || selectIdx >= static_cast<int>(generalList.size())) return;
  --selectIdx;
  selectGeneralIdx = generalList[static_cast<size_t>(selectIdx)];
  if (ui::Misc* misc = ui::Misc::Instance())
    if (ui::GeneralScreen* screen = misc->generalPanel.Get()) screen->RefreshPanel(selectGeneralIdx);
}

void GeneralPanel::OnNext() {
  // Stops at the last: with three generals, selectIdx 2 is not below 3 - 1 and stays. The size is
  // cast before the subtraction, so an empty list gives -1 and not a huge unsigned number.
  if (selectIdx < 0 || selectIdx >= static_cast<int>(generalList.size()) - 1) return;
  ++selectIdx;
  selectGeneralIdx = generalList[static_cast<size_t>(selectIdx)];
  if (ui::Misc* misc = ui::Misc::Instance())
    if (ui::GeneralScreen* screen = misc->generalPanel.Get()) screen->RefreshPanel(selectGeneralIdx);
}

// ---- exit dialog

void ExitPanel::OpenPanel() {
  PanelBase::OpenPanel();
  if (Object* p = panel.Get()) p->SetActive(true);
  if (Object* b = blankObj.Get()) b->SetActive(true);
}

bool ExitPanel::ClosePanel() {
  PanelBase::ClosePanel();
  if (Object* b = blankObj.Get()) b->SetActive(false);
  if (Object* p = panel.Get()) p->SetActive(false);
  return true;
}

// Shown means that the panel is open and its object is active as well; the back key decides by
// this whether to open or close the dialog.
bool ExitPanel::IsShown() const {
  const Object* p = panel.Get();
  return IsOpen() && p && p->activeSelf();
}

// ---- view

void IaSceneView::Init() {
  if (IaMenuPanel* menu = iaMenuPanel.Get()) menu->Init();
  data::Info& info = Db();
  // Without a campaign the player counts as holding nothing, which still yields a background.
  const int holdings = info.KingCount() > 0 ? info.PlayerInfo().Cities.Count() : 0;
  bgIndex = BackgroundIndex(holdings);
  // When there are fewer sprites than backgrounds, the picture already set stays.
  if (engine::ui::Image* bg = bgImg.Get(); bg && bgIndex < static_cast<int>(bgSprites.size()))
    bg->SetSprite(bgSprites[static_cast<size_t>(bgIndex)]);
  CheckPrisonBtn();
}

// The button needs both a prison screen to open and a prisoner to show. The answer changes during
// the phase, so ShowMain asks again on each return to the menu.
void IaSceneView::CheckPrisonBtn() {
  IaInfoPanel* info = iaInfoPanel.Get();
  engine::ui::Button* button = info ? info->prisonBtn.Get() : nullptr;
  if (!button) return;
  button->GetObject().SetActive(prisonPanel.Get() != nullptr && HasPrisoner(Db()));
}

void IaSceneView::OnPrisonBtn() {
  if (IaSceneController::Blocked()) return;
  Click();
  // The end-of-turn confirmation holds back this button just as it does the menu commands.
  if (IaMenuPanel* menu = iaMenuPanel.Get())
    if (Object* group = menu->buttonObj.Get(); group && group->activeSelf()) return;
  ui::PanelBase* prison = prisonPanel.Get();
  if (!prison) return;
  if (IaInfoPanel* info = iaInfoPanel.Get())
    if (engine::ui::Button* b = info->prisonBtn.Get()) b->GetObject().SetActive(false);
  prison->OpenPanel();
  CloseIf(iaMenuPanel);
  CloseIf(iaInfoPanel);
}

// ---- controller

bool IaSceneController::Blocked() { return ui::Misc::BlocksSceneInput(); }

void IaSceneController::Start() {
  IaSceneView* view = sceneView.Get();
  if (view) view->Init();
  // The automatic save comes before anything of this year changes the world.
  ui::SaveOutcome saved = ui::SaveHost::Current().Save(0, 0);
  // A failed save does not stop the phase. It is logged, and the flag makes the summary show its
  // notice.
  if (saved) {
    autosaveFailed = false;
  } else {
    autosaveFailed = true;
    engine::Log::Error("the automatic save failed: " + saved.message);
  }
  if (view)
    if (IaInfoPanel* info = view->iaInfoPanel.Get()) info->Fill();
  Handle<IaSceneController> self(this);
  BindReturnHandler([self] {
    if (IaSceneController* c = self.Get()) c->OnReturn();
  });
  ui::SceneLoader::currentScene = ui::SceneType::IA;
  if (Db().KingCount() > 0) ui::Sound::Instance().SetMusic(Db().PlayerInfo().Select);
  CheckPerson();
  if (ui::Misc* misc = ui::Misc::Instance()) misc->RecycleMagic();
  const bool due = campaign::Tournament::Instance().matchState == 1;
  if (engine::ui::Button* solo = soloBtn.Get()) {
    solo->GetObject().SetActive(due);
    // Cleared first, so that another Start does not leave two listeners that each call ToSolo.
    solo->onClick.RemoveAllListeners();
    if (due)
      solo->onClick.AddListener([self] {
        if (IaSceneController* c = self.Get()) c->ToSolo();
      });
  }
  ui::Common::DialoguePanel* main = ui::Misc::MainDialogue();
  // The notice gives way to a main dialogue that is already open, such as a father's words from
  // SetGeneralChildAsk: replacing those would lose their callback and break off the conversation.
  // The button shows the tournament in either case.
  if (due && main && !main->IsOpen()) KingSays(main, kSoloNotice, [] { CloseMain(); });
}

// Both lists are emptied before the test for a campaign, so no child of an earlier visit is asked
// again.
void IaSceneController::CheckPerson() {
  kingChildList.clear();
  generalChildList.clear();
  if (Db().KingCount() == 0) return;
  ChildLists lists = IaScene::CheckPerson(Db());
  kingChildList = std::move(lists.kingChildren);
  generalChildList = std::move(lists.generalChildren);
  // Only one conversation starts here, since they share the two dialogue panels. The others follow
  // from its last callback.
  if (!kingChildList.empty()) {
    SetKingChildAsk();
  } else if (!generalChildList.empty()) {
    SetGeneralChildAsk();
  }
}

// Runs after each talk with a child of the ruler. With kingChildList {12} and generalChildList
// {30, 31}, the end of 12's talk comes here and starts 30; the talk with 30 then starts 31 itself,
// and after 31 the dialogue closes.
void IaSceneController::NextChild() {
  if (!kingChildList.empty()) {
    SetKingChildAsk();
  } else if (!generalChildList.empty()) {
    SetGeneralChildAsk();
  } else {
    CloseMain();
  }
}

void IaSceneController::SetKingChildAsk() {
  if (kingChildList.empty()) return;
  const int child = kingChildList.front();
  // Taken off the list before he speaks, so each child is asked once and the chain comes to an
  // end.
  kingChildList.erase(kingChildList.begin());
  data::Info& info = Db();
  // The join is made before the first line is spoken. The conversation decides nothing, and
  // breaking it off does not lose the general.
  AddChildToKing(info, info.GetGeneralInfo(child));
  const InfoBean::Message& m = info.Message();
  Handle<IaSceneController> self(this);
  // Child and ruler speak in turn, the child in the second dialogue and the ruler in the main one.
  // Each line is drawn only when it is shown, and each draw advances the campaign's random source,
  // so adding or dropping a line shifts the draws after it.
  GeneralSays(ui::Misc::SecondDialogue(), child, DrawLine(m.SonAsk), [self, child] {
    CloseSecond();
    KingSays(ui::Misc::MainDialogue(), DrawLine(Db().Message().FatherAnswer), [self, child] {
      GeneralSays(ui::Misc::SecondDialogue(), child, DrawLine(Db().Message().SonThanks), [self] {
        CloseSecond();
        KingSays(ui::Misc::MainDialogue(), DrawLine(Db().Message().FatherThanks), [self] {
          if (IaSceneController* c = self.Get()) {
            c->NextChild();
          } else {
            CloseMain();
          }
        });
      });
    });
  });
}

void IaSceneController::SetGeneralChildAsk() {
  if (generalChildList.empty()) return;
  const int child = generalChildList.front();
  generalChildList.erase(generalChildList.begin());
  data::Info& info = Db();
  InfoBean::General& general = info.GetGeneralInfo(child);
  AddChildToKing(info, general);
  // Blood holds the father's name, which is looked up for his index; -1 stands for no match.
  const int* father = info.generalIdx.Find(general.Blood);
  fatherId = father ? *father : -1;
  // The callbacks run long after this method returns, so they carry copies of the index and the
  // names. fatherId itself is overwritten when the next child is asked.
  const int fid = fatherId;
  const std::string childName = general.Name;
  const std::string fatherName = general.Blood;
  Handle<IaSceneController> self(this);
  // Ends the last line and goes straight to the next general's child. NextChild is not needed:
  // this method is reached only when kingChildList is empty.
  auto end = [self] {
    CloseSecond();
    IaSceneController* c = self.Get();
    if (c && !c->generalChildList.empty()) {
      c->SetGeneralChildAsk();
    } else {
      CloseMain();
    }
  };
  // Six lines follow one another: father, child, ruler, child, ruler, father. They alternate
  // between the main and the second dialogue, and `end` is handed down to the last one.
  GeneralSays(ui::Misc::MainDialogue(), fid, Replace(DrawLine(info.Message().OtherSonAsk), "%S3%", childName),
              [child, fid, fatherName, end] {
                CloseMain();
                GeneralSays(ui::Misc::SecondDialogue(), child, DrawLine(Db().Message().JoinAsk), [child, fid, fatherName, end] {
                  CloseSecond();
                  KingSays(ui::Misc::MainDialogue(), DrawLine(Db().Message().JoinAnswer), [child, fid, fatherName, end] {
                    GeneralSays(ui::Misc::SecondDialogue(), child, DrawLine(Db().Message().JoinThanks), [fid, fatherName, end] {
                      CloseSecond();
                      // This line is not drawn: it is entry 0 of SearchThanks, with the father's
                      // name put in place of its marker.
                      const std::string thanks =
                          Replace(InfoBean::Message::At(Db().Message().SearchThanks, 0), "%S1%", fatherName);
                      KingSays(ui::Misc::MainDialogue(), thanks, [fid, end] {
                        GeneralSays(ui::Misc::SecondDialogue(), fid, DrawLine(Db().Message().ShouldDo), end);
                      });
                    });
                  });
                });
              });
}

void IaSceneController::ToSolo() {
  if (Blocked()) return;
  campaign::Tournament::Instance().matchState = 1;
  ui::Common::DialoguePanel* main = ui::Misc::MainDialogue();
  if (!main) return;
  // Two ways lead out of this dialogue: going on enters the tournament with matchState at 1, while
  // the jump button set up below gives it up.
  KingSays(main, kSoloEnter, [] {
    // The jump button belongs to the shared main dialogue, so both ways out hide it; otherwise it
    // would also appear under later, unrelated lines.
    if (auto* d = ui::Misc::MainDialogue())
      if (engine::ui::Button* jump = d->jumpBtn.Get()) jump->GetObject().SetActive(false);
    CloseMain();
    ui::SceneLoader::LoadScene(ui::SceneType::Solo);
  });
  if (engine::ui::Button* jump = main->jumpBtn.Get()) {
    jump->GetObject().SetActive(true);
    // The button is shared and keeps its listeners, so those of an earlier call are removed before
    // this one is added.
    jump->onClick.RemoveAllListeners();
    Handle<IaSceneController> self(this);
    jump->onClick.AddListener([self] {
      if (auto* d = ui::Misc::MainDialogue())
        if (engine::ui::Button* j = d->jumpBtn.Get()) j->GetObject().SetActive(false);
      CloseMain();
      // Giving up clears the state, so the next Start does not find the tournament due, and the
      // solo button goes as well.
      campaign::Tournament::Instance().matchState = 0;
      if (IaSceneController* c = self.Get())
        if (engine::ui::Button* solo = c->soloBtn.Get()) solo->GetObject().SetActive(false);
    });
  }
}

void IaSceneController::ShowMain() {
  IaSceneView* view = sceneView.Get();
  if (!view) return;
  OpenIf(view->iaMenuPanel);
  OpenIf(view->iaInfoPanel);
  // Needed after a visit to the prison, because OnPrisonBtn hides the button and the prisoners may
  // have changed since.
  view->CheckPrisonBtn();
}

// Takes down everything that is open, lets ChooseBackAction pick one answer and carries it out.
// One press closes one thing: with the search screen open and the exit dialog showing, the search
// closes first.
void IaSceneController::OnReturn() {
  IaSceneView* view = sceneView.Get();
  ui::Misc* misc = ui::Misc::Instance();
  if (!view || !misc) return;
  ui::GeneralScreen* detail = misc->generalPanel.Get();
  ui::Common::KingPanel* kings = misc->kingPanel.Get();
  OpenState open;
  open.inputLocked = campaign::Controller::Instance().ButtonBan;
  open.dialogueOpen = ui::Misc::IsDialogueOpen();
  open.detailOpen = detail && detail->IsInfoOpen();
  open.searchOpen = Shows(view->searchPanel);
  open.affairOpen = Shows(view->affairPanel);
  open.itemsOpen = Shows(misc->morvuPanel);
  open.generalListOpen = Shows(view->generalPanel);
  open.prisonOpen = Shows(view->prisonPanel);
  open.kingsOpen = kings && Shows(kings->kingListPanel);
  open.saveOpen = Shows(misc->savePanel);
  open.loadOpen = Shows(misc->loadPanel);
  IaMenuPanel* menu = view->iaMenuPanel.Get();
  open.endTurnShown = menu && menu->buttonObj.Get() && menu->buttonObj->activeSelf();
  ExitPanel* exit = view->exitPanel.Get();
  open.exitShown = exit && exit->IsShown();
  switch (ChooseBackAction(open)) {
    case BackAction::Ignore:
    case BackAction::AnswerDialogue: return;
    case BackAction::CloseDetail:
      // detailOpen is set only when `detail` exists, so the pointer needs no test here; the same
      // holds for kings, the save and load panels and the menu in their own cases. When the screen
      // declines to close, the press ends here.
      if (!detail->ClosePanel()) return;
      // The items screen is still open beneath the detail and simply comes to view. Otherwise the
      // detail came from the general list, which closed itself in OnSelectGeneral and is opened
      // again.
      if (open.itemsOpen) return;
      OpenIf(view->generalPanel);
      return;
    case BackAction::CloseSearch: CloseIf(view->searchPanel); break;
    case BackAction::CloseAffair: CloseIf(view->affairPanel); break;
    case BackAction::CloseItems: CloseIf(misc->morvuPanel); break;
    case BackAction::CloseGeneralList: CloseIf(view->generalPanel); break;
    case BackAction::ClosePrison: CloseIf(view->prisonPanel); break;
    case BackAction::CloseKings: kings->ClosePanel(); break;
    case BackAction::CloseSave:
      // The save screen may decline to close; the menu must then stay hidden behind it.
      if (!misc->savePanel->ClosePanel()) return;
      break;
    case BackAction::CloseLoad:
      if (!misc->loadPanel->ClosePanel()) return;
      break;
    // The menu was never closed for this confirmation, so there is nothing for ShowMain to bring
    // back.
    case BackAction::HideEndTurn: menu->buttonObj->SetActive(false); return;
    case BackAction::ToggleExit:
      if (!exit) return;
      if (open.exitShown) {
        exit->ClosePanel();
      } else {
        exit->OpenPanel();
      }
      return;
  }
  ShowMain();
}

}  // namespace IaScene

namespace ScrollItem {

// The listener reads lIdx and gIdx at the moment of the click, so a row that SetItem2 has filled
// anew reports its present general. Each call adds one more listener, so a row should be bound
// once and may be filled many times.
void BusyGeneralItem::BindClick(const Delegate2& handle) {
  engine::ui::Button* button = RowButton();
  if (!button || !handle) return;
  engine::Handle<BusyGeneralItem> self(this);
  button->onClick.AddListener([self, handle] {
    if (BusyGeneralItem* row = self.Get()) handle(row->lIdx, row->gIdx);
  });
}

void BusyGeneralItem::SetItem2(int id, int idx) {
  // The pair is stored even when idx is out of range. The row then keeps its old look, and the
  // receiver has to check the index, as AffairPanel::OnSelectGeneral does.
  lIdx = id;
  gIdx = idx;
  data::Info& info = data::Info::Instance();
  if (idx < 0 || idx >= info.GeneralCount()) return;
  const data::InfoBean::General& g = info.GetGeneralInfo(idx);
  ShowName(g.Name);
  // Only 0 counts as free; any other value disables the button and greys the name.
  const bool free = g.Busy == 0;
  if (engine::ui::Button* button = RowButton()) button->SetInteractable(free);
  if (auto* text = nameTmp.Get<engine::ui::Text>(GetObject()))
    text->SetColor(free ? engine::Color::White() : engine::Color{0.55f, 0.55f, 0.55f, 1});
}

// The click is bound to the delegate that takes row and general, while the one that takes just the
// general is kept in SetInfo.
void AffairScrollItem::Init21(const Delegate2& handle, const Delegate1& handle1) {
  SetInfo = handle1;
  BindClick(handle);
}

}  // namespace ScrollItem
