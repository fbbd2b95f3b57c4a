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

void SkillTable::AddHandler(std::initializer_list<int> scripts, Handler handler) {
  for (int s : scripts) handlers_[s] = handler;
}

void SkillTable::AddTemplate(int number, Builder builder) { builders_[number] = std::move(builder); }

const SkillTable::Handler* SkillTable::HandlerOf(int script) const {
  auto it = handlers_.find(script);
  return it == handlers_.end() ? nullptr : &it->second;
}

const SkillTable::Builder* SkillTable::BuilderOf(int number) const {
  auto it = builders_.find(number);
  return it == builders_.end() ? nullptr : &it->second;
}

}  // namespace skills
