/*
 * Runs the duel tournament on screen by asking the shared Tournament state for the next pair and
 * drawing what it answers. Start either opens a new tournament or, when a watched duel has just
 * ended, applies the loser left in War. The duel button writes the pair into War and announces it;
 * continuing the dialogue loads the battle, while its jump button settles the duel in place. Both
 * ways meet in ShowNext, which shows the next pair or closes the tournament. Because the state
 * outlives the scene, isMatchBegin must be set before the battle loads, or the return would start
 * afresh.
 */
#include "scenes/SoloScene.h"

#include <utility>

#include "campaign/Controller.h"
#include "campaign/War.h"
#include "data/Info.h"
#include "ui/assets/Sound.h"
#include "ui/common/DialoguePanel.h"
#include "ui/hub/Misc.h"
#include "ui/hub/SceneLoader.h"

namespace SoloScene {
namespace {

using campaign::Tournament;
using campaign::War;
using campaign::WarSide;
using engine::Handle;

data::Info& Db() { return data::Info::Instance(); }
Tournament& State() { return Tournament::Instance(); }

void ShowJump(bool on) {
  if (auto* d = ui::Misc::MainDialogue())
    if (engine::ui::Button* jump = d->jumpBtn.Get()) jump->GetObject().SetActive(on);
}

void CloseMain() {
  ShowJump(false);
  if (auto* d = ui::Misc::MainDialogue()) d->ClosePanel();
}

void KingSays(const std::string& text, ui::DialogueDelegate next) {
  if (auto* d = ui::Misc::MainDialogue()) d->SetKingDialogue(Db().PlayerKing, text, std::move(next));
}

const std::string& NameOf(int gIdx) { return Db().GetGeneralInfo(gIdx).Name; }

}  // namespace

// ---- one row

void SoloGeneralItem::SetGeneralIdx(int gIdx) {
  if (auto* face = faceLoader.Get()) face->SetGeneral(gIdx);
  if (auto* name = nameTmp.Get()) {
    // An index outside 0 to GeneralCount() - 1 gives an empty name instead of a lookup out of
    // range.
    name->SetText(gIdx >= 0 && gIdx < Db().GeneralCount() ? NameOf(gIdx) : "");
    name->SetColor(kNameColor);
  }
}

// Draws the entry as an unbeaten one first, then returns early for a winner. A loser has its name
// and colour overwritten afterwards, so SetGeneralIdx must come first.
void SoloGeneralItem::SetGeneral(const GeneralMatch& match) {
  SetGeneralIdx(match.gIdx);
  if (match.win) return;
  if (auto* img = faceImg.Get()) img->SetColor(kBeatenTint);
  if (auto* name = nameTmp.Get()) {
    name->SetText(kBeaten);
    name->SetColor(kBeatenName);
  }
}

void SoloGeneralItem::Clear() {
  if (auto* face = faceLoader.Get()) face->Clear();
  if (auto* name = nameTmp.Get()) name->SetText("");
}

// ---- the scene

std::string SoloSceneController::AnnounceText(bool final, const std::string& left, const std::string& right) {
  // With final false, "A" and "B" give "本次比武为 A 对战 B ,即将观看比武!".
  return std::string(final ? kFinalAnnounce : kAnnounce) + left + " 对战 " + right + " ,即将观看比武!";
}

std::string SoloSceneController::ClosingText(const std::string& champion, const std::string& runnerUp) {
  return "比武大会结束，冠军为" + champion + "，武力增加1点，体力增加5点，亚军为" + runnerUp + "，武力增加1点！";
}

void SoloSceneController::Start() {
  ui::SceneLoader::currentScene = ui::SceneType::Solo;
  // The tournament cannot be left halfway: the return button does nothing here.
  BindReturnHandler({});
  EnableWar(false);
  if (engine::ui::Button* b = warBtn.Get()) {
    // Old listeners go first so that one press runs OnWarBtn once. The handle lets a press after
    // the controller is gone do nothing.
    b->onClick.RemoveAllListeners();
    Handle<SoloSceneController> self(this);
    b->onClick.AddListener([self] {
      if (SoloSceneController* c = self.Get()) c->OnWarBtn();
    });
  }
  Tournament& state = State();
  // IntoSoloScene sets isMatchBegin just before loading the battle, so here it marks a return from
  // a duel. The entrant check keeps a bracket without enough generals from being continued.
  if (state.isMatchBegin && state.HasEnoughEntrants()) {
    // Back from a watched duel: the battle wrote who lost.
    SoloContinue(War::Instance().loseSide);
  } else {
    state.InitGenerals(Db());
    if (!state.HasEnoughEntrants()) {
      KingSays(kTooFew, [] {
        CloseMain();
        Tournament::Instance().Reset();
        ui::SceneLoader::LoadScene(ui::SceneType::IA);
      });
    } else {
      state.CheckCurrentSide();
      // This settles which pair is current, so it must run before the marker, the portraits and
      // the stage text are read from the state.
      const Tournament::Next next = state.CheckCurrentIdx(Db());
      ChangeWarFlag();
      SetCurrent(state.LeftEntry().gIdx, state.RightEntry().gIdx);
      ShowStage();
      Handle<SoloSceneController> self(this);
      // The duel button stays off until the opening line is confirmed, and then turns on only if a
      // duel is actually waiting.
      KingSays(kOpening, [self, next] {
        CloseMain();
        if (SoloSceneController* c = self.Get()) c->EnableWar(next == Tournament::Next::Duel);
      });
    }
  }
  // Rows are filled on each path through Start, even behind the dialogue that cancels the
  // tournament.
  SetGeneral();
  ui::Sound::Instance().SetMusic(campaign::Controller::Instance().toWarMusic);
}

void SoloSceneController::EnableWar(bool on) {
  if (engine::ui::Button* b = warBtn.Get()) b->SetInteractable(on);
}

void SoloSceneController::OnWarBtn() {
  if (ui::Misc::BlocksSceneInput()) return;
  ui::Sound::Instance().SetMouseSound();
  // Switched off before the announcement so the same duel cannot be started twice. Skipping turns
  // it on again through OnJumpOneBtn.
  EnableWar(false);
  Tournament& state = State();
  // The battle reads its two sides from War, so the pair is written before either choice of the
  // announcement can be taken.
  state.WriteDuel(Db(), War::Instance());
  const std::string& left = state.GetGeneralInfo(Db(), WarSide::Left).Name;
  const std::string& right = state.GetGeneralInfo(Db(), WarSide::Right).Name;
  Handle<SoloSceneController> self(this);
  KingSays(AnnounceText(state.side == WarSide::Center, left, right), [self] {
    if (SoloSceneController* c = self.Get()) c->IntoSoloScene();
  });
  if (auto* d = ui::Misc::MainDialogue())
    if (engine::ui::Button* jump = d->jumpBtn.Get()) {
      jump->GetObject().SetActive(true);
      // The jump button belongs to the shared dialogue and outlives this announcement. Without
      // removing earlier listeners, one press after several duels would settle more than one of
      // them.
      jump->onClick.RemoveAllListeners();
      jump->onClick.AddListener([self] {
        if (SoloSceneController* c = self.Get()) c->OnJumpOneBtn();
      });
    }
}

void SoloSceneController::IntoSoloScene() {
  campaign::Controller::Instance().WarScene = 1;
  CloseMain();
  // Tells the next Start to take War's loseSide as this duel's result.
  State().isMatchBegin = true;
  ui::SceneLoader::LoadScene(ui::SceneType::War);
}

void SoloSceneController::OnJumpOneBtn() {
  CloseMain();
  // Turned on before the duel is settled because AutoSolo may return no value; the same pair then
  // stays on show and can be tried again. If the tournament ends instead, SoloOver switches the
  // button off.
  EnableWar(true);
  Tournament& state = State();
  data::InfoBean::General& left = state.GetGeneralInfo(Db(), WarSide::Left);
  data::InfoBean::General& right = state.GetGeneralInfo(Db(), WarSide::Right);
  std::optional<Tournament::Next> next = state.AutoSolo(Db(), left, right);
  if (next) ShowNext(*next);
  SetGeneral();
}

void SoloSceneController::SoloContinue(WarSide loseSide) {
  ShowNext(State().SoloContinue(Db(), loseSide));
  SetGeneral();
}

// Common end of a watched and a skipped duel. The state has already advanced here, so the screen
// is only redrawn from it.
void SoloSceneController::ShowNext(Tournament::Next next) {
  if (next == Tournament::Next::Over) {
    SoloOver();
    return;
  }
  Tournament& state = State();
  ChangeWarFlag();
  SetCurrent(state.LeftEntry().gIdx, state.RightEntry().gIdx);
  ShowStage();
  EnableWar(true);
}

void SoloSceneController::SoloOver() {
  EnableWar(false);
  for (auto* list : {&topWar, &downWar})
    for (Handle<engine::Object>& marker : *list)
      if (engine::Object* m = marker.Get()) m->SetActive(false);
  const Tournament::Finalists f = State().GetFinalists();
  SetCurrent(f.champion, f.runnerUp);
  if (engine::ui::Text* stage = stageTmp.Get()) stage->SetText("比武大会结束");
  // The finalists are captured by value, so the continuation needs neither this controller nor
  // another lookup. Rewards wait for the player to confirm, and CloseSolo runs before the scene
  // changes.
  KingSays(ClosingText(NameOf(f.champion), NameOf(f.runnerUp)), [f] {
    CloseMain();
    Tournament::Instance().CloseSolo(Db(), f.champion, f.runnerUp);
    ui::SceneLoader::LoadScene(ui::SceneType::IA);
  });
}

void SoloSceneController::SetGeneral() {
  const Tournament& state = State();
  for (auto [rows, list] :
       {std::pair{&topGenerals, &state.topGeneralList}, std::pair{&downGenerals, &state.downGeneralList}}) {
    // Rows are emptied first, since a list shorter than the rows would otherwise leave old
    // entrants below its end.
    for (Handle<SoloGeneralItem>& row : *rows)
      if (SoloGeneralItem* item = row.Get()) item->Clear();
    for (size_t k = 0; k < list->size() && k < rows->size(); ++k)
      if (SoloGeneralItem* item = (*rows)[k].Get()) item->SetGeneral((*list)[k]);
  }
}

void SoloSceneController::SetCurrent(int leftIdx, int rightIdx) {
  if (SoloGeneralItem* l = leftGeneral.Get()) l->SetGeneralIdx(leftIdx);
  if (SoloGeneralItem* r = rightGeneral.Get()) r->SetGeneralIdx(rightIdx);
}

void SoloSceneController::ChangeWarFlag() {
  for (auto* list : {&topWar, &downWar})
    for (Handle<engine::Object>& marker : *list)
      if (engine::Object* m = marker.Get()) m->SetActive(false);
  const Tournament& state = State();
  // In the final the side is Center, so no list is chosen and both trees stay dark.
  std::vector<Handle<engine::Object>>* lit = state.side == WarSide::Left    ? &topWar
                                             : state.side == WarSide::Right ? &downWar
                                                                            : nullptr;
  const size_t k = static_cast<size_t>(state.GetFlagId());
  // A negative flag id becomes a huge size_t above, so this one comparison rejects it as well as
  // an id past the end.
  if (lit && k < lit->size())
    if (engine::Object* m = (*lit)[k].Get()) m->SetActive(true);
}

void SoloSceneController::ShowStage() {
  engine::ui::Text* stage = stageTmp.Get();
  if (!stage) return;
  const Tournament& state = State();
  if (state.side == WarSide::Center) {
    stage->SetText("总决赛");
    return;
  }
  const char* rounds[] = {"第一轮", "第二轮", "决赛"};
  const int r = state.currentRound;
  // Rounds count from 1: the left side in round 2 reads "上方 第二轮". A round outside 1 to 3 leaves
  // just the side.
  stage->SetText(std::string(state.side == WarSide::Left ? "上方 " : "下方 ") +
                 (r >= 1 && r <= 3 ? rounds[r - 1] : ""));
}

}  // namespace SoloScene
