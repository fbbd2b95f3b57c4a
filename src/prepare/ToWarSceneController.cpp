// The battle front's controller: the entries of the scene, the per-frame enemy draw, the committed bout, the
// duel challenge, the retreat, the outcome dialogues and the settlement of the war.
#include <utility>

#include "campaign/Controller.h"
#include "data/Info.h"
#include "data/Setup.h"
#include "prepare/ToWarScene.h"
#include "ui/assets/Sound.h"
#include "ui/hub/Handler.h"
#include "ui/hub/Misc.h"
#include "ui/hub/SceneLoader.h"
#include "ui/hub/TimerManager.h"

namespace ToWarScene {
namespace {

War& TheWar() { return War::Instance(); }

}  // namespace

void ToWarSceneController::Start() {
  sceneName = "ToWar";
  // War::isBegin tells a fresh war from the return out of a bout: the first opens the war, the
  // second settles the bout just fought before the front is shown again.
  if (TheWar().isBegin)
    FirstEntry();
  else
    ReEntry();
}

void ToWarSceneController::Update() {
  if (pending_ == campaign::SceneType::None || ui::SceneLoader::IsSwitching()) return;
  // The request is cleared before the load, so it fires once and later frames find None and return
  // early.
  campaign::SceneType scene = pending_;
  pending_ = campaign::SceneType::None;
  ui::SceneLoader::LoadScene(scene);
}

// A load asked for while another switch is running is parked in pending_, and Update issues it on
// the first frame the loader is free. A second request during the same switch overwrites the
// first.
void ToWarSceneController::LoadWhenFree(campaign::SceneType scene) {
  if (ui::SceneLoader::IsSwitching())
    pending_ = scene;
  else
    ui::SceneLoader::LoadScene(scene);
}

void ToWarSceneController::FirstEntry() {
  War& war = TheWar();
  // OpenWar can decide the war before a single bout. In those two cases the method returns early,
  // so neither the view, the return handler nor the music is set up for a scene that is about to
  // be left.
  switch (OpenWar(war)) {
    case Opening::WonAtOnce: WinWar(false); return;
    case Opening::LostAtOnce: LoseWar(); return;
    case Opening::Bouts: break;
  }
  if (ToWarSceneView* view = sceneView.Get()) {
    view->leftArmyItem->SetPolicy(war.leftPolicy);
    view->rightArmyItem->SetPolicy(war.rightPolicy);
  }
  CheckPolicy();
  if (sceneView) sceneView->Init();
  CommonTail();
}

void ToWarSceneController::ReEntry() {
  War& war = TheWar();
  if (ui::Misc* misc = ui::Misc::Instance()) misc->RecycleForce();
  // Read before SettleBout receives the war, so the menu decision below rests on the result as the
  // bout left it.
  const bool lost = war.loseSide == WarSide::Right;
  Outcome outcome = SettleBout(war);
  // Without lines or a dialogue panel, Tell goes straight to Finish, which may already request the
  // next scene while the rest of this method still runs.
  Tell(std::move(outcome));
  SetLeft();
  SetLeftPolicy();
  CheckPolicy();
  if (ToWarSceneView* view = sceneView.Get()) {
    // Init comes before the menu is switched, because its SetSoloText can make the challenge
    // button clickable again. After a loss on the right the menu stays locked until
    // OnSelectGeneral picks a general and calls EnableMenu.
    view->Init();
    if (lost)
      view->DisableMenu();
    else
      view->EnableMenu();
    view->rightArmyItem->SetPolicy(war.rightPolicy);
  }
  // The duel mark belongs to the bout just settled; Challenge sets it anew when a duel is
  // accepted.
  war.isSolo = false;
  CommonTail();
}

void ToWarSceneController::CommonTail() {
  BindReturnHandler([self = engine::Handle<ToWarSceneController>(this)] {
    if (ToWarSceneController* ctrl = self.Get()) ctrl->OnReturn();
  });
  ui::Sound::Instance().SetMusic(campaign::Controller::Instance().toWarMusic);
}

void ToWarSceneController::SetAllPolicy() {
  War& war = TheWar();
  // The namespace qualifier is required: inside the class the plain name finds the member, which
  // takes no argument and hides the free function. The other forwarding methods here depend on the
  // same rule.
  ToWarScene::SetAllPolicy(war);
  if (ToWarSceneView* view = sceneView.Get()) {
    view->leftArmyItem->SetPolicy(war.leftPolicy);
    view->rightArmyItem->SetPolicy(war.rightPolicy);
  }
}

void ToWarSceneController::SetLeftPolicy() {
  War& war = TheWar();
  ToWarScene::SetLeftPolicy(war);
  if (ToWarSceneView* view = sceneView.Get()) view->leftArmyItem->SetPolicy(war.leftPolicy);
}

void ToWarSceneController::CheckPolicy() {
  if (DrawsEnemyEveryFrame(TheWar())) {
    // Rows of the left list read this flag too: while it is set, SetItem2Bool lights none of them,
    // since the drawn enemy keeps changing.
    randLeft = true;
    ui::TimerManager::instance().DoFrameLoop(1, ui::Handler<>::Bind(this, &ToWarSceneController::RandomLeft));
  } else {
    randLeft = false;
  }
}

void ToWarSceneController::SetLeft() { ToWarScene::SetLeft(TheWar()); }

void ToWarSceneController::RandomLeft() {
  SetLeft();
  if (sceneView) sceneView->RandLeft();
}

bool ToWarSceneController::CheckPrison() { return ToWarScene::CheckPrison(TheWar()); }

std::string ToWarSceneController::HasPrison(WarSide side) const { return ToWarScene::HasPrison(TheWar(), side); }

void ToWarSceneController::ReleasePrion(WarSide side) { ToWarScene::ReleasePrion(TheWar(), side); }

// Ends the running draw and makes one last one, so the enemy shown on the left cards is the one
// that goes into battle. It must come before BakeGeneral. The call clears the handlers of the
// shared TimerManager, not just this controller's loop.
void ToWarSceneController::FixEnemy() {
  if (!randLeft) return;
  ui::TimerManager::instance().RemoveAllHandler();
  RandomLeft();
}

void ToWarSceneController::Battle() {
  FixEnemy();
  TheWar().BakeGeneral();
  ui::SceneLoader::LoadScene(campaign::SceneType::Prepare);
}

void ToWarSceneController::Challenge() {
  War& war = TheWar();
  // A refused challenge leaves everything untouched. Once spent, the count is shown again at once,
  // whatever the enemy answers.
  if (!SpendChallenge(war)) return;
  if (sceneView) sceneView->SetSoloText();
  data::Info& info = data::Info::Instance();
  const std::vector<InfoBean::Lines>& lines = info.Message2().Lines;
  // With no lines configured the exchange stays default-constructed and the random pick, which
  // would have no valid index, is skipped.
  InfoBean::Lines exchange;
  if (!lines.empty())
    exchange =
        lines[static_cast<size_t>(campaign::Controller::Instance().Random().Range(0, static_cast<int>(lines.size())))];
  // The answer is settled before anyone speaks; the dialogue merely reports it. A missing general
  // on either side counts as a refusal.
  const bool success = war.rightGeneral && war.leftGeneral &&
                       campaign::Controller::Instance().IsSolo(*war.rightGeneral, *war.leftGeneral);
  ui::Common::DialoguePanel* panel = ui::Misc::MainDialogue();
  // Without a panel the spoken part is dropped but the result still counts: an accepted duel
  // starts at once, a refused one leaves the player on the front.
  if (!panel) {
    if (success) {
      FixEnemy();
      war.isSolo = true;
      war.BakeGeneral();
      ui::SceneLoader::LoadScene(campaign::SceneType::Prepare);
    }
    return;
  }
  engine::Handle<ToWarSceneController> self(this);
  engine::Handle<ui::Common::DialoguePanel> dialogue(panel);
  const std::string answer = success ? exchange.Msg2 : exchange.Msg3;
  // The right general speaks Msg1, the left one replies with Msg2 on acceptance or Msg3 on
  // refusal, and after an acceptance the right one closes with SoloSuccess. The callbacks run
  // later, so they hold handles and check them again instead of keeping raw pointers.
  panel->SetGeneralDialogue(war.rightIdx, exchange.Msg1, [self, dialogue, answer, success] {
    ui::Common::DialoguePanel* d = dialogue.Get();
    if (!d) return;
    War& w = TheWar();
    d->SetGeneralDialogue(w.leftIdx, answer, [self, dialogue, success] {
      ui::Common::DialoguePanel* d2 = dialogue.Get();
      if (!d2) return;
      if (!success) {
        d2->ClosePanel();
        return;
      }
      War& w2 = TheWar();
      d2->SetGeneralDialogue(w2.rightIdx, data::Info::Instance().Message().SoloSuccess, [self, dialogue] {
        if (ui::Common::DialoguePanel* d3 = dialogue.Get()) d3->ClosePanel();
        ToWarSceneController* ctrl = self.Get();
        if (!ctrl) return;
        ctrl->FixEnemy();
        War& w3 = TheWar();
        w3.isSolo = true;
        w3.BakeGeneral();
        ui::SceneLoader::LoadScene(campaign::SceneType::Prepare);
      });
    });
  });
}

void ToWarSceneController::Retreat() {
  // The loser is recorded before the free Retreat function works out the outcome from the war.
  TheWar().loseSide = WarSide::Right;
  Tell(ToWarScene::Retreat(TheWar()));
}

void ToWarSceneController::Tell(Outcome outcome) {
  if (outcome.lines.empty() || !ui::Misc::MainDialogue()) {
    Finish(outcome.end);
    return;
  }
  TellLine(std::move(outcome.lines), 0, outcome.end);
}

void ToWarSceneController::TellLine(std::vector<Line> lines, size_t at, WarEnd end) {
  ui::Common::DialoguePanel* panel = ui::Misc::MainDialogue();
  if (!panel) return;
  // The line is copied because the vector is moved into the callback within the same call, and the
  // order in which arguments are evaluated is not fixed; a reference could point into a moved-from
  // vector.
  const Line line = lines[at];
  engine::Handle<ToWarSceneController> self(this);
  engine::Handle<ui::Common::DialoguePanel> dialogue(panel);
  panel->SetGeneralDialogue(line.speaker, line.text, [self, dialogue, lines = std::move(lines), at, end] {
    ToWarSceneController* ctrl = self.Get();
    // With three lines, at runs 0, 1, 2; at 2 the test 3 < 3 fails, so the panel closes and Finish
    // runs. If the controller is gone, the chain stops, the panel is closed and no ending is
    // applied.
    if (at + 1 < lines.size() && ctrl) {
      ctrl->TellLine(lines, at + 1, end);
      return;
    }
    if (ui::Common::DialoguePanel* d = dialogue.Get()) d->ClosePanel();
    if (ctrl) ctrl->Finish(end);
  });
}

void ToWarSceneController::Finish(WarEnd end) {
  switch (end) {
    case WarEnd::None: return;
    case WarEnd::Won: WinWar(false); return;
    case WarEnd::WonWithCaptives: WinWar(true); return;
    case WarEnd::Lost: LoseWar(); return;
  }
}

void ToWarSceneController::WinWar(bool hasPrison) {
  // With captives the war is not settled here: the Surrender scene comes first and
  // ToWarScene::WinWar is not called on this path.
  if (hasPrison) {
    LoadWhenFree(campaign::SceneType::Surrender);
    return;
  }
  ToWarScene::WinWar(TheWar());
  LoadWhenFree(campaign::SceneType::Map);
}

void ToWarSceneController::LoseWar() {
  ToWarScene::LoseWar(TheWar());
  LoadWhenFree(campaign::SceneType::Map);
}

void ToWarSceneController::OnReturn() {
  // One call closes at most one layer: the general's details first, then the first open panel
  // among formation, position and policy. During a button ban or a dialogue the request is
  // ignored.
  if (campaign::Controller::Instance().ButtonBan || ui::Misc::IsDialogueOpen()) return;
  ui::Misc* misc = ui::Misc::Instance();
  if (misc && misc->generalPanel && misc->generalPanel->IsInfoOpen()) {
    misc->generalPanel->ClosePanel();
    return;
  }
  ToWarSceneView* view = sceneView.Get();
  if (!view) return;
  if (view->formationPanel && view->formationPanel->IsMenuOpen()) {
    view->formationPanel->ClosePanel();
  } else if (view->generalPosPanel && view->generalPosPanel->IsMenuOpen()) {
    view->generalPosPanel->ClosePanel();
  } else if (view->policyPanel && view->policyPanel->IsMenuOpen()) {
    view->policyPanel->ClosePanel();
  }
}

}  // namespace ToWarScene
