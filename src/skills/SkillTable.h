// The table that joins the effect families to the dispatcher: per Script the placement handler, per template
// number the builder of the template's object tree. Each family registers its own numbers; the dispatcher and
// the template registry include no family's header.
#pragma once

#include <functional>
#include <initializer_list>
#include <map>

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

  // The table of the game, filled by every family on first use.
  static SkillTable& Instance();

  void AddHandler(std::initializer_list<int> scripts, Handler handler);
  void AddTemplate(int number, Builder builder);
  const Handler* HandlerOf(int script) const;
  const Builder* BuilderOf(int number) const;

 private:
  std::map<int, Handler> handlers_;
  std::map<int, Builder> builders_;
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
