#include "main/GameRoot.h"

#include <chrono>

#include <stdexcept>
#include <utility>

#include "battle/SkillHost.h"
#include "campaign/Controller.h"
#include "campaign/Tournament.h"
#include "campaign/War.h"
#include "data/Info.h"
#include "data/ModPaths.h"
#include "data/SectionReader.h"
#include "engine/Assets.h"
#include "engine/Files.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "frontend/LaunchScene.h"
#include "main/SceneTable.h"
#include "saves/Paths.h"
#include "saves/RecordPanels.h"
#include "saves/RecordSaveHost.h"
#include "skills/SkillController.h"
#include "ui/common/DialoguePanel.h"
#include "ui/hub/HubLayout.h"
#include "ui/hub/Misc.h"
#include "ui/hub/SaveHost.h"
#include "ui/hub/SceneLoader.h"
#include "ui/hub/TimerManager.h"

namespace game {
namespace {

GameRoot* gCurrent = nullptr;

// The battle asks whether its duel belongs to the tournament, which then takes the result.
class TournamentBattleHost final : public battle::BattleHost {
 public:
  int matchState() const override { return campaign::Tournament::Instance().matchState; }
};

TournamentBattleHost gTournamentHost;

engine::AppConfig AppConfigOf(const RootConfig& config) {
  engine::AppConfig app;
  app.headless = config.headless;
  app.seed = config.seed;
  app.fullScreenAvailable = config.fullScreenAvailable;
  return app;
}

void CloseDialogue(engine::Handle<ui::Common::DialoguePanel>& handle) {
  if (ui::Common::DialoguePanel* panel = handle.Get())
    if (panel->IsOpen()) panel->ClosePanel();
}

}  // namespace

GameRoot::GameRoot(RootConfig config) : config_(std::move(config)) {
  if (gCurrent) throw std::logic_error("a game root is already running");
  app_ = std::make_unique<engine::App>(AppConfigOf(config_));
  try {
    Start();
  } catch (...) {
    // Nothing of a start-up that failed halfway stays behind for the next root.
    Stop();
    throw;
  }
  gCurrent = this;
}

void GameRoot::Start() {
  if (!config_.assetsFolder.empty()) {
    engine::TextAssets::SetRoot(config_.assetsFolder);
    engine::Assets::SetRoot(config_.assetsFolder);
  }
  data::SectionReader::SetDataFolder(config_.dataFolder);
  data::ModPaths::SetBaseFolder(config_.dataFolder);
  if (!config_.dataFolder.empty()) saves::Paths::SetBase(config_.dataFolder);

  // Writes cut short by a kill or a power cut leave their hidden temporary files behind; an hour on, no
  // write of this or another running game still owns one.
  if (!config_.dataFolder.empty())
    for (const std::string& folder : {saves::Paths::Instance().GetRecordPath(), data::ModPaths::GetModPath()})
      engine::Files::RemoveStaleTemporaries(folder, std::chrono::hours(1));

  campaign::Controller& controller = campaign::Controller::Instance();
  if (!config_.settingsFile.empty()) engine::Preferences::SetPath(config_.settingsFile);
  campaign::Controller::InstallLoadStep();
  host_ = std::make_unique<GameHost>(*app_);
  controller.SetHost(host_.get());
  // The launcher's creation steps: the rule constants, the settings, the window.
  frontend::Launch::Create();
  saveHost_ = std::make_unique<saves::RecordSaveHost>();
  ui::SaveHost::Install(saveHost_.get());
  skills::InstallSkills();  // every battle casts through the skill dispatcher
  // The load and save dialogs call the save service, so the hub gets them from here.
  ui::HubLayout::AddSharedScreen(saves::Common::BuildRecordPanels);
  battle::SetBattleHost(&gTournamentHost);

  if (config_.registerScenes) {
    RegisterGameScenes();
    engine::World::Instance().RegisterScene(frontend::Launch::kSceneName, frontend::Launch::Build);
  }
}

GameRoot::~GameRoot() {
  ResetGameState();
  Stop();
  gCurrent = nullptr;
}

void GameRoot::Stop() {
  ui::HubLayout::ClearSharedScreens();
  battle::SetSkillHostFactory(nullptr);
  battle::SetBattleHost(nullptr);
  ui::SaveHost::Install(nullptr);
  saveHost_.reset();
  saves::Paths::SetBase("");
  campaign::Controller::Instance().SetHost(nullptr);
  host_.reset();
  ui::SceneLoader::Reset();
  data::SectionReader::SetDataFolder("");
  data::ModPaths::SetBaseFolder("");
  app_.reset();
}

int GameRoot::Run() {
  Launch();
  return app_->Run();
}

void GameRoot::Launch() {
  if (engine::World::Instance().HasScene(frontend::Launch::kSceneName)) {
    engine::World::Instance().LoadScene(frontend::Launch::kSceneName);
  } else {
    ui::SceneLoader::LoadScene(campaign::SceneType::Start);
  }
}

void GameRoot::ResetGameState() {
  data::Info::Reset();
  campaign::War::Reset();
  campaign::Tournament::Instance().Reset();
  campaign::Controller::Reset();
  campaign::Controller& controller = campaign::Controller::Instance();
  controller.LoadPreferences();
  if (host_) controller.SetHost(host_.get());
  ui::TimerManager::instance().RemoveAllHandler();
  if (ui::Misc* hub = ui::Misc::Instance()) {
    CloseDialogue(hub->dialoguePanel1);
    CloseDialogue(hub->dialoguePanel);
    hub->RecycleForce();
    hub->RecycleMagic();
  }
}

GameRoot* GameRoot::Current() { return gCurrent; }

}  // namespace game
