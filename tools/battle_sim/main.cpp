// battle_sim --scenario N --left G --right G --seed S [--duel] [--max-frames N]: fights one battle of two
// generals of a scenario without a window, on the virtual clock of 1/60 s a frame, and prints how it went.
// A scripted player closes every dialogue and answers the command menu with the back action.
#include <climits>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "battle/WarScene.h"
#include "campaign/War.h"
#include "common/ScenarioFiles.h"
#include "common/ToolArgs.h"
#include "data/Info.h"
#include "data/records/Army.h"
#include "engine/App.h"
#include "engine/Files.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/ui/RectTransform.h"
#include "main/GameRoot.h"
#include "ui/hub/HubLayout.h"
#include "ui/hub/SceneLoader.h"

namespace {

using campaign::WarSide;
using WarScene::WarEnd;
using WarScene::WarSceneController;

// The clock's bound (99 ticks of 1.8 s at 60 frames a second, 10,692 frames) with room for the opening and
// the closing line.
constexpr long long kDefaultMaxFrames = 11000;
constexpr long long kMaxFrames = 10000000;
// The scripted player acts every this many frames: a dialogue's line is first completed, then closed.
constexpr int kPlayerPeriod = 20;

std::string UsageText() {
  std::vector<long long> scenarios = tools::ScenarioIndexes(engine::TextAssets::Root());
  for (long long& n : scenarios) ++n;
  return "usage: battle_sim --scenario N --left G --right G --seed S [options]\n"
         "Fights one battle of two generals of a scenario without a window, on the virtual clock of 1/60 s a\n"
         "frame: a war of two armies of one general each, the left one the computer's, the right one the\n"
         "player's. A scripted player closes every dialogue and answers the command menu with the back action.\n"
         "It prints the pair, the seed, how the battle ended and who lost, the frames to the end and to the\n"
         "hand-over, the clock, and each general's HP and MP at the end.\n"
         "  --scenario N      the scenario, counted from 1 (required): 1 to 10 (the built-in data set has " +
         tools::NumberList(scenarios) +
         ")\n"
         "  --left G          the left general (required): his name, or his index in the scenario counted from 0\n"
         "  --right G         the right general (required), the same way\n"
         "  --seed S          seed of the random numbers, 0 to " +
         std::to_string(LLONG_MAX) +
         " (required); the same\n"
         "                    arguments print the same\n"
         "  --duel            a duel: no troops, no flight and no skills on either side (default: off)\n"
         "  --max-frames N    frames before the run gives up, 1 to " +
         std::to_string(kMaxFrames) + " (default " + std::to_string(kDefaultMaxFrames) +
         ")\n"
         "  -h, --help        print this help and exit\n"
         "Exit codes: 0 the battle ended and was handed over, 1 it did not end within --max-frames or an error\n"
         "was raised, 2 a refused command line.\n";
}

struct Options {
  long long scenario = 0;
  std::string left, right;
  long long seed = 0;
  bool duel = false;
  long long maxFrames = kDefaultMaxFrames;
};

// A general by name, or by index when the text is a whole number; -1 when the scenario has none such.
int FindGeneral(const std::string& text) {
  data::Info& info = data::Info::Instance();
  if (const int* idx = info.generalIdx.Find(text)) return *idx;
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return -1;
  int idx = std::stoi(text);
  return idx < info.GeneralCount() ? idx : -1;
}

// The name of the first item of a general the tables lack ("" when all are there).
std::string MissingItem(const data::InfoBean::General& g) {
  data::Info& info = data::Info::Instance();
  if (!info.morvuIdx.Find(g.Weapon)) return "weapon \"" + g.Weapon + "\"";
  if (!info.morvuIdx.Find(g.Horse)) return "horse \"" + g.Horse + "\"";
  if (!info.forceSimpleIdx.Find(g.UseForce)) return "troop type \"" + g.UseForce + "\"";
  if (!info.formationSimpleIdx.Find(g.UseBattleArray)) return "formation \"" + g.UseBattleArray + "\"";
  return {};
}

const char* EndName(WarEnd end) {
  switch (end) {
    case WarEnd::Death: return "death";
    case WarEnd::Escape: return "flight";
    case WarEnd::SecKill: return "instant kill";
    case WarEnd::TimeOver: return "time out";
    case WarEnd::Surrender: return "surrender";
    case WarEnd::None: break;
  }
  return "none";
}

const char* SideName(WarSide side) {
  return side == WarSide::Left ? "left" : side == WarSide::Right ? "right" : "none";
}

// The pre-battle scene's set-up for a duel: no flight, no skills, the troops put aside for the duel.
void SetUpDuel(campaign::War& war) {
  war.isSolo = true;
  war.leftEscapeBan = war.rightEscapeBan = true;
  war.leftSkillBan = war.rightSkillBan = true;
  data::InfoBean::General& l = *war.leftGeneral;
  data::InfoBean::General& r = *war.rightGeneral;
  war.leftSoloForceBake1 = l.SoldierCur;
  war.leftSoloForceBake2 = l.KnightCur;
  war.rightSoloForceBake1 = r.SoldierCur;
  war.rightSoloForceBake2 = r.KnightCur;
  l.SoldierCur = l.KnightCur = 0;
  r.SoldierCur = r.KnightCur = 0;
}

// One frame of the scripted player.
void Play(WarSceneController& ctrl, long long frame) {
  if (frame % kPlayerPeriod != 0) return;
  WarScene::WarSceneView* view = ctrl.sceneView.Get();
  if (!view) return;
  WarScene::DialoguePanel* dialogue = view->dialoguePanel.Get();
  if (dialogue && dialogue->IsOpen()) {
    // The advance button is the whole panel: tapped near its bottom edge, below the line of text.
    engine::ui::Button* next = dialogue->nextBtn.Get();
    auto* rect = next ? next->GetObject().GetBehaviour<engine::ui::RectTransform>() : nullptr;
    if (std::optional<engine::ScreenRect> r = rect ? rect->screenRect() : std::nullopt)
      engine::Input::ScriptTap({r->center().x, r->y0 + 4});
  } else if (view->menuPanel.Get() && view->menuPanel->IsOpen()) {
    engine::Input::ScriptBack();
  }
}

struct Snapshot {
  int hp = 0, hpMax = 0, mp = 0, mpMax = 0;
};

Snapshot Take(const data::InfoBean::General* g) {
  if (!g) return {};
  return {g->HP, g->HPMax, g->MP, g->MPMax};
}

int Fight(const Options& o) {
  game::RootConfig config;
  config.seed = static_cast<uint64_t>(o.seed);
  game::GameRoot root(config);
  data::Info::Instance().CurrentTime = static_cast<int>(o.scenario - 1);
  data::Info::Instance().GetKingInfo(0);  // the first use loads the scenario into a new database
  data::Info& info = data::Info::Instance();
  info.GetMorvuInfo(0);
  info.GetForceInfo(0);  // troop types and formations load when first read, as the preparation reads them
  info.GetFormationInfo(0);

  int left = FindGeneral(o.left);
  int right = FindGeneral(o.right);
  std::string scenario = "scenario " + std::to_string(o.scenario);
  tools::ToolArgs refusal("battle_sim", UsageText());
  if (left < 0)
    return refusal.NotFound("--left", scenario + " has no general \"" + o.left + "\" (a name, or 0 to " +
                                          std::to_string(info.GeneralCount() - 1) + ")");
  if (right < 0)
    return refusal.NotFound("--right", scenario + " has no general \"" + o.right + "\" (a name, or 0 to " +
                                           std::to_string(info.GeneralCount() - 1) + ")");
  if (left == right) return refusal.NotFound("--right", "the same general as --left");
  data::InfoBean::General& lg = info.GetGeneralInfo(left);
  data::InfoBean::General& rg = info.GetGeneralInfo(right);
  for (auto [option, g] : {std::pair{"--left", &lg}, std::pair{"--right", &rg}})
    if (std::string missing = MissingItem(*g); !missing.empty())
      return refusal.NotFound(option, g->Name + "'s " + missing + " is not in the scenario's tables");

  // A war of two armies in memory, one general each.
  data::InfoBean::Army leftArmy, rightArmy;
  leftArmy.King = lg.King;
  leftArmy.Major = lg.Name;
  leftArmy.Generals = {lg.Name};
  rightArmy.King = rg.King;
  rightArmy.Major = rg.Name;
  rightArmy.Generals = {rg.Name};
  campaign::War& war = campaign::War::Instance();
  war.ArmyWar(leftArmy, rightArmy);
  war.SetLeft(0);
  war.SetRight(0);
  war.BakeGeneral();
  if (o.duel) SetUpDuel(war);

  std::printf("scenario %lld, seed %lld%s\n", o.scenario, o.seed, o.duel ? ", duel" : "");
  std::printf("left  %s (%d): STR %d, HP %d, MP %d\n", lg.Name.c_str(), left, lg.STR(), lg.HP, lg.MP);
  std::printf("right %s (%d): STR %d, HP %d, MP %d\n", rg.Name.c_str(), right, rg.STR(), rg.HP, rg.MP);

  ui::HubLayout::Build();  // the hub the title screen would have made
  if (!ui::SceneLoader::LoadScene(campaign::SceneType::War)) {
    std::fflush(stdout);
    std::fprintf(stderr, "battle_sim: the battle scene did not open\n");
    return 1;
  }
  engine::App& app = root.app();
  WarSceneController* ctrl = nullptr;
  long long endFrame = -1, handOverFrame = -1;
  int clock = 0;
  Snapshot ls, rs;
  WarEnd end = WarEnd::None;
  WarSide loser = WarSide::None;
  for (long long frame = 1; frame <= o.maxFrames; ++frame) {
    app.Step(1);
    if (!ctrl && endFrame < 0 && ui::SceneLoader::currentScene == campaign::SceneType::War)
      ctrl = engine::World::Instance().FindFirst<WarSceneController>();
    if (!ctrl) continue;
    if (endFrame < 0 && ctrl->isOver) {
      endFrame = frame;
      clock = ctrl->warTime;
      end = ctrl->warEnd;
      loser = ctrl->endLoseSide;
      ls = Take(war.leftGeneral);
      rs = Take(war.rightGeneral);
    }
    if (war.loseSide != WarSide::None) {  // written as the closing line is closed, just before the hand-over
      handOverFrame = frame;
      ctrl = nullptr;
      break;
    }
    Play(*ctrl, frame);
  }
  if (handOverFrame < 0) {
    std::fflush(stdout);
    std::fprintf(stderr, "battle_sim: the battle did not %s within %lld frames\n",
                 endFrame < 0 ? "end" : "reach its hand-over", o.maxFrames);
    return 1;
  }
  // The switch to the next scene runs to its end.
  for (int i = 0; i < 120 && ui::SceneLoader::IsSwitching(); ++i) app.Step(1);
  std::printf("ended by %s at frame %lld: the %s side lost\n", EndName(end), endFrame, SideName(loser));
  std::printf("hand-over at frame %lld to %s\n", handOverFrame,
              ui::SceneLoader::sceneNames().at(ui::SceneLoader::currentScene).c_str());
  std::printf("clock %d\n", clock);
  std::printf("left  HP %d/%d, MP %d/%d\n", ls.hp, ls.hpMax, ls.mp, ls.mpMax);
  std::printf("right HP %d/%d, MP %d/%d\n", rs.hp, rs.hpMax, rs.mp, rs.mpMax);
  root.ResetGameState();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  std::optional<long long> scenario, seed, maxFrames;
  tools::ToolArgs args("battle_sim", UsageText());
  args.Number("--scenario", 1, 10, &scenario, true);
  args.Text("--left", "a general's name or index", &o.left, true);
  args.Text("--right", "a general's name or index", &o.right, true);
  args.Number("--seed", 0, LLONG_MAX, &seed, true);
  args.Switch("--duel", &o.duel);
  args.Number("--max-frames", 1, kMaxFrames, &maxFrames);
  if (std::optional<int> exit = args.Parse(argc, argv)) return *exit;
  o.scenario = *scenario;
  o.seed = *seed;
  if (maxFrames) o.maxFrames = *maxFrames;
  std::vector<long long> scenarios = tools::ScenarioIndexes(engine::TextAssets::Root());
  bool found = false;
  for (long long n : scenarios) found = found || n + 1 == o.scenario;
  if (!found) {
    for (long long& n : scenarios) ++n;
    return args.NotFound("--scenario", "the data set has no scenario " + std::to_string(o.scenario) + "; it has " +
                                           tools::NumberList(scenarios));
  }
  try {
    return Fight(o);
  } catch (const std::exception& e) {
    std::fflush(stdout);
    std::fprintf(stderr, "battle_sim: error: %s\n", e.what());
    return 1;
  }
}
