// Falling barrages: cannons, swords, rocks, rising swords and dragons. Their placement and their templates.
#include "skills/Barrages.h"

#include <string>
#include <type_traits>

#include "battle/WarScene.h"
#include "engine/ContactShape.h"
#include "skills/EffectParts.h"
#include "skills/EffectTemplates.h"
#include "skills/SkillController.h"
#include "skills/SkillTable.h"

namespace skills {

using campaign::WarSide;

namespace {

// The common steps of the barrage handlers: the master copied, listed and switched on, not mirrored (the
// masters mirror their pieces themselves).
template <class Master>
Master* PlaceMaster(SkillController& ctrl, WarSide side, int idx, bool isPassive) {
  engine::Object* prefab = ctrl.GetPrefab(idx);
  if (!prefab) return nullptr;
  engine::Object* go = ctrl.InstantiateMagic(*prefab, side, isPassive, idx);
  if (!go->GetBehaviour<Master>()) return nullptr;
  ctrl.Place(*go, side);
  return go->GetBehaviour<Master>();
}

// The near camera on the caster, for an active cast in a battle.
void NearCamera(const SkillItem& item, engine::Vec3 at) {
  if (item.isPassive) return;
  if (WarScene::WarSceneController* c = item.sceneCtrl.Get()) c->SetNearCamera(at);
}

// Places the effect, turns the camera near the caster and gives the caster's place.
template <class T>
T* PlaceAtCaster(SkillController& c, WarSide side, int idx, bool passive, engine::Vec3& at) {
  T* m = PlaceMaster<T>(c, side, idx, passive);
  if (!m) return nullptr;
  at = c.GetMinePos(side);
  NearCamera(*m, at);
  return m;
}

// ---- templates

engine::Object* PiecesHolder(engine::Object& o) {
  engine::Object* pieces = engine::Object::Create("Pieces", &o);
  pieces->SetActive(false);
  return pieces;
}

// An image with its fire part as its first child.
engine::Object* ImageWithFire(engine::Object& parent, const std::string& name, int number, int child) {
  engine::Object* o = EffectTemplates::AddImage(parent, name, number, child);
  EffectTemplates::AddImage(*o, "Fire", number, child + 1);
  return o;
}

// A falling piece that lands on the ground: its behaviour, its trigger, the fire part first and the piece's own
// image.
template <class Piece>
engine::Object* FallingPiece(engine::Object& parent, int number, int child, float radius) {
  engine::Object* o = engine::Object::Create("Down", &parent);
  o->AddBehaviour<Piece>();
  SetFallingTrigger(*o->AddBehaviour<engine::ContactShape>(), radius, 0);
  EffectTemplates::AddImage(*o, "Fire", number, child);
  EffectTemplates::AddImage(*o, "Main", number, child + 1);
  return o;
}

void BuildLongPao(engine::Object& o) {
  o.AddBehaviour<LongPao>();
  engine::Object* pieces = PiecesHolder(o);
  ImageWithFire(*pieces, "Arms", 69, 0);
  ImageWithFire(*pieces, "Up", 69, 2);
  engine::Object* down = FallingPiece<LongPaoDown>(*pieces, 69, 4, 0.6f);
  for (int k = 0; k < 4; ++k)
    EffectTemplates::AddImage(*down, "Sui" + std::to_string(k), 69, 6, false)->SetLocalScale({0.4f, 0.4f, 1});
  for (int k = 0; k < 4; ++k) {
    engine::Object* e = EffectTemplates::AddImage(*down, "Explosion" + std::to_string(k), 69, 7, false);
    e->AddBehaviour<LongPaoExplosion>();
    e->AddBehaviour<engine::ContactShape>()->SetCircle(0.7f);
    e->SetLocalPosition(LongPao::kFragmentPaths[static_cast<size_t>(k)].back());
  }
}

void BuildHuPao(engine::Object& o) {
  o.AddBehaviour<HuPao>();
  EffectTemplates::AddImage(o, "Main", 7, 0, false)->SetLocalScale({0.2f, 0.2f, 1});
  engine::Object* pieces = PiecesHolder(o);
  EffectTemplates::AddImage(*pieces, "Fire", 7, 1);
  engine::Object* e = EffectTemplates::AddImage(*pieces, "Explosion", 7, 2);
  e->AddBehaviour<HuPaoExplosion>();
  e->AddBehaviour<engine::ContactShape>()->SetCircle(0.8f);
}

// The parts' frame sets count from child `first` of the template's number.
template <class Master, class Piece>
void BuildLaunched(engine::Object& o, int number, int first = 0) {
  o.AddBehaviour<Master>();
  engine::Object* pieces = PiecesHolder(o);
  ImageWithFire(*pieces, "Arms", number, first);
  ImageWithFire(*pieces, "Up", number, first + 2);
  engine::Object* down = FallingPiece<Piece>(*pieces, number, first + 4, 0.5f);
  if constexpr (std::is_same_v<Piece, LuoShiDown>) {
    EffectTemplates::AddImage(*down, "Sui", number, first + 6, false);
    EffectTemplates::AddImage(*down, "Explosion", number, first + 7, false);
  }
}

void BuildShenJian(engine::Object& o) {
  o.AddBehaviour<ShenJian>();
  engine::Object* pieces = PiecesHolder(o);
  EffectTemplates::AddImage(*pieces, "Up", 66, 0);
  engine::Object* down = engine::Object::Create("Down", pieces);
  down->AddBehaviour<ShenJianDown>();
  SetFallingTrigger(*down->AddBehaviour<engine::ContactShape>(), 0.5f, ShenJian::kLandY);
  EffectTemplates::AddImage(*down, "Main", 66, 1);
  EffectTemplates::AddImage(*down, "Explosion", 66, 2, false);
}

void BuildHuangLong(engine::Object& o) {
  o.AddBehaviour<HuangLongTianXiang>();
  engine::Object* main = engine::Object::Create("Main", &o);
  // The rising swords' own frame sets are 25003, 25004 and 25006: the dragon's parts count from 25011.
  constexpr int kFirst = 10;
  EffectTemplates::AddImage(*main, "Light0", 25, kFirst);
  EffectTemplates::AddImage(*main, "Light1", 25, kFirst + 1)->SetLocalPosition({0, 1, 0});
  EffectTemplates::AddImage(*main, "Loong", 25, kFirst + 2, false)->SetLocalPosition({0, -1, 0});
  engine::Object* pieces = PiecesHolder(o);
  EffectTemplates::AddImage(*pieces, "Up", 25, kFirst + 3)->SetLocalScale({0.5f, 0.5f, 1});
  engine::Object* down = EffectTemplates::AddImage(*pieces, "Down", 25, kFirst + 4);
  down->AddBehaviour<HuangLongExplosion>();
  SetFallingTrigger(*down->AddBehaviour<engine::ContactShape>(), 0.8f, HuangLongTianXiang::kLandY);
}

}  // namespace

void RegisterBarrages(SkillTable& table) {
  // Swords, with fire and without.
  table.AddHandler({{503, 4}, {515, 4}, {534, 4}},
                   [](SkillController& c, WarSide side, int idx, bool passive, int script) {
                     static constexpr int kNum[] = {20, 30, 50};
                     if (Jian* m = PlaceMaster<Jian>(c, side, idx, passive))
                       m->Init(kNum[SkillController::VariantOf(script, {503, 515, 534})], true);
                   });
  table.AddHandler({{545, 4}, {572, 4}, {590, 4}},
                   [](SkillController& c, WarSide side, int idx, bool passive, int script) {
                     static constexpr int kNum[] = {20, 30, 50};
                     if (Jian* m = PlaceMaster<Jian>(c, side, idx, passive))
                       m->Init(kNum[SkillController::VariantOf(script, {545, 572, 590})], false);
                   });
  // The cannon volley around the caster.
  table.AddHandler({{508, 7}, {519, 7}, {531, 7}},
                   [](SkillController& c, WarSide side, int idx, bool passive, int script) {
                     static constexpr int kNum[] = {21, 34, 50};
                     engine::Vec3 at;
                     if (HuPao* m = PlaceAtCaster<HuPao>(c, side, idx, passive, at))
                       m->Init(at, kNum[SkillController::VariantOf(script, {508, 519, 531})], true);
                   });
  // The yellow dragon.
  table.AddHandler({{526, 25}}, [](SkillController& c, WarSide side, int idx, bool passive, int /*script*/) {
    engine::Vec3 at;
    if (HuangLongTianXiang* m = PlaceAtCaster<HuangLongTianXiang>(c, side, idx, passive, at)) m->Init(at);
  });
  // Rocks: with fire unless the skill is number 48.
  table.AddHandler({{547, 48}, {583, 48}, {604, 48}},
                   [](SkillController& c, WarSide side, int idx, bool passive, int script) {
                     static constexpr int kNum[] = {3, 7, 14};
                     if (LuoShi* m = PlaceMaster<LuoShi>(c, side, idx, passive))
                       m->Init(kNum[SkillController::VariantOf(script, {547, 583, 604})], idx != 48);
                   });
  // Rising swords.
  table.AddHandler({{561, 66}, {570, 66}, {595, 66}},
                   [](SkillController& c, WarSide side, int idx, bool passive, int script) {
                     static constexpr int kNum[] = {4, 8, 12};
                     engine::Vec3 at;
                     if (ShenJian* m = PlaceAtCaster<ShenJian>(c, side, idx, passive, at))
                       m->Init(at, kNum[SkillController::VariantOf(script, {561, 570, 595})]);
                   });
  // Dragon cannons.
  table.AddHandler({{560, 69}, {578, 69}, {599, 69}},
                   [](SkillController& c, WarSide side, int idx, bool passive, int script) {
                     static constexpr int kNum[] = {3, 5, 8};
                     if (LongPao* m = PlaceMaster<LongPao>(c, side, idx, passive))
                       m->Init(kNum[SkillController::VariantOf(script, {560, 578, 599})], true);
                   });

  table.AddTemplate(69, BuildLongPao);
  table.AddTemplate(7, BuildHuPao);
  table.AddTemplate(4, [](engine::Object& o) { BuildLaunched<Jian, JianDown>(o, 4); });
  // The sword wheels' own frame sets are 48001 to 48016: the falling rocks' parts count from 48021.
  table.AddTemplate(48, [](engine::Object& o) { BuildLaunched<LuoShi, LuoShiDown>(o, 48, 20); });
  table.AddTemplate(66, BuildShenJian);
  table.AddTemplate(25, BuildHuangLong);
}

}  // namespace skills
