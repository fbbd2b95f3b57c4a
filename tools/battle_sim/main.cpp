// battle_sim --scenario N --left G --right G --seed S [options]: fights one battle of two generals of a
// scenario and their troops without a window, on the virtual clock of 1/60 s a frame, and prints how it went.
// A scripted player closes every dialogue and gives the right side's commands of --commands by clicks on the
// command menu's buttons (the back action brings the menu for each), then answers the menu with the back
// action; with --auto the computer's rules drive both sides. With --window the same battle runs in a window
// and the player commands the right side with the mouse.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "SkillOptions.h"
#include "battle/ForceItem.h"
#include "battle/ForcePlacement.h"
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
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "formations/Formation.h"
#include "main/GameRoot.h"
#include "ui/hub/HubLayout.h"
#include "ui/hub/Misc.h"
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
// The most battles one --seeds range fights.
constexpr long long kMaxSeeds = 1000;

std::string UsageText() {
  std::vector<long long> scenarios = tools::ScenarioIndexes(engine::TextAssets::Root());
  for (long long& n : scenarios) ++n;
  return "usage: battle_sim --scenario N --left G --right G --seed S [options]\n"
         "Fights one battle of two generals of a scenario without a window, on the virtual clock of 1/60 s a\n"
         "frame: a war of two armies of one general each, the left one the computer's, the right one the\n"
         "player's. A scripted player closes every dialogue, clicks the commands of --commands on the command\n"
         "menu and otherwise answers it with the back action.\n"
         "It prints the pair, the seed, how the battle ended and who lost, the frames to the end and to the\n"
         "hand-over, the clock, each general's HP and MP and each side's living foot soldiers and knights at\n"
         "the end.\n"
         "  --scenario N      the scenario, counted from 1 (required): 1 to 10 (the built-in data set has " +
         tools::NumberList(scenarios) +
         ")\n"
         "  --left G          the left general (required): his name, or his index in the scenario counted from 0\n"
         "  --right G         the right general (required unless --mirror), the same way\n"
         "  --seed S          seed of the random numbers, 0 to " +
         std::to_string(LLONG_MAX) +
         " (required unless --seeds); the\n"
         "                    same arguments print the same\n"
         "  --seeds A-B       fight the same battle once for every seed from A to B instead of --seed (at most\n"
         "                    " +
         std::to_string(kMaxSeeds) +
         " seeds): one line a battle, then each side's share of wins\n"
         "  --mirror          both sides the same: the right side fights with a twin of the left general, his\n"
         "                    troops and his formation (not with --right, --right-troops or\n"
         "                    --right-formation); with --auto both sides are also led alike\n"
         "  --duel            a duel: no troops, no flight and no skills on either side (default: off)\n"
         "  --left-troops S[,K]   the left side's foot soldiers S and knights K (default: the general's\n"
         "                    own; K left out is 0), at most " +
         std::to_string(battle::kForcePoolSize) +
         " together\n"
         "  --right-troops S[,K]  the same for the right side\n"
         "  --left-formation F    the left side's formation: a short name of the formation table or its\n"
         "                    index 0 to 10 (9 the scattered, 10 the special formation; default: the\n"
         "                    general's own)\n"
         "  --right-formation F   the same for the right side\n"
         "  --commands LIST   the right side's commands, comma-separated, clicked in order on the command\n"
         "                    menu from its first opening (the back action opens it for each further one):\n"
         "                    forward, back, disperse, fallin, halt, guard, assault, ride, retreat, flee; a\n"
         "                    command whose button is off is skipped with a line saying so\n"
         "  --window          the battle in a window: the player commands the right side with the mouse (a\n"
         "                    click on the field opens the command menu, a drag moves the camera, Escape\n"
         "                    goes back) and no scripted player acts; not with --commands; --max-frames\n"
         "                    only when given\n"
         "  --auto            both sides by the computer's rules: both generals decide on their troops,\n"
         "                    the assault, riding out and flight, and cast from their full gauges (not with\n"
         "                    --commands); the output adds each side's skills requested and passive firings\n"
         "  --data DIR        the app's data folder: its data-file overrides are used and its mod file of the\n"
         "                    scenario is merged, so a mod general can fight (refused mods are said and left out)\n"
         "  --max-frames N    frames before the run gives up, 1 to " +
         std::to_string(kMaxFrames) + " (default " + std::to_string(kDefaultMaxFrames) + ")\n" +
         battlesim::SkillUsage() +
         "  -h, --help        print this help and exit\n"
         "A battle that does not end within --max-frames still prints the clock, both generals' HP and MP and\n"
         "the living soldiers at its last frame.\n"
         "Exit codes: 0 the battle ended and was handed over (with --seeds: every one of them), 1 it did not end\n"
         "within --max-frames or an error was raised, 2 a refused command line.\n";
}

