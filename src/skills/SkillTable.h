// The table that joins the effect families to the dispatcher: per Script the placement handler with the
// template its effect starts from and the general's casting pose, per template number the builder of the
// template's object tree, and the combo Scripts with the skills they cast. Each family registers its own
// numbers; the dispatcher and the template registry include no family's header.
#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <vector>

#include "campaign/War.h"
#include "engine/Object.h"

namespace skills {

class SkillController;

class SkillTable {
 public:
  // Places the effects of skill `idx` (whose Script chose the handler) for `side`.
  using Handler =
      std::function<void(SkillController& ctrl, campaign::WarSide side, int idx, bool isPassive, int script)>;
  // Dresses a new, inactive template object: its effect component, named children, animators, triggers.
  using Builder = std::function<void(engine::Object& prefab)>;

  // What the dispatcher knows of a Script a family places: the number of the template its effect starts
  // from and the casting pose of the general (0 the plain one, 2 to 5 the skill poses).
  struct Script {
    int script = 0;
    int templateNumber = -1;
    int pose = 0;
  };

  // The table of the game, filled by every family on first use.
  static SkillTable& Instance();

  // One handler places every Script listed; each comes with its template and pose.
  void AddHandler(std::initializer_list<Script> scripts, Handler handler);
  void AddTemplate(int number, Builder builder);
  // A Script that places nothing of its own and casts the skills listed (by skill index) in turn.
  void AddCombo(int script, std::vector<int> skills);
  const Handler* HandlerOf(int script) const;
  const Builder* BuilderOf(int number) const;
  const Script* ScriptOf(int script) const;
  const std::vector<int>* ComboOf(int script) const;
  // Every Script a family registered, by number.
  const std::map<int, Script>& Scripts() const { return scripts_; }

 private:
  std::map<int, Handler> handlers_;
  std::map<int, Script> scripts_;
  std::map<int, Builder> builders_;
  std::map<int, std::vector<int>> combos_;
};

// The families, each in its own files.
void RegisterSupport(SkillTable& table);
void RegisterPointStrikes(SkillTable& table);
void RegisterHomingStrikes(SkillTable& table);
void RegisterStrikesAndLocks(SkillTable& table);
void RegisterBarrages(SkillTable& table);
void RegisterAreaBarrages(SkillTable& table);
void RegisterSweeps(SkillTable& table);
void RegisterLastingAreas(SkillTable& table);

}  // namespace skills
