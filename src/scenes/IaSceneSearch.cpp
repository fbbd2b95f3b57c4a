// The search and the prisoners of the internal-affairs scene.
#include <string>
#include <utility>

#include "campaign/Controller.h"
#include "data/Info.h"
#include "scenes/CaptiveRules.h"
#include "scenes/IaRules.h"
#include "scenes/IaScene.h"
#include "ui/assets/Sound.h"
#include "ui/hub/Misc.h"

namespace IaScene {
namespace {

using engine::Handle;
using engine::Object;
using engine::ui::Text;
using Message = InfoBean::Message;

data::Info& Db() { return data::Info::Instance(); }
ui::Sound& Cue() { return ui::Sound::Instance(); }

// Has the shape of a dialogue continuation, so it is passed as the last step of a chain; CloseBoth
// serves chains that end with both dialogues up.
void CloseMain() {
  if (auto* d = ui::Misc::MainDialogue()) d->ClosePanel();
}
void CloseSecond() {
  if (auto* d = ui::Misc::SecondDialogue()) d->ClosePanel();
}
void CloseBoth() {
  CloseSecond();
  CloseMain();
}
// Without a dialogue panel both the line and `next` are dropped, so a chain stops at that point
// and its later steps do not run. GeneralSays behaves the same way.
void KingSays(ui::Common::DialoguePanel* panel, const std::string& text, ui::DialogueDelegate next) {
  if (panel) panel->SetKingDialogue(Db().PlayerKing, text, std::move(next));
}
void GeneralSays(ui::Common::DialoguePanel* panel, int idx, const std::string& text, ui::DialogueDelegate next) {
  if (panel) panel->SetGeneralDialogue(idx, text, std::move(next));
}
template <class Panel>
void OpenIf(Handle<Panel>& panel) {
  if (Panel* p = panel.Get()) p->OpenPanel();
}
template <class Panel>
void CloseIf(Handle<Panel>& panel) {
  if (Panel* p = panel.Get()) p->ClosePanel();
}
bool ValidGeneral(int idx) { return idx >= 0 && idx < Db().GeneralCount(); }
// The range test must come first: PlayerInfo() is read only once PlayerKing is known to be a valid
// index.
bool RulerHoldsAPlace() {
  data::Info& info = Db();
  return info.PlayerKing >= 0 && info.PlayerKing < info.KingCount() && !info.PlayerInfo().Cities.Empty();
}

}  // namespace

// ---- search

void SearchPanel::OpenPanel() {
  if (Object* blank = blankObj.Get()) blank->SetActive(true);
  PanelBase::OpenPanel();
  OpenIf(searchListPanel);
  OpenIf(searchInfoPanel);
  OpenIf(smallMapPanel);
}

bool SearchPanel::ClosePanel() {
  if (Object* blank = blankObj.Get()) blank->SetActive(false);
  CloseIf(searchListPanel);
  CloseIf(searchInfoPanel);
  CloseIf(smallMapPanel);
  PanelBase::ClosePanel();
  return true;
}

// The card follows the hovered general, while the map is set to the player's ruler whatever `idx`
// is.
void SearchPanel::SetGeneralInfo(int idx) {
  if (auto* info = searchInfoPanel.Get()) info->SetGeneral(idx);
  if (auto* map = smallMapPanel.Get()) map->SetKing(Db().PlayerKing);
}

void SearchPanel::SearchNone(int general) {
  GeneralSays(ui::Misc::MainDialogue(), general, Db().Message().SearchNone, CloseMain);
}

// A general can search only if he is in a city and has not acted. The city is stored by name, so
// it is looked up in cityIdx, and a missing or out-of-range entry ends the click before anything
// changes.
void SearchPanel::OnSelectGeneral(int lId, int idx) {
  if (IaSceneController::Blocked()) return;
  Cue().SetMouseSound();
  data::Info& info = Db();
  if (!ValidGeneral(idx)) return;
  InfoBean::General& general = info.GetGeneralInfo(idx);
  if (general.City.empty() || general.Busy != 0) return;
  const int* cityAt = info.cityIdx.Find(general.City);
  if (!cityAt || *cityAt < 0 || *cityAt >= info.CityCount()) return;
  const int c = *cityAt;
  InfoBean::City& city = info.GetCityInfo(c);
  // The find is settled here, before any dialogue opens, and the switch only picks how it is told.
  // A person found is the exception: whether he joins is decided later, inside PersonChain.
  const SearchResult found = DoHandSearch(info, general, city);
  switch (found.find) {
    case SearchFind::Nothing: SearchNone(idx); break;
    case SearchFind::Item:
      GeneralSays(ui::Misc::MainDialogue(), idx, "找到物品" + info.GetMorvuInfo(found.item).Name + "。", CloseMain);
      break;
    case SearchFind::Person: PersonChain(idx, c, found.person); break;
    case SearchFind::Money:
    case SearchFind::Volunteers: GeneralSays(ui::Misc::MainDialogue(), idx, SearchLine(found, city), CloseMain); break;
  }
  // The row and the card are redrawn after the search, so they show the general's and the city's
  // records as it left them, even while the dialogue is still open.
  if (auto* list = searchListPanel.Get())
    if (engine::ui::ListView* view = list->scrollViewV.Get()) view->RefreshRow(lId);
  SetGeneralInfo(idx);
}

void SearchPanel::PersonChain(int general, int city, int person) {
  // The names are copied now because the continuations run later, when the records may belong to
  // another world; the steps carry only indexes and strings, no references.
  const std::string personName = Db().GetGeneralInfo(person).Name;
  const std::string generalName = Db().GetGeneralInfo(general).Name;
  // On joining, the newcomer answers in the second dialogue, which then closes; the ruler speaks
  // twice in the main one, and the finder replies in the second before both close. The person is
  // added to the city before his line is shown.
  auto joined = [general, generalName, person, city] {
    Cue().SetSuccess();
    data::Info& info = Db();
    // The ruler's answer may come after a load threw this world away: check the records again.
    if (ValidGeneral(person) && city >= 0 && city < info.CityCount())
      campaign::Controller::Instance().AddPersonToCity(info.GetGeneralInfo(person), info.GetCityInfo(city));
    GeneralSays(ui::Misc::SecondDialogue(), person, DrawLine(info.Message().SearchJoin), [general, generalName] {
      CloseSecond();
      KingSays(ui::Misc::MainDialogue(), Message::At(Db().Message().JoinAsk0, 1), [general, generalName] {
        KingSays(ui::Misc::MainDialogue(), Replace(Message::At(Db().Message().SearchThanks, 0), "%S1%", generalName), [general] {
          GeneralSays(ui::Misc::SecondDialogue(), general, Message::At(Db().Message().SearchThanks, 1), CloseBoth);
        });
      });
    });
  };
  auto refused = [person] {
    Cue().SetFailure();
    GeneralSays(ui::Misc::SecondDialogue(), person, DrawLine(Db().Message().JoinRefuse), [] {
      CloseSecond();
      KingSays(ui::Misc::MainDialogue(), DrawLine(Db().Message().SearchFail), CloseMain);
    });
  };
  // The talk starts with the finder's report, then the ruler's question, both in the main
  // dialogue. %S3% in the texts becomes the found person's name, and %S1% in the thanks becomes
  // the finder's.
  GeneralSays(
      ui::Misc::MainDialogue(), general, Replace(Db().Message().SearchPerson, "%S3%", personName), [personName, joined, refused] {
        KingSays(ui::Misc::MainDialogue(), Replace(DrawLine(Db().Message().SearchAsk), "%S3%", personName), [joined, refused] {
          // The draw is made when the ruler's question is dismissed, not when the person is found,
          // so either branch can still follow until then.
          if (PersonJoins()) {
            joined();
          } else {
            refused();
          }
        });
      });
}

// ---- prisoner list

void PrisonListPanel::SetPrisonList() {
  if (PrisonPanel* owner = prisonPanel.Get()) owner->prisonList = PrisonList(Db());
}

// The list is rebuilt from the records before the base opens the panel, because InitPanel and
// RefreshPanel take their row count from prisonList.
void PrisonListPanel::OpenPanel() {
  SetPrisonList();
  PanelBase::OpenPanel();
}

void PrisonListPanel::InitPanel() {
  PrisonPanel* owner = prisonPanel.Get();
  if (engine::ui::ListView* list = scrollViewV.Get())
    list->Init(this, owner ? static_cast<int>(owner->prisonList.size()) : 0);
  if (engine::ui::Button* all = allBtn.Get()) {
    Handle<PrisonPanel> panel(owner);
    // AddListener adds to what is there, so InitPanel must run once per panel; a second run would
    // make one click call OnAllBtn twice.
    all->onClick.AddListener([panel] {
      if (PrisonPanel* p = panel.Get()) p->OnAllBtn();
    });
  }
}

// Returns to the top as well as redrawing. OnAllBtn calls RefreshScrollView directly and so skips
// the scroll.
void PrisonListPanel::RefreshPanel() {
  RefreshScrollView();
  if (engine::ui::ListView* list = scrollViewV.Get()) list->ScrollTo(0);
}

void PrisonListPanel::RefreshScrollView() {
  PrisonPanel* owner = prisonPanel.Get();
  if (engine::ui::ListView* list = scrollViewV.Get()) {
    list->SetCount(owner ? static_cast<int>(owner->prisonList.size()) : 0);
    list->RefreshShown();
  }
}

void PrisonListPanel::ProvideData(Object& row, int index) {
  PrisonPanel* owner = prisonPanel.Get();
  if (!owner) return;
  Handle<PrisonPanel> panel(owner);
  // The click delegate stays with the row after this call, so it holds a Handle and checks it at
  // each click. The filling lambda keeps a raw owner pointer and must therefore run before this
  // function returns.
  ProvideRow(
      row, index, static_cast<int>(owner->prisonList.size()),
      [panel](ui::ScrollItemBase& item) {
        item.Init2([panel](int id, int idx) {
          if (PrisonPanel* p = panel.Get()) p->OnSelectPrison(id, idx);
        });
      },
      [owner, index](ui::ScrollItemBase& item) {
        item.SetItem2(index, owner->prisonList[static_cast<size_t>(index)]);
      });
}

// ---- prisoners

void PrisonPanel::OpenPanel() {
  if (Object* blank = blankObj.Get()) blank->SetActive(true);
  PanelBase::OpenPanel();
  OpenIf(prisonListPanel);
}

bool PrisonPanel::ClosePanel() {
  if (Object* blank = blankObj.Get()) blank->SetActive(false);
  CloseIf(prisonListPanel);
  PanelBase::ClosePanel();
  return true;
}

void PrisonPanel::OnSelectPrison(int id, int idx) {
  if (IaSceneController::Blocked() || !RulerHoldsAPlace()) return;
  Cue().SetMouseSound();
  if (!ValidGeneral(idx)) return;
  InfoBean::General& prison = Db().GetGeneralInfo(idx);
  if (prison.Busy != 0 || prison.Prison != 1) return;
  selectPrisonIdx = idx;
  // The turn's one request is spent before the dialogue opens, so a later click on the same
  // prisoner stops at the Busy test. The row is redrawn right after to show it.
  prison.Busy = 1;
  if (auto* list = prisonListPanel.Get())
    if (engine::ui::ListView* view = list->scrollViewV.Get()) view->RefreshRow(id);
  // The answer is drawn before the question is shown and carried into the continuation, but the
  // prisoner's record changes only once the ruler's line is dismissed. The index is tested again
  // there, since the records may have been replaced meanwhile.
  const bool refuse = IsRefuse(prison);
  const std::string& king = Db().PlayerInfo().Name;
  KingSays(ui::Misc::MainDialogue(), ChangeMsg(DrawLine(Db().Message().SurrenderAsk), king, prison.Name), [idx, refuse] {
    if (!ValidGeneral(idx)) {
      CloseMain();
      return;
    }
    InfoBean::General& asked = Db().GetGeneralInfo(idx);
    std::string answer;
    if (refuse) {
      SurrenderRefuse(asked);
      answer = DrawLine(Db().Message().SurrenderRefuse);
    } else {
      Cue().SetSuccess();
      SurrenderAnswer(Db(), asked);
      answer = DrawLine(Db().Message().SurrenderAnswer);
    }
    // The ruler's question is still up in the main dialogue behind this answer, so both are closed
    // together.
    GeneralSays(ui::Misc::SecondDialogue(), idx, answer, CloseBoth);
  });
}

void PrisonPanel::OnAllBtn() {
  if (IaSceneController::Blocked() || !RulerHoldsAPlace()) return;
  Cue().SetMouseSound();
  // Leaves selectPrisonIdx at the last entry: a list of 4, 9, 2 ends with 2, and an empty list
  // leaves it unchanged.
  for (int idx : prisonList) selectPrisonIdx = idx;
  const std::string line = PersuadeAll(Db(), prisonList);
  // Only the rows are redrawn; SetPrisonList runs again at the next OpenPanel.
  if (auto* list = prisonListPanel.Get()) list->RefreshScrollView();
  KingSays(ui::Misc::MainDialogue(), line, CloseMain);
}

}  // namespace IaScene

namespace ScrollItem {

// This form takes a click handler and no second delegate, so SetInfo is cleared.
void PrisonScrollItem::Init2(const Delegate2& handle) {
  SetInfo = nullptr;
  BindClick(handle);
}

}  // namespace ScrollItem