struct Options {
  long long scenario = 0;
  std::string left, right;
  long long seed = 0;
  bool duel = false;
  bool mirror = false;
  // With --seeds: one line for the battle instead of the full report.
  bool brief = false;
  bool autoPlay = false;
  bool window = false;
  bool maxFramesGiven = false;
  long long maxFrames = kDefaultMaxFrames;
  std::string leftTroops, rightTroops, leftFormation, rightFormation, commands;
  std::string dataFolder;
  battlesim::SkillOptions skill;
};

// Troops "S" or "S,K"; nothing when malformed or above the pool.
std::optional<std::pair<int, int>> ParseTroops(const std::string& text) {
  size_t comma = text.find(',');
  std::string s = text.substr(0, comma);
  std::string k = comma == std::string::npos ? "0" : text.substr(comma + 1);
  auto number = [](const std::string& t) -> std::optional<int> {
    if (t.empty() || t.size() > 4 || t.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    return std::stoi(t);
  };
  std::optional<int> soldiers = number(s), knights = number(k);
  if (!soldiers || !knights || *soldiers + *knights > battle::kForcePoolSize) return std::nullopt;
  return std::pair{*soldiers, *knights};
}

// A command of the list: its name and its button on the command menu.
struct Command {
  std::string name;
  int button = 0;
};

const std::map<std::string, int>& Commands() {
  using WarScene::MenuPanel;
  static const std::map<std::string, int> commands = {
      {"forward", MenuPanel::kFrontRun}, {"back", MenuPanel::kFrontReturn}, {"disperse", MenuPanel::kDisperse},
      {"fallin", MenuPanel::kFallIn},    {"halt", MenuPanel::kHalt},        {"guard", MenuPanel::kGuard},
      {"assault", MenuPanel::kAssault},  {"ride", MenuPanel::kRide},        {"retreat", MenuPanel::kRetreat},
      {"flee", MenuPanel::kFlee},
  };
  return commands;
}

// The commands of a comma-separated list; the first unknown one in `bad`.
std::vector<Command> ParseCommands(const std::string& text, std::string& bad) {
  std::vector<Command> list;
  size_t at = 0;
  while (at <= text.size() && !text.empty()) {
    size_t end = text.find(',', at);
    std::string name = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    auto it = Commands().find(name);
    if (it == Commands().end()) {
      bad = name;
      return {};
    }
    list.push_back({name, it->second});
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return list;
}

// A formation by short name or index 0 to 10; -1 when the table has none such.
int FindFormation(const std::string& text) {
  data::Info& info = data::Info::Instance();
  if (const int* idx = info.formationSimpleIdx.Find(text)) return *idx;
  if (text.empty() || text.size() > 2 || text.find_first_not_of("0123456789") != std::string::npos) return -1;
  int idx = std::stoi(text);
  if (idx == formations::Formation::kScatteredIndex || idx == formations::Formation::kSpecialIndex) return idx;
  return idx < std::min(info.FormationCount(), formations::Formation::kScatteredIndex) ? idx : -1;
}

// The side fights in that formation: his own code for a formation of the table, else the side's flag.
void UseFormation(campaign::War& war, WarSide side, data::InfoBean::General& g, int idx) {
  bool left = side == WarSide::Left;
  if (idx == formations::Formation::kScatteredIndex)
    (left ? war.leftFormationRandom : war.rightFormationRandom) = true;
  else if (idx == formations::Formation::kSpecialIndex)
    (left ? war.leftTaiGongFormation : war.rightTaiGongFormation) = true;
  else
    g.UseBattleArray = data::Info::Instance().GetFormationInfo(idx).Simple;
}

// Living foot soldiers and knights of a side's pool.
std::pair<int, int> Living(WarSide side) {
  std::pair<int, int> n{0, 0};
  ui::Misc* hub = ui::Misc::Instance();
  if (!hub) return n;
  for (const engine::Handle<engine::Object>& h : side == WarSide::Left ? hub->leftForce : hub->rightForce) {
    engine::Object* o = h.Get();
    auto* f = o ? o->GetBehaviour<WarScene::ForceItem>() : nullptr;
    if (!f || f->IsDeath()) continue;
    ++(f->isKnight ? n.second : n.first);
  }
  return n;
}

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

std::optional<engine::ScreenRect> ScreenRectOf(const engine::Object& o) {
  auto* rect = o.GetBehaviour<engine::ui::RectTransform>();
  return rect ? rect->screenRect() : std::nullopt;
}

// One frame of the scripted player: it taps through the dialogues, clicks the next command's button on an open
// command menu and otherwise closes it, and opens the menu with the back action while commands are left.
void Play(WarSceneController& ctrl, long long frame, std::deque<Command>& pending) {
  if (frame % kPlayerPeriod != 0) return;
  WarScene::WarSceneView* view = ctrl.sceneView.Get();
  if (!view) return;
  WarScene::DialoguePanel* dialogue = view->dialoguePanel.Get();
  WarScene::MenuPanel* menu = view->menuPanel.Get();
  if (dialogue && dialogue->IsOpen()) {
    // The advance button is the whole panel: tapped near its bottom edge, below the line of text.
    engine::ui::Button* next = dialogue->nextBtn.Get();
    if (std::optional<engine::ScreenRect> r = next ? ScreenRectOf(next->GetObject()) : std::nullopt)
      engine::Input::ScriptTap({r->center().x, r->y0 + 4});
  } else if (view->skillPanel.Get() && view->skillPanel->IsOpen()) {
    engine::Input::ScriptBack();
  } else if (menu && menu->IsOpen()) {
    if (pending.empty()) {
      engine::Input::ScriptBack();
      return;
    }
    Command c = pending.front();
    pending.pop_front();
    engine::ui::Button* button = menu->menuBtnList[static_cast<size_t>(c.button)].Get();
    std::optional<engine::ScreenRect> r = button ? ScreenRectOf(button->GetObject()) : std::nullopt;
    if (!button || !button->interactable() || !r) {
      std::printf("command %s at frame %lld: its button is off\n", c.name.c_str(), frame);
      engine::Input::ScriptBack();
      return;
    }
    std::printf("command %s at frame %lld\n", c.name.c_str(), frame);
    engine::Input::ScriptTap(r->center());
  } else if (!pending.empty() && !ctrl.isPause && !ctrl.isOver && !ctrl.isSkill) {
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

// The state of the field: the clock, both generals' HP and MP, each side's living soldiers.
void PrintField(int clock, const Snapshot& ls, const Snapshot& rs, std::pair<int, int> leftAlive,
                std::pair<int, int> rightAlive) {
  std::printf("clock %d\n", clock);
  std::printf("left  HP %d/%d, MP %d/%d\n", ls.hp, ls.hpMax, ls.mp, ls.mpMax);
  std::printf("right HP %d/%d, MP %d/%d\n", rs.hp, rs.hpMax, rs.mp, rs.mpMax);
  std::printf("living: left %d foot, %d knights; right %d foot, %d knights\n", leftAlive.first, leftAlive.second,
              rightAlive.first, rightAlive.second);
}

// The right general becomes the left one's twin: the same record (abilities, items, skills, troops, troop type
// and formation), with his own place in the table and his own ruler.
void MakeTwin(campaign::War& war, const data::InfoBean::General& left, data::InfoBean::General& right) {
  const int sequence = right.Sequence;
  const std::string king = right.King;
  right = left;
  right.Sequence = sequence;
  right.King = king;
  war.rightFormationRandom = war.leftFormationRandom;
  war.rightTaiGongFormation = war.leftTaiGongFormation;
}

// What one battle came to, for a run over seeds.
struct Outcome {
  bool handedOver = false;
  WarSide loser = WarSide::None;
};

int Fight(const Options& o, Outcome* outcome = nullptr) {
  game::RootConfig config;
  config.seed = static_cast<uint64_t>(o.seed);
  config.headless = !o.window;
  config.dataFolder = o.dataFolder;
  game::GameRoot root(config);
  data::Info::Instance().CurrentTime = static_cast<int>(o.scenario - 1);
  data::Info::Instance().GetKingInfo(0);  // the first use loads the scenario into a new database
  data::Info& info = data::Info::Instance();
  info.GetMorvuInfo(0);
  info.GetForceInfo(0);  // troop types and formations load when first read, as the preparation reads them
  info.GetFormationInfo(0);

  int left = FindGeneral(o.left);
  // The twin of a mirrored battle takes the place of another general of the scenario.
  int right = o.mirror ? (left == 0 ? 1 : 0) : FindGeneral(o.right);
  std::string scenario = "scenario " + std::to_string(o.scenario);
  tools::ToolArgs refusal("battle_sim", UsageText());
  if (left < 0)
    return refusal.NotFound("--left", scenario + " has no general \"" + o.left + "\" (a name, or 0 to " +
                                          std::to_string(info.GeneralCount() - 1) + ")");
  if (right < 0)
    return refusal.NotFound("--right", scenario + " has no general \"" + o.right + "\" (a name, or 0 to " +
                                           std::to_string(info.GeneralCount() - 1) + ")");
  if (left == right) return refusal.NotFound("--right", "the same general as --left");
  if (o.mirror && right >= info.GeneralCount())
    return refusal.NotFound("--mirror", scenario + " has no second general to be the twin");
  battlesim::SkillCaster caster(o.skill);
  if (caster.Wanted())
    if (std::optional<std::string> none = caster.Resolve())
      return refusal.NotFound(o.skill.script ? "--skill" : "--skill-number", *none);
  data::InfoBean::General& lg = info.GetGeneralInfo(left);
  data::InfoBean::General& rg = info.GetGeneralInfo(right);
  int leftFormation = -1, rightFormation = -1;
  for (auto [option, text, idx] : {std::tuple{"--left-formation", &o.leftFormation, &leftFormation},
                                   std::tuple{"--right-formation", &o.rightFormation, &rightFormation}}) {
    if (text->empty()) continue;
    *idx = FindFormation(*text);
    if (*idx < 0)
      return refusal.NotFound(option, scenario + " has no formation \"" + *text + "\" (a short name, or 0 to " +
                                          std::to_string(std::min(info.FormationCount(), 9) - 1) + ", 9 or 10)");
  }
  for (auto [option, g] : {std::pair{"--left", &lg}, std::pair{"--right", &rg}})
    if (std::string missing = MissingItem(*g); !missing.empty())
      return refusal.NotFound(option, g->Name + "'s " + missing + " is not in the scenario's tables");
  for (auto [text, g] : {std::pair{&o.leftTroops, &lg}, std::pair{&o.rightTroops, &rg}}) {
    if (text->empty()) continue;
    std::pair<int, int> troops = *ParseTroops(*text);
    g->SoldierCur = troops.first;
    g->KnightCur = troops.second;
  }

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
  if (leftFormation >= 0) UseFormation(war, WarSide::Left, lg, leftFormation);
  if (rightFormation >= 0) UseFormation(war, WarSide::Right, rg, rightFormation);
  if (o.mirror) MakeTwin(war, lg, rg);  // after the bake: the end of the battle gives him back his own record
  if (o.duel) SetUpDuel(war);

  if (!o.brief) {
    std::printf("scenario %lld, seed %lld%s%s\n", o.scenario, o.seed, o.duel ? ", duel" : "",
                o.mirror ? ", mirrored" : "");
    std::printf("left  %s (%d): STR %d, HP %d, MP %d\n", lg.Name.c_str(), left, lg.STR(), lg.HP, lg.MP);
    if (o.mirror)
      std::printf("right %s (twin, in the place of %d): STR %d, HP %d, MP %d\n", rg.Name.c_str(), right, rg.STR(),
                  rg.HP, rg.MP);
    else
      std::printf("right %s (%d): STR %d, HP %d, MP %d\n", rg.Name.c_str(), right, rg.STR(), rg.HP, rg.MP);
  }

  ui::HubLayout::Build();  // the hub the title screen would have made
  // What the preparation does: both sides placed, their attack sums.
  battle::SetModel(lg, WarSide::Left);
  battle::SetModel(rg, WarSide::Right);
  if (!o.duel) {
    battle::SetForceAttack(lg, rg, WarSide::Left);
    battle::SetForceAttack(rg, lg, WarSide::Right);
  }
  if (!o.brief)
    std::printf("troops: left %d foot, %d knights; right %d foot, %d knights\n", lg.SoldierCur, lg.KnightCur,
                rg.SoldierCur, rg.KnightCur);
  std::string unused;
  std::deque<Command> pending;
  for (const Command& c : ParseCommands(o.commands, unused)) pending.push_back(c);
  bool started = false;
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
  std::pair<int, int> leftAlive, rightAlive;
  // Skills asked of the dispatcher and passive firings, per side.
  std::pair<int, int> leftSkills, rightSkills;
  auto skillsOf = [](WarScene::GeneralItem* g) {
    return g ? std::pair{g->magicRequests, g->passiveFirings} : std::pair{0, 0};
  };
  // In a window a player's battle may take its time: the frame limit only when asked for.
  const long long maxFrames = o.window && !o.maxFramesGiven ? kMaxFrames : o.maxFrames;
  if (o.window)
    std::printf(
        "in the window: click the field for the command menu, drag to move the camera, Escape to go "
        "back\n");
  std::fflush(stdout);
  bool closed = false;
  for (long long frame = 1; frame <= maxFrames; ++frame) {
    app.Step(1);
    if (app.IsQuitting()) {
      closed = true;
      break;
    }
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
      leftAlive = Living(WarSide::Left);
      rightAlive = Living(WarSide::Right);
      leftSkills = skillsOf(ctrl->leftGeneral.Get());
      rightSkills = skillsOf(ctrl->rightGeneral.Get());
    }
    if (!started && !ctrl->isPause && !ctrl->isOver) {
      started = true;
      if (o.autoPlay)
        for (WarScene::GeneralItem* g : {ctrl->leftGeneral.Get(), ctrl->rightGeneral.Get()})
          if (g) g->isAiAction = true;
    }
    if (war.loseSide != WarSide::None) {  // written as the closing line is closed, just before the hand-over
      handOverFrame = frame;
      ctrl = nullptr;
      break;
    }
    caster.OnFrame(app, *ctrl, frame);
    if (!o.window) Play(*ctrl, frame, pending);
  }
  if (closed) {
    std::fflush(stdout);
    std::fprintf(stderr, "battle_sim: the window was closed before the battle was handed over\n");
    return 1;
  }
  if (handOverFrame < 0) {
    if (o.brief) {
      std::printf("seed %lld: not ended within %lld frames\n", o.seed, maxFrames);
    } else if (endFrame >= 0) {
      // Ended, but the closing line was never closed: the field as it was at the end.
      std::printf("ended by %s at frame %lld: the %s side lost; no hand-over by frame %lld\n", EndName(end), endFrame,
                  SideName(loser), maxFrames);
      PrintField(clock, ls, rs, leftAlive, rightAlive);
      caster.Report();
    } else {
      // Still fighting: the field as it is at the last frame.
      std::printf("still on at frame %lld\n", maxFrames);
      PrintField(ctrl ? ctrl->warTime : 0, Take(war.leftGeneral), Take(war.rightGeneral), Living(WarSide::Left),
                 Living(WarSide::Right));
      caster.Report();
    }
    std::fflush(stdout);
    std::fprintf(stderr, "battle_sim: the battle did not %s within %lld frames\n",
                 endFrame < 0 ? "end" : "reach its hand-over", maxFrames);
    root.ResetGameState();
    return 1;
  }
  // The switch to the next scene runs to its end.
  for (int i = 0; i < 120 && ui::SceneLoader::IsSwitching(); ++i) app.Step(1);
  if (outcome) {
    outcome->handedOver = true;
    outcome->loser = loser;
  }
  if (o.brief) {
    std::printf("seed %lld: ended by %s at frame %lld: the %s side lost; living: left %d, right %d\n", o.seed,
                EndName(end), endFrame, SideName(loser), leftAlive.first + leftAlive.second,
                rightAlive.first + rightAlive.second);
    if (ui::Misc* hub = ui::Misc::Instance()) hub->RecycleMagic();
    root.ResetGameState();
    return 0;
  }
  std::printf("ended by %s at frame %lld: the %s side lost\n", EndName(end), endFrame, SideName(loser));
  std::printf("hand-over at frame %lld to %s\n", handOverFrame,
              ui::SceneLoader::sceneNames().at(ui::SceneLoader::currentScene).c_str());
  PrintField(clock, ls, rs, leftAlive, rightAlive);
  if (o.autoPlay)
    std::printf("skills requested: left %d, right %d; passive firings: left %d, right %d\n", leftSkills.first,
                rightSkills.first, leftSkills.second, rightSkills.second);
  bool stripWritten = caster.Report();
  // Effects are not pooled: they go when the next internal affairs open, as in the game.
  if (ui::Misc* hub = ui::Misc::Instance()) hub->RecycleMagic();
  root.ResetGameState();
  if (!stripWritten) return 1;
  return 0;
}

// "A-B" with A <= B, both whole numbers, at most kMaxSeeds seeds; nothing otherwise.
std::optional<std::pair<long long, long long>> ParseSeeds(const std::string& text) {
  size_t dash = text.find('-');
  if (dash == std::string::npos) return std::nullopt;
  auto number = [](const std::string& t) -> std::optional<long long> {
    if (t.empty() || t.size() > 18 || t.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    return std::stoll(t);
  };
  std::optional<long long> a = number(text.substr(0, dash)), b = number(text.substr(dash + 1));
  if (!a || !b || *a > *b || *b - *a >= kMaxSeeds) return std::nullopt;
  return std::pair{*a, *b};
}

// The same battle once for every seed of the range, one line each, then each side's share of the wins.
int FightSeeds(Options o, std::pair<long long, long long> range) {
  o.brief = true;
  std::printf("scenario %lld, seeds %lld to %lld%s\n", o.scenario, range.first, range.second,
              o.mirror ? ", mirrored" : "");
  std::fflush(stdout);
  long long fought = 0, leftWins = 0, rightWins = 0, unfinished = 0;
  int exit = 0;
  for (long long seed = range.first; seed <= range.second; ++seed) {
    o.seed = seed;
    Outcome outcome;
    int code = Fight(o, &outcome);
    if (code == tools::kRefused) return code;
    ++fought;
    if (!outcome.handedOver) {
      ++unfinished;
      exit = 1;
    } else if (outcome.loser == WarSide::Right) {
      ++leftWins;
    } else if (outcome.loser == WarSide::Left) {
      ++rightWins;
    }
    std::fflush(stdout);
  }
  auto share = [fought](long long n) {
    return fought ? 100.0 * static_cast<double>(n) / static_cast<double>(fought) : 0.0;
  };
  std::printf("wins over %lld battles: left %lld (%.1f %%), right %lld (%.1f %%)", fought, leftWins, share(leftWins),
              rightWins, share(rightWins));
  if (unfinished) std::printf(", not ended %lld (%.1f %%)", unfinished, share(unfinished));
  std::printf("\n");
  return exit;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  std::optional<long long> scenario, seed, maxFrames;
  tools::ToolArgs args("battle_sim", UsageText());
  args.Number("--scenario", 1, 10, &scenario, true);
  args.Text("--left", "a general's name or index", &o.left, true);
  args.Text("--right", "a general's name or index", &o.right);
  args.Number("--seed", 0, LLONG_MAX, &seed);
  std::string seeds;
  args.Text("--seeds", "a range of seeds A-B", &seeds);
  args.Switch("--mirror", &o.mirror);
  args.Switch("--duel", &o.duel);
  args.Switch("--auto", &o.autoPlay);
  args.Switch("--window", &o.window);
  args.Number("--max-frames", 1, kMaxFrames, &maxFrames);
  args.Text("--left-troops", "S or S,K", &o.leftTroops);
  args.Text("--right-troops", "S or S,K", &o.rightTroops);
  args.Text("--left-formation", "a formation", &o.leftFormation);
  args.Text("--right-formation", "a formation", &o.rightFormation);
  args.Text("--commands", "a list of commands", &o.commands);
  args.Text("--data", "a folder", &o.dataFolder);
  battlesim::DeclareSkillOptions(args, o.skill);
  if (std::optional<int> exit = args.Parse(argc, argv)) return *exit;
  if (o.right.empty() && !o.mirror) return args.Refuse("--right", "is required (a general's name or index)");
  if (!seed && seeds.empty())
    return args.Refuse("--seed", "is required (" + tools::WholeNumberText(0, LLONG_MAX) + ")");
  if (seed && !seeds.empty()) return args.Refuse("--seeds", "give --seed or --seeds, not both");
  std::optional<std::pair<long long, long long>> range;
  if (!seeds.empty()) {
    range = ParseSeeds(seeds);
    if (!range)
      return args.Refuse("--seeds", "must be A-B, whole numbers from 0 with A at most B and at most " +
                                        std::to_string(kMaxSeeds) + " seeds, got \"" + seeds + "\"");
  }
  if (o.mirror) {
    for (auto [option, given] :
         {std::pair{"--right", !o.right.empty()}, std::pair{"--right-troops", !o.rightTroops.empty()},
          std::pair{"--right-formation", !o.rightFormation.empty()}})
      if (given) return args.Refuse(option, "not with --mirror: the right side is the left one's twin");
  }
  if (range && (o.window || o.skill.script || o.skill.number))
    return args.Refuse("--seeds", o.window ? "not with --window" : "not with a skill cast (--skill, --skill-number)");
  o.scenario = *scenario;
  o.seed = seed.value_or(0);
  if (maxFrames) o.maxFrames = *maxFrames;
  o.maxFramesGiven = maxFrames.has_value();
  if (std::optional<int> refused = battlesim::CheckSkillOptions(args, o.skill)) return *refused;
  if (!o.dataFolder.empty() && !engine::Files::FolderExists(o.dataFolder))
    return args.NotFound("--data", "no folder " + o.dataFolder);
  for (auto [option, text] : {std::pair{"--left-troops", &o.leftTroops}, std::pair{"--right-troops", &o.rightTroops}})
    if (!text->empty() && !ParseTroops(*text))
      return args.Refuse(option, "must be S or S,K, whole numbers of at most " +
                                     std::to_string(battle::kForcePoolSize) + " together, got \"" + *text + "\"");
  if (o.autoPlay && !o.commands.empty())
    return args.Refuse("--commands", "not with --auto: the computer gives both sides' commands");
  if (o.window && !o.commands.empty())
    return args.Refuse("--commands", "not with --window: the player gives the commands with the mouse");
  if (std::string bad; !o.commands.empty() && (ParseCommands(o.commands, bad).empty() || !bad.empty()))
    return args.Refuse("--commands", "unknown command \"" + bad + "\"");
  std::vector<long long> scenarios = tools::ScenarioIndexes(engine::TextAssets::Root());
  bool found = false;
  for (long long n : scenarios) found = found || n + 1 == o.scenario;
  if (!found) {
    for (long long& n : scenarios) ++n;
    return args.NotFound("--scenario", "the data set has no scenario " + std::to_string(o.scenario) + "; it has " +
                                           tools::NumberList(scenarios));
  }
  try {
    if (range) return FightSeeds(o, *range);
    return Fight(o);
  } catch (const std::exception& e) {
    std::fflush(stdout);
    std::fprintf(stderr, "battle_sim: error: %s\n", e.what());
    return 1;
  }
}
