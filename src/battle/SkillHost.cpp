/*
 * Holds the installed skill factory and battle host, and supplies a default object where none is
 * installed.
 */
#include "battle/SkillHost.h"

#include <utility>

namespace battle {
namespace {

SkillHostFactory& Factory() {
  static SkillHostFactory factory;
  return factory;
}

BattleHost*& InstalledHost() {
  static BattleHost* host = nullptr;
  return host;
}

}  // namespace

void SetSkillHostFactory(SkillHostFactory factory) { Factory() = std::move(factory); }

std::unique_ptr<SkillHost> MakeSkillHost() {
  std::unique_ptr<SkillHost> host;
  if (Factory()) host = Factory()();
  // Catches both cases, no factory and a factory that returned null, so the caller always gets a
  // host.
  if (!host) host = std::make_unique<SkillHost>();
  return host;
}

void SetBattleHost(BattleHost* host) { InstalledHost() = host; }

BattleHost& CurrentBattleHost() {
  static BattleHost none;
  return InstalledHost() ? *InstalledHost() : none;
}

}  // namespace battle
