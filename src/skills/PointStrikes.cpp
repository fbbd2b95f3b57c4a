// Point strikes: pillars, blades, whirls, lightning and fire, laid down in waves. Here: the templates of the
// family and the handlers that place its single and scattered strikes (the waves are in WaveRoutines.cpp).
#include "skills/PointStrikes.h"

#include <string>

#include "battle/WarScene.h"
#include "engine/ContactShape.h"
#include "engine/SpriteRenderer.h"
#include "skills/EffectTemplates.h"
#include "skills/SkillController.h"
#include "skills/SkillTable.h"
#include "skills/WaveRoutines.h"

namespace skills {

using campaign::WarSide;

namespace {

// ---- templates: the children every class finds by name, on frame sets of the template's own

void Trigger(engine::Object& o, int number) {
  o.AddBehaviour<engine::ContactShape>()->SetCircle(EffectTemplates::Find(number)->triggerRadius);
}

void Images(engine::Object& o, int number, int& child, const std::string& prefix, int count, bool active) {
  for (int i = 0; i < count; ++i) EffectTemplates::AddImage(o, prefix + std::to_string(i), number, child++, active);
}

void BuildTaiJi(engine::Object& o) {
  o.AddBehaviour<TaiJi>();
  int child = 0;
  EffectTemplates::AddImage(o, "Main", 56, child++);
  Images(o, 56, child, "Explosion", 3, false);
  Trigger(o, 56);
}

void BuildDiQuan(engine::Object& o) {
  o.AddBehaviour<DiQuan>();
  int child = 0;
  for (const char* name : {"Main1", "Main2", "Main22", "Main222", "Stone1", "Stone2", "Stone3"})
    EffectTemplates::AddImage(o, name, 3, child++);
  Trigger(o, 3);
}

void BuildDiMao(engine::Object& o) {
  o.AddBehaviour<DiMao>();
  int child = 0;
  Images(o, 61, child, "Spike", 3, true);
  o.Find("Spike1")->SetLocalPosition({-0.5f, 0, 0.3f});
  o.Find("Spike2")->SetLocalPosition({0.5f, 0, -0.3f});
  Trigger(o, 61);
}

void BuildBingZhu(engine::Object& o) {
  o.AddBehaviour<BingZhu>();
  int child = 0;
  // Element 0 at full alpha: the fade takes 10 steps.
  Images(o, 63, child, "Part", 3, true);
  o.Find("Part0")->GetBehaviour<engine::SpriteRenderer>()->SetColor({1, 1, 1, 1});
  o.Find("Part1")->SetLocalPosition({0, 0.6f, 0});
  o.Find("Part2")->SetLocalPosition({0, 1.2f, 0});
  EffectTemplates::AddImage(o, "Smoke", 63, child++);
  EffectTemplates::AddImage(o, "Sui", 63, child++, false);
  Trigger(o, 63);
}

void BuildDaoJianLuan(engine::Object& o) {
  o.AddBehaviour<DaoJianLuan>();
  // A still blade: a renderer without a player.
  engine::Object::Create("Blade", &o)->AddBehaviour<engine::SpriteRenderer>()->SetSortingOrder(3);
  Trigger(o, 49);
}

void BuildYanQiang(engine::Object& o) {
  o.AddBehaviour<YanQiang>();
  int child = 0;
  Images(o, 99, child, "Main", 2, true);
  o.Find("Main1")->SetLocalPosition({0, 0, 1.5f});
  // A wall across the depth.
  o.AddBehaviour<engine::ContactShape>()->SetCapsule(EffectTemplates::Find(99)->triggerRadius, 5, engine::Axis::Z);
}

void BuildLeiGuang(engine::Object& o) {
  o.AddBehaviour<LeiGuang>();
  int child = 0;
  EffectTemplates::AddImage(o, "Main", 14, child++);
  for (const char* name : {"Light1", "Light2", "Light3"}) EffectTemplates::AddImage(o, name, 14, child++, false);
  Trigger(o, 14);
}

// The master and its 12 lights of four objects each, under "Pieces" at the master's origin.
void BuildLeiJi(engine::Object& o) {
  o.AddBehaviour<LeiJi>();
  const EffectTemplateInfo& info = *EffectTemplates::Find(9);
  engine::Object* pieces = engine::Object::Create("Pieces", &o);
  for (int i = 0; i < info.pieceCount; ++i) {
    engine::Object* p = engine::Object::Create("Piece" + std::to_string(i), pieces);
    p->AddBehaviour<LeiJiLight>();
    p->AddBehaviour<engine::ContactShape>()->SetCircle(0.6f);
    for (int j = 0; j < 4; ++j) {
      engine::Object* l = EffectTemplates::AddImage(*p, "Light" + std::to_string(j), 9, j, false);
      l->SetLocalPosition({0, 0.4f * static_cast<float>(j), 0});
    }
    p->SetActive(false);
  }
}

void BuildHuoLei(engine::Object& o) {
  o.AddBehaviour<HuoLei>();
  int child = 0;
  EffectTemplates::AddImage(o, "Main", 8, child++);
  EffectTemplates::AddImage(o, "Explosion", 8, child++, false);
  EffectTemplates::AddImage(o, "Smoke", 8, child++, false);
  for (int i = 1; i <= 7; ++i) EffectTemplates::AddImage(o, "Main" + std::to_string(i), 8, child++, false);
  Trigger(o, 8);
}

void BuildFuYan(engine::Object& o) {
  o.AddBehaviour<FuYan>();
  // The crescents' own frame sets are 11001 to 11003: the hidden flames' parts count from 11011.
  EffectTemplates::AddImage(o, "Main", 11, 10, false);
  EffectTemplates::AddImage(o, "Smoke", 11, 11);
  Trigger(o, 11);
}

// ---- placement

bool CameraMoves(SkillController& ctrl, bool isPassive) { return !isPassive && ctrl.sceneCtrl.Get(); }

// One copy of the template, mirrored for its side when asked.
engine::Object* Copy(SkillController& ctrl, engine::Object& prefab, WarSide side, bool isPassive, int idx,
                     bool mirror) {
  engine::Object* go = ctrl.InstantiateMagic(prefab, side, isPassive, idx);
  if (mirror) SkillController::SetScale(*go, side);
  return go;
}

// HuoLei: the charges around the enemy centre, the first on it.
void Set8(SkillController& ctrl, WarSide side, int idx, bool isPassive, int script) {
  static constexpr int kCounts[] = {3, 6, 9};
  engine::Object* prefab = ctrl.GetPrefab(idx);
  if (!prefab) return;
  const int n = kCounts[SkillController::VariantOf(script, {505, 517, 530})];
  const float s = n == 9 ? 4.5f : n == 6 ? 3.0f : 1.5f;
  engine::Vec3 c = ctrl.GetOneMagicCenter(side);
  if (CameraMoves(ctrl, isPassive)) ctrl.sceneCtrl->SetNearCamera(c);
  for (int k = 0; k < n; ++k) {
    engine::Object* go = Copy(ctrl, *prefab, side, isPassive, idx, true);
    auto* item = dynamic_cast<HuoLei*>(ctrl.Place(*go, side));
    if (!item) continue;
    engine::Vec3 p = c;
    if (k > 0) {
      float dx = Uniform(-s, s);
      p = {c.x + dx, c.y, c.z + Uniform(-s, s)};
    }
    item->Init(p, k == n - 1);
  }
}

// LeiJi: one master on the enemy centre, activated before it aims and listed after the camera moved.
void Set9(SkillController& ctrl, WarSide side, int idx, bool isPassive, int script) {
  static constexpr int kNum[] = {6, 12};
  engine::Object* prefab = ctrl.GetPrefab(idx);
  if (!prefab) return;
  engine::Object* go = Copy(ctrl, *prefab, side, isPassive, idx, false);
  auto* item = dynamic_cast<LeiJi*>(ctrl.Activate(*go));
  if (!item) return;
  engine::Vec3 c = ctrl.GetOneMagicCenter(side);
  if (CameraMoves(ctrl, isPassive)) ctrl.sceneCtrl->SetFrontCamera(c);
  ctrl.SideList(side).emplace_back(item);
  item->Init(c, kNum[SkillController::VariantOf(script, {510, 525})]);
}

// FuYan: every flame created and listed first, then the aim and the camera, then each started at its point.
void Set11(SkillController& ctrl, WarSide side, int idx, bool isPassive, int script) {
  static constexpr int kCounts[] = {4, 7, 11};
  engine::Object* prefab = ctrl.GetPrefab(idx);
  if (!prefab) return;
  const int n = kCounts[SkillController::VariantOf(script, {507, 521, 529})];
  const float s = n == 11 ? 4.0f : n == 7 ? 3.0f : 2.0f;
  std::vector<engine::Handle<FuYan>> flames;
  for (int k = 0; k < n; ++k) {
    engine::Object* go = Copy(ctrl, *prefab, side, isPassive, idx, true);
    auto* item = go->GetBehaviour<FuYan>();
    if (!item) continue;
    ctrl.SideList(side).emplace_back(item);
    flames.emplace_back(item);
  }
  engine::Vec3 c = ctrl.GetOneMagicCenter(side);
  if (CameraMoves(ctrl, isPassive)) ctrl.sceneCtrl->SetFrontCamera(c);
  const int count = static_cast<int>(flames.size());
  for (int k = 0; k < count; ++k) {
    FuYan* f = flames[static_cast<size_t>(k)].Get();
    if (!f || !ctrl.Activate(f->GetObject())) continue;
    engine::Vec3 p = c;
    if (k > 0) {
      float dx = Uniform(-s, s);
      p = {c.x + dx, c.y, c.z + Uniform(-s, s)};
    }
    f->Init(p, k == count - 1);
  }
}

// YanQiang: walls 3 to each side of the enemy centre, the one nearer the caster first.
void Set99(SkillController& ctrl, WarSide side, int idx, bool isPassive, int script) {
  static constexpr int kCounts[] = {1, 2};
  engine::Object* prefab = ctrl.GetPrefab(idx);
  if (!prefab) return;
  const int n = kCounts[SkillController::VariantOf(script, {600, 608})];
  engine::Vec3 c = ctrl.GetOneMagicCenter(side);
  if (CameraMoves(ctrl, isPassive)) ctrl.sceneCtrl->SetBackCamera(c);
  const float nearer = side == WarSide::Left ? -3.0f : 3.0f;
  for (int k = 0; k < n; ++k) {
    engine::Object* go = Copy(ctrl, *prefab, side, isPassive, idx, true);
    auto* item = dynamic_cast<YanQiang*>(ctrl.Place(*go, side));
    if (!item) continue;
    item->Init({c.x + (k == 0 ? nearer : -nearer), c.y, c.z}, k == n - 1);
  }
}

}  // namespace

void RegisterPointStrikes(SkillTable& table) {
  table.AddHandler({{504, 3}, {516, 3}, {532, 3}}, Set3);
  table.AddHandler({{505, 8}, {517, 8}, {530, 8}}, Set8);
  table.AddHandler({{510, 9}, {525, 9}}, Set9);
  table.AddHandler({{507, 11}, {521, 11}, {529, 11}}, Set11);
  table.AddHandler({{511, 14}, {522, 14}, {538, 14}}, Set14);
  table.AddHandler({{553, 49}, {581, 49}}, Set49);
  table.AddHandler({{557, 56}, {573, 56}}, Set56);
  table.AddHandler({{562, 61}, {582, 61}, {603, 61}}, Set61);
  table.AddHandler({{551, 63}, {579, 63}, {601, 63}}, Set63);
  table.AddHandler({{600, 99}, {608, 99}}, Set99);
  table.AddTemplate(3, BuildDiQuan);
  table.AddTemplate(8, BuildHuoLei);
  table.AddTemplate(9, BuildLeiJi);
  table.AddTemplate(11, BuildFuYan);
  table.AddTemplate(14, BuildLeiGuang);
  table.AddTemplate(49, BuildDaoJianLuan);
  table.AddTemplate(56, BuildTaiJi);
  table.AddTemplate(61, BuildDiMao);
  table.AddTemplate(63, BuildBingZhu);
  table.AddTemplate(99, BuildYanQiang);
}

}  // namespace skills
