// Sweeps across the field: the placement of oxen, chariots, stones, wheels and dragons, and their templates.
#include "skills/Sweeps.h"

#include <string>

#include "battle/WarScene.h"
#include "engine/ContactShape.h"
#include "skills/EffectTemplates.h"
#include "skills/SkillController.h"
#include "skills/SkillTable.h"
#include "skills/WaveRoutines.h"
#include "ui/assets/Bundle.h"

namespace skills {

using campaign::WarSide;
using engine::Object;
using engine::Vec3;

// Each list must hold exactly as many lanes as its count, because SetOxen indexes it up to that
// count without a check.
std::vector<float> OxLanes(int count) {
  switch (count) {
    case 4: return {3.5f, 1.75f, -1.75f, -3.5f};
    case 7: return {5, 3.5f, 2, 0.5f, -2, -3.5f, -5};
    case 9: return {6.5f, 5, 2.5f, 2, 0.5f, -2, -3.5f, -5, -6};
    default: return {};
  }
}

// The same rule as for the oxen: a new count in SetChariots needs a case here, since the empty
// default would be indexed.
std::vector<float> ChariotLanes(int count) {
  switch (count) {
    case 2: return {3.5f, -3.5f};
    case 4: return {5.5f, 2.5f, -2.5f, -5.5f};
    default: return {};
  }
}

std::vector<float> PairOffsets(int count, float first, float step) {
  std::vector<float> out;
  // Each round adds the minus side first and the plus side only if there is still room. For 3,
  // 1.25 and 2.5 the result is -1.25, 1.25, -3.75. A count of zero or less gives an empty list.
  for (int k = 0; static_cast<int>(out.size()) < count; ++k) {
    const float a = first + step * static_cast<float>(k);
    out.push_back(-a);
    if (static_cast<int>(out.size()) < count) out.push_back(a);
  }
  return out;
}

namespace {

WarScene::WarSceneController* Scene(SkillController& ctrl) { return ctrl.sceneCtrl.Get(); }

// One object of a multi-object cast: copied, mirrored, listed and switched on.
template <class T>
T* PlaceOne(SkillController& ctrl, const Object& prefab, WarSide side, int idx, bool isPassive) {
  Object* go = ctrl.InstantiateMagic(prefab, side, isPassive, idx);
  // Checked before the copy is mirrored and placed, so a prefab without the expected class never
  // gets into the list; callers stop the whole cast on null.
  if (!go->GetBehaviour<T>()) return nullptr;
  SkillController::SetScale(*go, side);
  ctrl.Place(*go, side);
  return go->GetBehaviour<T>();
}

// The enemy's centre; the front camera moved onto it for an active cast in a battle.
Vec3 CentreWithFront(SkillController& ctrl, WarSide side, bool isPassive) {
  // The centre is returned for passive casts too; only the camera move is left out for them.
  const Vec3 c = ctrl.GetOneMagicCenter(side);
  if (!isPassive)
    if (WarScene::WarSceneController* s = Scene(ctrl)) s->SetFrontCamera(c);
  return c;
}

// A left caster's charge starts at the left edge, the opposite end from the target
// LaneCharge::Start computes, so it crosses the field.
float EdgeX(WarSide side) { return side == WarSide::Left ? -30.0f : 30.0f; }

// Places the whole herd in one go. Each ox is copied, given its camera role and then started, with
// only the last one marked final.
void SetOxen(SkillController& c, WarSide side, int idx, bool passive, int script) {
  static constexpr int kNum[] = {4, 7, 9};
  Object* prefab = c.GetPrefab(idx);
  if (!prefab) return;
  // kNum runs parallel to the script list: 574 is second and gives 7 oxen. A script added to the
  // registration has to be added to both.
  const int n = kNum[SkillController::VariantOf(script, {559, 574, 596})];
  const std::vector<float> lanes = OxLanes(n);
  for (int i = 0; i < n; ++i) {
    HuoNiu* ox = PlaceOne<HuoNiu>(c, *prefab, side, idx, passive);
    if (!ox) return;
    // The scatter of up to half a unit breaks the straight front; the lane list itself stays
    // exact.
    const float x = EdgeX(side) + Uniform(-0.5f, 0.5f);
    const float z = lanes[static_cast<size_t>(i)] + Uniform(-0.5f, 0.5f);
    WarScene::WarSceneController* s = Scene(c);
    // The camera follows an ox from the middle of the order: index 2 of 4, 3 of 7, 4 of 9.
    if (i == n / 2 && !passive && s) s->LockSkillGo(&ox->GetObject());
    // An ox of an active combo never keeps the camera.
    if (s && !c.magicCB.empty()) s->UnLockSkillGo();
    ox->Init({x, 0, z}, i == n - 1);
  }
}

// Works like SetOxen but without scatter, so the chariots start in an exact line.
void SetChariots(SkillController& c, WarSide side, int idx, bool passive, int script) {
  static constexpr int kNum[] = {2, 4};
  Object* prefab = c.GetPrefab(idx);
  if (!prefab) return;
  const int n = kNum[SkillController::VariantOf(script, {567, 586})];
  const std::vector<float> lanes = ChariotLanes(n);
  for (int i = 0; i < n; ++i) {
    ChongChe* chariot = PlaceOne<ChongChe>(c, *prefab, side, idx, passive);
    if (!chariot) return;
    // Only an active cast takes the camera, and it follows index 1 of 2 or index 2 of 4.
    if (i == n / 2 && !passive)
      if (WarScene::WarSceneController* s = Scene(c)) s->LockSkillGo(&chariot->GetObject());
    chariot->Init({EdgeX(side), 0, lanes[static_cast<size_t>(i)]}, i == n - 1);
  }
}

void SetStones(SkillController& c, WarSide side, int idx, bool passive, int script) {
  static constexpr int kNum[] = {3, 5, 7};
  Object* prefab = c.GetPrefab(idx);
  if (!prefab) return;
  const int n = kNum[SkillController::VariantOf(script, {555, 576, 597})];
  // One aim serves all stones, so the camera is moved once and the offsets share one centre.
  const Vec3 centre = CentreWithFront(c, side, passive);
  const std::vector<float> offsets = PairOffsets(n, 1.25f, 2.5f);
  for (int i = 0; i < n; ++i) {
    GunShi* stone = PlaceOne<GunShi>(c, *prefab, side, idx, passive);
    if (!stone) return;
    // Neighbouring stones are 2.5 apart before the scatter of 0.3 each way, so at least 1.9
    // remains between their centres.
    const float x = centre.x + offsets[static_cast<size_t>(i)] + Uniform(-0.3f, 0.3f);
    // The depth is independent of the enemy's centre. At 6.2 to 6.8 every stone falls in the 4
    // second step of RollSeconds.
    const float z = 6.5f + Uniform(-0.3f, 0.3f);
    stone->Init({x, 0, z}, i == n - 1);
  }
}

void SetWheels(SkillController& c, WarSide side, int idx, bool passive, int script) {
  static constexpr int kNum[] = {12, 32, 52};
  static constexpr int kRows[] = {1, 2, 4};
  Object* prefab = c.GetPrefab(idx);
  if (!prefab) return;
  const int variant = SkillController::VariantOf(script, {506, 518, 535});
  // Wheels per row follow from total and rows: 12 / 1 = 12, 32 / 2 = 16 and 52 / 4 = 13. The
  // totals must divide evenly by the rows, or the remainder is never placed.
  const int rows = kRows[variant];
  const int perRow = kNum[variant] / rows;
  const Vec3 centre = CentreWithFront(c, side, passive);
  // The offsets are shared by all rows. Thirteen wheels reach from -6.5 to 5.5, the odd one
  // standing on the minus side.
  const std::vector<float> offsets = PairOffsets(perRow, 0.5f, 1);
  for (int r = 0; r < rows; ++r)
    for (int i = 0; i < perRow; ++i) {
      MuLun* wheel = PlaceOne<MuLun>(c, *prefab, side, idx, passive);
      if (!wheel) return;
      const float x = centre.x + offsets[static_cast<size_t>(i)] + Uniform(-0.2f, 0.2f);
      // Rows lie 1.5 apart behind each other, and a deeper start also means a longer roll, up to
      // 5.5 seconds for the fourth row.
      const float z = 6.5f + 1.5f * static_cast<float>(r) + Uniform(-0.3f, 0.3f);
      // Final is the last wheel in placement order, not necessarily the last to finish: a front
      // wheel may roll on after it has burst.
      wheel->Init({x, 0, z}, r == rows - 1 && i == perRow - 1);
    }
}

void SetWhirls(SkillController& c, WarSide side, int idx, bool passive, int script) {
  static constexpr int kNum[] = {1, 2, 3};
  Object* prefab = c.GetPrefab(idx);
  if (!prefab) return;
  const int n = kNum[SkillController::VariantOf(script, {554, 580, 588})];
  const Vec3 centre = CentreWithFront(c, side, passive);
  for (int i = 0; i < n; ++i) {
    XuanLong* dragon = PlaceOne<XuanLong>(c, *prefab, side, idx, passive);
    if (!dragon) return;
    Vec3 p = centre;
    // The first dragon circles the centre itself, the second 1.5 to the minus side and the third
    // 1.5 to the plus side, both at a random depth.
    if (i > 0) p = {centre.x + (i == 1 ? -1.5f : 1.5f), centre.y, centre.z + Uniform(-1.5f, 1.5f)};
    // The index also sets how deep the loop swings, so the dragons run different loops as well as
    // different centres.
    dragon->Init(p, i, n, i == n - 1);
  }
}

// The cast is taken by value and lives in the coroutine, because the function that built it
// returns long before the last dragon.
engine::Routine DragonWaves(WaveCast cast) {
  const int n = cast.Count();
  for (int j = 0; j < n; ++j) {
    // Aimed anew for each dragon, so a later one goes to where the enemy's centre is by then.
    const Vec3 c = cast.NewAim();
    if (YanLong* dragon = cast.Activate<YanLong>(j)) dragon->Init({c.x, 0.5f, c.z}, n, cast.IsFinal(j));
    co_await engine::WaitFrames(25);
  }
}

// ---- templates

void AddTrigger(Object& o, float radius) { o.AddBehaviour<engine::ContactShape>()->SetCircle(radius); }

// The image names are a contract with DepthRoll::Start. The break-up layers are created switched
// off and are shown only by BreakUp.
template <class T>
void BuildRoll(Object& o, int number, float radius) {
  o.AddBehaviour<T>();
  AddTrigger(o, radius);
  EffectTemplates::AddImage(o, "Main", number, 0);
  for (int k = 1; k <= 7; ++k) EffectTemplates::AddImage(o, "Break" + std::to_string(k), number, k, false);
}

// 18 pictures of a frame set, repeated as far as it reaches.
std::vector<engine::SpriteRef> Eighteen(const std::string& id) {
  // A set of 6 pictures is gone through three times. The test for an empty set also keeps the
  // modulo from dividing by zero; the callers then use no sprite.
  const ui::FrameList frames = ui::Bundle::LoadMagicAnim(id)->Wait;
  std::vector<engine::SpriteRef> out;
  for (int k = 0; k < YanLong::kPathPoints && !frames.empty(); ++k)
    out.push_back(frames[static_cast<size_t>(k) % frames.size()]);
  return out;
}

// Gives every part its own picture, hit piece and contact circle, so the dragon hits along its
// whole length.
Object* DragonPart(Object& parent, const std::string& name, const engine::SpriteRef& sprite, bool active) {
  Object* part = Object::Create(name, &parent);
  auto* r = part->AddBehaviour<engine::SpriteRenderer>();
  r->SetSortingOrder(3);
  r->SetSprite(sprite);
  part->AddBehaviour<YanLongMain>();
  AddTrigger(*part, 0.4f);
  part->SetActive(active);
  return part;
}

void BuildYanLong(Object& o) {
  auto* dragon = o.AddBehaviour<YanLong>();
  dragon->headSprite = Eighteen(EffectTemplates::FrameSetId(10, 1));
  dragon->tailSprite = Eighteen(EffectTemplates::FrameSetId(10, 3));
  EffectTemplates::AddImage(o, "Start", 10, 0);
  // Only the head starts active; body and tail wait for InitRoutine. The names are those
  // YanLong::Init looks up.
  DragonPart(o, "Head", dragon->headSprite.empty() ? nullptr : dragon->headSprite.front(), true);
  const ui::FrameList body = ui::Bundle::LoadMagicAnim(EffectTemplates::FrameSetId(10, 2))->Wait;
  // Six segments stay within kMaxBody, the limit for both the lookup and the path indices.
  for (int k = 0; k < 6; ++k)
    DragonPart(o, "Body" + std::to_string(k), body.empty() ? nullptr : body[static_cast<size_t>(k) % body.size()],
               false);
  DragonPart(o, "Tail", dragon->tailSprite.empty() ? nullptr : dragon->tailSprite.front(), false);
}

void BuildXuanLong(Object& o) {
  o.AddBehaviour<XuanLong>();
  EffectTemplates::AddImage(o, "Image0", 51, 0);
  // Added after Image0 so that it is the later of the two, as XuanLong::Init gives the last
  // animator its own frame set.
  EffectTemplates::AddImage(o, "Image1", 51, 1);
  for (int k = 0; k < 3; ++k) {
    Object* hit = Object::Create("Hit" + std::to_string(k), &o);
    // Puts the three hit pieces at x -0.4, 0 and 0.4; XuanLongMain::Init takes these places as the
    // middle of the sway.
    hit->SetLocalPosition({0.4f * static_cast<float>(k - 1), 0, 0});
    hit->AddBehaviour<XuanLongMain>();
    AddTrigger(*hit, 0.4f);
  }
}

}  // namespace

void Set10(SkillController& ctrl, WarSide side, int idx, bool isPassive, int script) {
  // Scripts and counts pair up by position, so 528 brings three dragons. The parts use field
  // coordinates as local positions, which a mirrored parent would turn over.
  WaveCast cast(ctrl, side, idx, isPassive, script, {512, 520, 528, 536, 542}, {1, 2, 3, 4, 5}, /*mirror=*/false);
  if (cast.Count() > 0) StartWaves(ctrl, DragonWaves(std::move(cast)));
}

void RegisterSweeps(SkillTable& table) {
  // Each pair ties a script to a skill number, the same number its template is added under below.
  // The scripts must agree with the list the handler passes to VariantOf, as that position picks
  // the count.
  table.AddHandler({{559, 70}, {574, 70}, {596, 70}}, SetOxen);
  table.AddHandler({{567, 65}, {586, 65}}, SetChariots);
  table.AddHandler({{555, 68}, {576, 68}, {597, 68}}, SetStones);
  table.AddHandler({{506, 6}, {518, 6}, {535, 6}}, SetWheels);
  table.AddHandler({{554, 51}, {580, 51}, {588, 51}}, SetWhirls);
  table.AddHandler({{512, 10}, {520, 10}, {528, 10}, {536, 10}, {542, 10}}, Set10);

  // "Main" and "Light" are the names HuoNiu::Init searches for; a renamed image would simply stay
  // without its frames.
  table.AddTemplate(70, [](Object& o) {
    o.AddBehaviour<HuoNiu>();
    AddTrigger(o, 0.8f);
    EffectTemplates::AddImage(o, "Main", 70, 0);
    EffectTemplates::AddImage(o, "Light", 70, 1);
  });
  table.AddTemplate(65, [](Object& o) {
    o.AddBehaviour<ChongChe>();
    AddTrigger(o, 1.0f);
    EffectTemplates::AddImage(o, "Main", 65, 0);
  });
  table.AddTemplate(68, [](Object& o) { BuildRoll<GunShi>(o, 68, 1.0f); });
  table.AddTemplate(6, [](Object& o) { BuildRoll<MuLun>(o, 6, 0.5f); });
  table.AddTemplate(10, BuildYanLong);
  table.AddTemplate(51, BuildXuanLong);
}

}  // namespace skills
