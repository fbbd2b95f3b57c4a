// The computer general's decisions and both generals' passive skills. Every decision reads the fields of
// his own side and of the enemy's, so the same code drives either general.
#include <algorithm>
#include <cmath>
#include <vector>

#include "battle/GeneralItem.h"
#include "battle/WarScene.h"
#include "campaign/Controller.h"
#include "data/Info.h"

namespace WarScene {

using campaign::GeneralState;
using campaign::War;
using campaign::WarSide;

namespace {

// A missing general counts as having no troops, so the comparison in OnAiAssault needs no check of
// its own.
int Troops(const data::InfoBean::General* g) { return g ? g->SoldierCur + g->KnightCur : 0; }

// The upper end is left out, as the list index drawn from the same generator in OnAiMagic
// requires. The values are 0 to 99, and Roll() < 30 holds for 30 of the hundred.
int Roll() { return campaign::Controller::Instance().Random().Range(0, 100); }

}  // namespace

// Skill numbers start at 1 while the table starts at 0. Null stands for no such skill, also when
// loading the table throws, so callers test the pointer and need not catch anything.
const data::InfoBean::Magic* GeneralItem::MagicOf(int number) {
  if (number < 1) return nullptr;
  data::Info& info = data::Info::Instance();
  if (info.MagicCount() == 0) {
    try {
      info.GetMagicInfo(0);  // the skills load on first use
    } catch (...) {
      return nullptr;
    }
  }
  // Tested after the load above, because the count is still 0 until the table has been read.
  if (number > info.MagicCount()) return nullptr;
  return &info.GetMagicInfo(number - 1);
}

namespace {

// Grows a decision's clock; true (and the clock reset) once it has grown beyond its period.
bool Fires(float& tick, float period, float dt) {
  // The clock must pass the period, not just meet it: with a period of 2 and steps of 0.5 it fires
  // at 2.5. The surplus is dropped, not carried into the next round.
  tick += dt;
  if (tick <= period) return false;
  tick = 0;
  return true;
}

}  // namespace

// The guards stand before the clock, so time spent blocked does not count toward the next
// decision. Once the front run is ordered, isFrontWalk keeps this from deciding again; Init clears
// it.
void GeneralItem::OnAiForce(float dt) {
  WarSceneController* c = sceneCtrl.Get();
  if (!c || isFrontWalk || (side == WarSide::Left ? c->isLeftAssault : c->isRightAssault) || Troops(general) <= 0)
    return;
  if (!Fires(aiForceTimeTick, aiForceTime, dt)) return;
  int chance = EnemyState() == GeneralState::Walk ? 60 : 30;
  if (Roll() < chance) {
    isFrontWalk = true;
    c->SetFrontRun(side);
  }
}

// The first case that fits sets the odds, so their order matters: an enemy troop type with a high
// attribute gives 60 in 100 even if the enemy general is already fleeing. A failed roll waits for
// a full new period.
void GeneralItem::OnAiAssault(float dt) {
  WarSceneController* c = sceneCtrl.Get();
  if (!c || (side == WarSide::Left ? c->isLeftAssault : c->isRightAssault) || Troops(general) <= 0) return;
  if (!Fires(aiAssaultTimeTick, aiAssaultTime, dt)) return;
  const War& war = War::Instance();
  const data::InfoBean::General* enemy = side == WarSide::Left ? war.rightGeneral : war.leftGeneral;
  const data::InfoBean::Force* enemyForce = side == WarSide::Left ? c->rightForce : c->leftForce;
  GeneralState e = EnemyState();
  bool go;
  if (enemyForce && (enemyForce->AttriButes1 > 1 || enemyForce->AttriButes2 >= 2))
    go = Roll() < 60;
  else if (Troops(general) > Troops(enemy))
    go = Roll() < 50;
  else if (general && enemy && general->STR() < enemy->STR() && e == GeneralState::Walk)
    go = Roll() < 60;
  else if (e == GeneralState::Escape)
    go = true;
  else
    go = Roll() < 20;
  if (go) c->SetAssault(side);
}

// The general himself advances only after his troops are committed, by the front run or the
// assault, or when he has none left. He must also be in Wait, because SetWalk accepts no other
// state.
void GeneralItem::OnAiWalk(float dt) {
  WarSceneController* c = sceneCtrl.Get();
  if (!c) return;
  bool sent = isFrontWalk || (side == WarSide::Left ? c->isLeftAssault : c->isRightAssault) || Troops(general) <= 0;
  if (!sent || state != GeneralState::Wait) return;
  if (!Fires(aiWalkTimeTick, aiWalkTime, dt)) return;
  const War& war = War::Instance();
  const data::InfoBean::General* enemy = side == WarSide::Left ? war.rightGeneral : war.leftGeneral;
  bool go;
  if (general && enemy && general->STR() > enemy->STR() && general->HP > general->HPMax / 2)
    go = Roll() < 35;
  else if (EnemyState() == GeneralState::Escape)
    go = true;
  else
    go = Roll() < 10;
  if (go) c->SetWalk(side);
}

// Unlike a weak state, which is looked at only when the clock fires, a ban or a running flight
// stops the clock itself. A horse that can escape overrides the ban.
void GeneralItem::OnAiEscape(float dt) {
  const War& war = War::Instance();
  bool banned = side == WarSide::Left ? war.leftEscapeBan : war.rightEscapeBan;
  if ((banned && !horseCanEscape) || state == GeneralState::Walk || state == GeneralState::Escape ||
      EnemyState() == GeneralState::Escape)
    return;
  if (!Fires(aiEscapeTimeTick, aiEscapeTime, dt)) return;
  const data::InfoBean::General* enemy = side == WarSide::Left ? war.rightGeneral : war.leftGeneral;
  if (!general || !enemy) return;
  // The roll comes last, so a random number is drawn only when he is tired less than 70, nearly
  // dead and the weaker of the two. Even then 5 draws in 100 make him flee.
  if (general->Tire < 70 && general->HP <= 15 && general->STR() < enemy->STR() && general->HP < enemy->HP &&
      Roll() <= 4)
    SetEscape();
}

void GeneralItem::OnAiMagic() {
  WarSceneController* c = sceneCtrl.Get();
  if (!c || c->isPause || c->isOver) return;
  if (WarSceneView* v = c->sceneView.Get(); v && v->InPanel()) return;
  const War& war = War::Instance();
  if (!isAiAction || war.isSolo || IsDead() || state == GeneralState::Escape || c->isSkill) return;
  if (side == WarSide::Left ? war.leftSkillBan : war.rightSkillBan) return;
  std::vector<int> list = GetMagic();
  if (list.empty()) return;
  int count = static_cast<int>(list.size());
  // Half the time the last skill in the list is taken, otherwise a random one that may again be
  // the last. With four skills the last one is chosen in 62.5 % of cases.
  int number =
      Roll() < 50 ? list.back() : list[static_cast<size_t>(campaign::Controller::Instance().Random().Range(0, count))];
  if (war.type == 3 && Roll() < 90) return;  // against a roaming boss band
  // Together with the test above, about 7 attempts in 100 get past these rolls in a battle of type
  // 3, and 70 in 100 in the others.
  if (Roll() < 30) return;
  if (!IsMagicUse(number)) return;
  ++magicRequests;
  if (c->skillCtrl) c->skillCtrl->SetSkill(side, number);
}

// The pair is the general level the slot asks for and the skill number. Two values come back in
// every case, -1 and -1 for an empty or invalid slot, so callers may index both.
std::vector<int> GeneralItem::GetMagic(int id) const {
  if (!general || id < 0 || id > 7) return {-1, -1};
  const std::vector<int>* slots[] = {&general->Skill1, &general->Skill2, &general->Skill3, &general->Skill4,
                                     &general->Skill5, &general->Skill6, &general->Skill7, &general->Skill8};
  const std::vector<int>& pair = *slots[id];
  if (pair.size() < 2) return {-1, -1};
  return {pair[0], pair[1]};
}

// Keeps slot order, which OnAiMagic relies on when it prefers the last entry. A skill drops out
// when his level or his MP is too low at this moment.
std::vector<int> GeneralItem::GetMagic() const {
  std::vector<int> list;
  if (!general) return list;
  for (int slot = 0; slot < 8; ++slot) {
    std::vector<int> pair = GetMagic(slot);
    if (pair[1] == -1 || general->Level < pair[0]) continue;
    const data::InfoBean::Magic* magic = MagicOf(pair[1]);
    if (!magic || general->MP < magic->MP) continue;
    list.push_back(pair[1]);
  }
  return list;
}

// Groups skills by script number for the use rules in IsMagicUse. A script in none of the groups
// gives 0, which may be cast freely; GetSkillType gives -1 for an unknown skill, which may not.
int GeneralItem::SkillTypeOfScript(int script) {
  struct Kind {
    int type;
    std::vector<int> scripts;
  };
  static const Kind kinds[] = {
      {1, {502, 514, 537, 543, 546, 548, 550, 552, 558, 564, 575, 577, 587, 592, 593, 598, 602, 609}},
      {2, {508, 519, 531, 556, 568, 605}},
      {3, {549, 569, 571, 591}},
      {4, {501, 563}},
      {5, {509, 523, 524, 533, 541, 565, 584}},
      {6, {513, 527, 539}},
  };
  for (const Kind& k : kinds)
    if (std::find(k.scripts.begin(), k.scripts.end(), script) != k.scripts.end()) return k.type;
  return 0;
}

int GeneralItem::GetSkillType(int idx) {
  const data::InfoBean::Magic* magic = MagicOf(idx);
  return magic ? SkillTypeOfScript(magic->Script) : -1;
}

// Asks whether the cast makes sense now: kind 2 needs the generals fighting within reach, kind 3
// an enemy within half of warXMax.y, kind 4 lost HP, and kind 5 room for more troops. Kind 6
// passes 30 times in 100.
bool GeneralItem::IsMagicUse(int magicIdx) const {
  WarSceneController* c = sceneCtrl.Get();
  GeneralItem* enemy = Enemy();
  switch (GetSkillType(magicIdx)) {
    case 2: return c && c->isGeneralAttack && InReach();
    case 3: {
      if (!enemy) return false;
      engine::Vec3 d = enemy->GetObject().localPosition() - GetObject().localPosition();
      return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) <= War::Instance().warXMax.y * 0.5f;
    }
    case 4: return general && general->HP < general->HPMax;
    case 5: return general && (general->SoldierCur < general->SoldierMax || general->KnightCur < general->KnightMax);
    case 6: return Roll() >= 70;
    case 0:
    case 1: return true;
    default: return false;  // not in the skill table
  }
}

// Runs for both generals, not just the computer's, and starts counting once the generals have
// begun to strike at each other.
void GeneralItem::OnPassiveSkill(float dt) {
  WarSceneController* c = sceneCtrl.Get();
  if (!c || !c->isGeneralAttack || passiveSkillNum <= 0 || !general || general->PassiveSkill == 0) return;
  const War& war = War::Instance();
  if (war.isSolo || IsDead() || state == GeneralState::Escape || c->isSkill) return;
  if (!(side == WarSide::Left ? war.leftPassiveSkill : war.rightPassiveSkill)) return;
  if (!MagicOf(general->PassiveSkill)) return;
  if (!Fires(passiveSkillTimeTick, passiveSkillTime, dt)) return;
  // The side's bonus is added to a base of 30, so a bonus of 25 fires 55 times in 100. A failed
  // roll costs no charge, but the clock starts over.
  int chance = (side == WarSide::Left ? war.leftPassiveChance : war.rightPassiveChance) + 30;
  if (Roll() < chance) {
    --passiveSkillNum;
    ++passiveFirings;
    if (c->skillCtrl) c->skillCtrl->SetPassiveSkill(side);
  }
}

}  // namespace WarScene
