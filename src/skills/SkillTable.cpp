/*
 * Holds the lookup maps that connect script and template numbers to the code of the effect
 * families. The first Instance call runs the families' Register functions; afterwards the
 * dispatcher looks entries up by number and gets nullptr for an unknown one.
 */
#include "skills/SkillTable.h"

#include <utility>

namespace skills {

SkillTable& SkillTable::Instance() {
  static SkillTable table = [] {
    SkillTable t;
    // One line per family.
    RegisterSupport(t);
    RegisterPointStrikes(t);
    RegisterHomingStrikes(t);
    RegisterStrikesAndLocks(t);
    RegisterBarrages(t);
    RegisterAreaBarrages(t);
    RegisterSweeps(t);
    RegisterLastingAreas(t);
    return t;
  }();
  return table;
}

// Handler and Script record are stored together, so a Script with a handler also has its template
// and pose. Registering a number twice replaces the earlier entry.
void SkillTable::AddHandler(std::initializer_list<Script> scripts, Handler handler) {
  for (const Script& s : scripts) {
    handlers_[s.script] = handler;
    scripts_[s.script] = s;
  }
}

void SkillTable::AddTemplate(int number, Builder builder) { builders_[number] = std::move(builder); }

void SkillTable::AddCombo(int script, std::vector<int> skills) { combos_[script] = std::move(skills); }

const SkillTable::Handler* SkillTable::HandlerOf(int script) const {
  auto it = handlers_.find(script);
  return it == handlers_.end() ? nullptr : &it->second;
}

const SkillTable::Builder* SkillTable::BuilderOf(int number) const {
  auto it = builders_.find(number);
  return it == builders_.end() ? nullptr : &it->second;
}

const SkillTable::Script* SkillTable::ScriptOf(int script) const {
  auto it = scripts_.find(script);
  return it == scripts_.end() ? nullptr : &it->second;
}

const std::vector<int>* SkillTable::ComboOf(int script) const {
  auto it = combos_.find(script);
  return it == combos_.end() ? nullptr : &it->second;
}

}  // namespace skills
