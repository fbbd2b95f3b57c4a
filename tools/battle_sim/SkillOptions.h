// battle_sim's skill options: one cast of a chosen skill at a chosen frame, what became of it, and a strip of
// frames of the cast written as one picture.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "battle/WarScene.h"
#include "campaign/War.h"
#include "common/ToolArgs.h"
#include "engine/App.h"
#include "engine/Handle.h"
#include "engine/Image.h"

namespace skills {
class SkillItem;
}

namespace battlesim {

struct SkillOptions {
  std::optional<long long> script;  // --skill SCRIPT: the first skill of the table with that Script
  std::optional<long long> number;  // --skill-number N
  std::string side = "right";       // left, right or both
  bool passive = false;
  std::optional<long long> at;  // frames after the first resume (default 0: at once)
  std::string strip;
  std::optional<long long> stripEvery, stripCount;
};

// The help lines of the options.
std::string SkillUsage();
void DeclareSkillOptions(tools::ToolArgs& args, SkillOptions& o);
// A refusal of a combination of the options (exit code), or nothing.
std::optional<int> CheckSkillOptions(const tools::ToolArgs& args, const SkillOptions& o);

// Drives the cast through the battle and reports on it.
class SkillCaster {
 public:
  explicit SkillCaster(const SkillOptions& o) : o_(o) {}
  bool Wanted() const { return o_.script || o_.number; }
  // Finds the skill once the data set is loaded; a refusal line when there is none such.
  std::optional<std::string> Resolve();
  // After every frame of the battle, with the frame's number.
  void OnFrame(engine::App& app, WarScene::WarSceneController& ctrl, long long frame);
  // The lines of the output; writes the strip. False when the strip could not be written.
  bool Report();

 private:
  struct Effect {
    engine::Handle<skills::SkillItem> item;
    int idx = 0;
    std::string name;
    campaign::WarSide side = campaign::WarSide::None;
    long long placed = -1, ended = -1;
    int foot0 = 0, knights0 = 0;  // the side's troops when it was placed
    int foot = 0, knights = 0;    // and when it ended
  };
  struct Cast {
    campaign::WarSide side = campaign::WarSide::None;
    long long frame = -1, closed = -1;
    int phase = 0;  // the dispatcher's number of the phase the cast opened
  };
  void CastNow(WarScene::WarSceneController& ctrl, long long frame);

  SkillOptions o_;
  int idx_ = 0;
  long long firstResume_ = -1;
  bool cast_ = false;
  long long frame_ = 0;
  std::vector<Cast> casts_;
  std::vector<Effect> effects_;
  std::vector<engine::Image> shots_;
  int stripStandIns_ = 0;  // effect pictures on the strip's frames that no folder had
};

}  // namespace battlesim
