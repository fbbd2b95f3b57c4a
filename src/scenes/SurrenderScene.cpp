/*
 * Walks through the captured generals one at a time and applies the player's choice to each. Start
 * copies their indexes into prisonList, and currentId points at the one on show. Recruiting goes
 * straight to a dialogue, while the other fates pass through Choose, the confirmation group and
 * OnSureBtn. The dialogue continuations change the general and then call CheckNext, which shows
 * the next captive or ends the scene. At the end over_ blocks further input, the war is settled
 * once, and the map loads as soon as no scene switch is running.
 */
#include "scenes/SurrenderScene.h"

#include <string>
#include <utility>

#include "campaign/Controller.h"
#include "campaign/War.h"
#include "data/Info.h"
#include "scenes/CaptiveRules.h"
#include "scenes/IaRules.h"
#include "ui/assets/Sound.h"
#include "ui/hub/Misc.h"
#include "ui/hub/SceneLoader.h"

namespace SurrenderScene {
namespace {

using engine::Handle;
using engine::ui::Text;

data::Info& Db() { return data::Info::Instance(); }
ui::Sound& Cue() { return ui::Sound::Instance(); }

void CloseMain() {
  if (auto* d = ui::Misc::MainDialogue()) d->ClosePanel();
}
// Used where a captive has answered, since the king's line is in the main dialogue and the reply
// in the second one.
void CloseBoth() {
  if (auto* d = ui::Misc::SecondDialogue()) d->ClosePanel();
  CloseMain();
}
void KingSays(const std::string& text, ui::DialogueDelegate next) {
  if (auto* d = ui::Misc::MainDialogue()) d->SetKingDialogue(Db().PlayerKing, text, std::move(next));
}
void CaptiveSays(int idx, const std::string& text, ui::DialogueDelegate next) {
  if (auto* d = ui::Misc::SecondDialogue()) d->SetGeneralDialogue(idx, text, std::move(next));
}
void SetText(Handle<Text>& text, const std::string& value) {
  if (Text* t = text.Get()) t->SetText(value);
}
// Called from Start and again on each Update, so the button is hidden again if something else
// shows it while captives are being decided.
void HideReturnButton() {
  if (ui::Misc* misc = ui::Misc::Instance())
    if (engine::ui::Button* back = misc->returnBtn.Get(); back && back->GetObject().activeSelf())
      back->GetObject().SetActive(false);
}

// Runs `step` on the controller when it is still there; a continuation that outlives the scene does nothing.
template <class Step>
ui::DialogueDelegate On(Handle<SurrenderSceneController> self, Step step) {
  // The handle is resolved when the dialogue continues, not when it opens, so the step never runs
  // on a destroyed controller.
  return [self, step] {
    if (SurrenderSceneController* c = self.Get()) step(*c);
  };
}

// Hides the confirmation group; the captive on show, or null past the last one.
data::InfoBean::General* Confirmed(SurrenderSceneController& c) {
  // The group is hidden before the king speaks, so Confirming() is false again when the dialogue
  // closes and the menu can be used for the next choice.
  if (SurrenderSceneView* view = c.sceneView.Get())
    if (engine::Object* group = view->buttonObj.Get()) group->SetActive(false);
  return c.Current();
}

}  // namespace

// ---- menu

void MenuPanel::Init() {
  // The listeners keep their own copy of this handle, so sceneCtrl must be set before the first
  // Init; a later change would not reach them.
  Handle<SurrenderSceneController> ctrl = sceneCtrl;
  for (int i = 0; i < static_cast<int>(menuBtnList.size()); ++i) {
    engine::ui::Button* button = menuBtnList[static_cast<size_t>(i)].Get();
    if (!button) continue;
    // Refreshed on every Init, before the bound_ check, so the button follows the current prison
    // option even after the listeners are in place.
    if (i == Jail) button->SetInteractable(campaign::Controller::Instance().generalPrison == 1);
    if (bound_) continue;
    // The button's position in menuBtnList decides its action, so the list must follow the order
    // of the Action enum. A null entry is skipped without shifting the others.
    button->onClick.AddListener([ctrl, i] {
      SurrenderSceneController* c = ctrl.Get();
      if (!c) return;
      switch (i) {
        case Recruit: c->Surrender(); break;
        case Behead: c->DeHead(); break;
        case Free: c->Release(); break;
        case Jail: c->Prison(); break;
        default: break;
      }
    });
  }
  // Listeners are added once; a second Init would otherwise make one press run its action twice.
  bound_ = true;
}

// ---- card

void InfoPanel::SetGeneral() {
  SurrenderSceneController* ctrl = sceneCtrl.Get();
  const data::InfoBean::General* g = ctrl ? ctrl->Current() : nullptr;
  // Without a captive the card keeps its former contents.
  if (!g) return;
  if (auto* face = faceLoader.Get()) face->SetGeneral(std::string_view(g->Name));
  SetText(nameTmp, campaign::Controller::AddTextLength(g->Name));
  SetText(loyalTmp, std::to_string(g->Loyal));
  SetText(levelTmp, std::to_string(g->Level));
  SetText(strTmp, std::to_string(g->STR()));
  SetText(intTmp, std::to_string(g->INT()));
  SetText(spiritTmp, std::to_string(g->Spirit));
  SetText(tireTmp, std::to_string(g->Tire));
  SetText(weaponTmp, g->Weapon);
  SetText(horseTmp, g->Horse);
  SetText(thingTmp, g->Thing.empty() ? std::string("---") : g->Thing);
  SetText(winTmp, std::to_string(g->Win));
  SetText(loseTmp, std::to_string(g->Lose));
}

// ---- view

void SurrenderSceneView::Init() {
  // Guards the two confirmation buttons against double listeners. The menu's Init stays outside
  // because it also refreshes the prison button.
  if (!bound_) {
    Handle<SurrenderSceneController> ctrl = sceneCtrl;
    if (engine::ui::Button* sure = sureBtn.Get())
      sure->onClick.AddListener([ctrl] {
        if (SurrenderSceneController* c = ctrl.Get()) c->OnSureBtn();
      });
    if (engine::ui::Button* cancel = cancelBtn.Get())
      cancel->onClick.AddListener([ctrl] {
        if (SurrenderSceneController* c = ctrl.Get()) c->OnCancelBtn();
      });
    bound_ = true;
  }
  if (MenuPanel* menu = menuPanel.Get()) menu->Init();
}

bool SurrenderSceneView::Confirming() const {
  const engine::Object* group = buttonObj.Get();
  return group && group->activeSelf();
}

// ---- controller

data::InfoBean::General* SurrenderSceneController::Current() const {
  // currentId equals the list's size once the last captive is decided, so callers get null then
  // rather than a read past the end.
  if (currentId < 0 || currentId >= static_cast<int>(prisonList.size())) return nullptr;
  const int idx = prisonList[static_cast<size_t>(currentId)];
  data::Info& info = Db();
  return idx >= 0 && idx < info.GeneralCount() ? &info.GetGeneralInfo(idx) : nullptr;
}

bool SurrenderSceneController::Blocked() const { return over_ || ui::Misc::BlocksSceneInput(); }

void SurrenderSceneController::Start() {
  ui::SceneLoader::currentScene = ui::SceneType::Surrender;
  prisonList.clear();
  // Sequence counts from 1 and general indexes from 0, so Sequence 5 is stored as 4. Indexes are
  // kept instead of pointers, and Current() looks the general up anew each time.
  for (const data::InfoBean::General* g : CaptiveList(campaign::War::Instance())) prisonList.push_back(g->Sequence - 1);
  currentId = 0;
  type = 0;
  refuse = false;
  SurrenderSceneView* view = sceneView.Get();
  if (view) view->Init();
  HideReturnButton();
  if (prisonList.empty()) {
    // Nothing to decide: the war is settled at once and the map follows as soon as the switch allows.
    SurrenderOver();
    return;
  }
  KingSays(kOpening, CloseMain);
  if (view)
    if (InfoPanel* info = view->infoPanel.Get()) info->SetGeneral();
  Cue().SetMusic(campaign::Controller::Instance().surrenderMusic);
}

void SurrenderSceneController::Update() {
  HideReturnButton();
  // Makes up for a map load that SurrenderOver had to skip during a scene switch. The check of
  // currentScene stops further requests once another scene has become current.
  if (over_ && !ui::SceneLoader::IsSwitching() && ui::SceneLoader::currentScene == ui::SceneType::Surrender)
    ui::SceneLoader::LoadScene(ui::SceneType::Map);
}

std::string SurrenderSceneController::ChangeMsg(const std::string& msg) const {
  const data::InfoBean::General* g = Current();
  // Past the last captive the name is passed as an empty string.
  return IaScene::ChangeMsg(msg, Db().PlayerInfo().Name, g ? g->Name : std::string());
}

void SurrenderSceneController::Surrender() {
  if (Blocked()) return;
  Cue().SetMouseSound();
  SurrenderSceneView* view = sceneView.Get();
  // An open confirmation must be answered or cancelled first, or its pending fate would be
  // replaced by recruiting.
  if (view && view->Confirming()) return;
  data::InfoBean::General* captive = Current();
  if (!captive) return;
  type = 0;
  // The answer is fixed before the question appears. A refusal stays in force until CheckNext
  // moves on, so asking the same captive again cannot produce a new result.
  if (!refuse) refuse = IsRefuse(*captive);
  const int idx = captive->Sequence - 1;
  Handle<SurrenderSceneController> self(this);
  KingSays(ChangeMsg(IaScene::DrawLine(Db().Message().SurrenderAsk)), On(self, [idx](SurrenderSceneController& c) {
             if (c.refuse) {
               // A refusal closes the dialogues without CheckNext, so the same captive stays on
               // show and the other fates remain open.
               CaptiveSays(idx, IaScene::DrawLine(Db().Message().SurrenderRefuse), CloseBoth);
               return;
             }
             Cue().SetSuccess();
             // The recruit's data changes when the acceptance begins, before the player confirms
             // the reply. It must precede CheckNext, after which Current() is someone else.
             if (data::InfoBean::General* g = c.Current()) campaign::Controller::Instance().Boss1SubData(*g);
             Handle<SurrenderSceneController> me(&c);
             CaptiveSays(idx, IaScene::DrawLine(Db().Message().SurrenderAnswer),
                         On(me, [](SurrenderSceneController& s) {
                           // The dialogues close before the advance, because CheckNext may already
                           // load the map.
                           CloseBoth();
                           s.CheckNext();
                         }));
           }));
}

// Common path of the three fates that need confirming: it stores the fate, writes its question and
// shows the group. Nothing about the captive changes until OnSureBtn.
void SurrenderSceneController::Choose(int fate) {
  if (Blocked()) return;
  Cue().SetMouseSound();
  SurrenderSceneView* view = sceneView.Get();
  if (!view || view->Confirming()) return;
  type = fate;
  if (engine::ui::Text* question = view->questionTmp.Get()) question->SetText(FateQuestion(fate, Current()));
  if (engine::Object* group = view->buttonObj.Get()) group->SetActive(true);
}

// For fate 1 and a captive named X the result is "确定斩首X？"; without a captive the name is simply
// left out.
std::string FateQuestion(int fate, const data::InfoBean::General* captive) {
  const std::string who = captive ? captive->Name : std::string();
  switch (fate) {
    case 1: return "确定斩首" + who + "？";
    case 2: return "确定释放" + who + "？";
    case 3: return "确定关押" + who + "？";
    default: return {};
  }
}

void SurrenderSceneController::DeHead() { Choose(1); }
void SurrenderSceneController::Release() { Choose(2); }
void SurrenderSceneController::Prison() {
  // Repeats the option check made for the menu button, so a direct call cannot imprison while the
  // option is off.
  if (campaign::Controller::Instance().generalPrison != 1) return;
  Choose(3);
}

void SurrenderSceneController::OnSureBtn() {
  if (Blocked()) return;
  Cue().SetMouseSound();
  // Fate 0, recruiting, has no case here because it never waits for confirmation.
  switch (type) {
    case 1: SureDeHead(); break;
    case 2: SureRelease(); break;
    case 3: SurePrison(); break;
    default: break;
  }
}

void SurrenderSceneController::OnCancelBtn() {
  if (Blocked()) return;
  // Only the group is hidden. The stored type may stay, since the next choice overwrites it before
  // the group is shown again.
  if (SurrenderSceneView* view = sceneView.Get())
    if (engine::Object* group = view->buttonObj.Get()) group->SetActive(false);
}

void SurrenderSceneController::SureDeHead() {
  if (Blocked()) return;
  data::InfoBean::General* captive = Confirmed(*this);
  if (!captive) return;
  // Question and reply are drawn together as one pair, so the captive's answer fits what the king
  // says.
  const DeHeadLines lines = PickDeHead(Db().Message().DeHead);
  const int idx = captive->Sequence - 1;
  Handle<SurrenderSceneController> self(this);
  // The captive's index and the reply are copied into the step, as the locals here are gone by the
  // time the dialogue continues.
  KingSays(ChangeMsg(lines.ask), On(self, [idx, reply = lines.reply](SurrenderSceneController& c) {
             Handle<SurrenderSceneController> me(&c);
             CaptiveSays(idx, reply, On(me, [](SurrenderSceneController& s) {
                           CloseBoth();
                           // Active is cleared before CheckNext, while Current() still gives the
                           // beheaded general.
                           if (data::InfoBean::General* g = s.Current()) g->Active = 0;
                           s.CheckNext();
                         }));
           }));
}

void SurrenderSceneController::SureRelease() {
  if (Blocked()) return;
  // The returned pointer serves only as a check that a captive is on show; the continuation
  // fetches the general again.
  if (!Confirmed(*this)) return;
  Handle<SurrenderSceneController> self(this);
  KingSays(ChangeMsg(IaScene::DrawLine(Db().Message().Release)), On(self, [](SurrenderSceneController& c) {
             CloseMain();
             // Release clears just the captive mark before moving on; the captive has no reply, so
             // only the main dialogue is closed.
             if (data::InfoBean::General* g = c.Current()) g->IsPrion = false;
             c.CheckNext();
           }));
}

void SurrenderSceneController::SurePrison() {
  if (Blocked()) return;
  data::InfoBean::General* captive = Confirmed(*this);
  if (!captive) return;
  Handle<SurrenderSceneController> self(this);
  const std::string name = captive->Name;
  // The outcome is decided once, before any text is shown, and each case announces it. The
  // general's fields change only when the dialogue continues.
  switch (ImprisonOutcome(*captive)) {
    // A failed attempt changes nothing and does not advance, so the player may choose again for
    // the same captive.
    case Imprison::Fails: KingSays(kPrisonFails, CloseMain); return;
    case Imprison::Imprisoned:
      KingSays("暂且将" + name + "押入大牢，日后处置！", On(self, [](SurrenderSceneController& c) {
                 CloseMain();
                 if (data::InfoBean::General* g = c.Current()) {
                   // An imprisoned general stops being a war captive and is marked by Prison
                   // instead; an escaped one loses the captive mark without gaining the other.
                   g->IsPrion = false;
                   g->Prison = 1;
                 }
                 c.CheckNext();
               }));
      return;
    case Imprison::Escapes:
      KingSays("很遗憾！" + name + "在押送过程中逃走了！", On(self, [](SurrenderSceneController& c) {
                 CloseMain();
                 if (data::InfoBean::General* g = c.Current()) g->IsPrion = false;
                 c.CheckNext();
               }));
      return;
  }
}

// Must run once per decided captive, after the decision has been written, because it changes what
// Current() returns.
void SurrenderSceneController::CheckNext() {
  if (over_) return;
  ++currentId;
  // With three captives the ids run from 0 to 2, and the step to 3 ends the scene.
  if (currentId >= static_cast<int>(prisonList.size())) {
    SurrenderOver();
    return;
  }
  // Each captive begins without a refusal, so the next one is judged anew.
  refuse = false;
  if (SurrenderSceneView* view = sceneView.Get())
    if (InfoPanel* info = view->infoPanel.Get()) info->SetGeneral();
}

void SurrenderSceneController::SurrenderOver() {
  if (over_) return;
  // Set before settling, so that a repeated call returns above and the war cannot be settled
  // twice. It also makes Blocked() true for the scene's buttons.
  over_ = true;
  SettleWar(campaign::War::Instance());
  // During a switch the request is left out, and Update repeats it once the switch has finished.
  // This happens when Start finds no captives while the scene is still being switched in.
  if (!ui::SceneLoader::IsSwitching()) ui::SceneLoader::LoadScene(ui::SceneType::Map);
}

}  // namespace SurrenderScene
