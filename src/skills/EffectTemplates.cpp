/*
 * Builds effect templates on demand and keeps them for reuse. A request is checked against the
 * fixed table, then against the cache; only then is a new switched-off object made under the
 * shared root and filled by the builder registered in SkillTable, or by the table's plain shape
 * when there is none. Root and cache live in one static store and are dropped together. A builder
 * has to be registered before the first request for its number, because a later one has no effect
 * on a template already cached.
 */
#include "skills/EffectTemplates.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>

#include "engine/ContactShape.h"
#include "engine/SpriteRenderer.h"
#include "skills/SkillTable.h"
#include "ui/anim/MagicAnimator.h"
#include "ui/assets/Bundle.h"

namespace skills {
namespace {

struct Store {
  engine::Handle<engine::Object> root;
  std::map<int, engine::Handle<engine::Object>> built;
};

Store& TheStore() {
  static Store store;
  return store;
}

engine::Object* Root() {
  Store& s = TheStore();
  // The handle reads as null once the root object is gone. The templates were its children, so the
  // cache is emptied before a new root is made.
  if (!s.root.Get()) {
    s.built.clear();
    engine::Object* root = engine::Object::Create("MagicTemplates");
    root->SetKeepAcrossLoads(true);
    s.root = root;
  }
  return s.root.Get();
}

// The shape the table gives a template whose family is not built yet: its image children, trigger and pieces.
void BuildShape(engine::Object& o, const EffectTemplateInfo& info) {
  for (int i = 0; i < info.imageCount; ++i) EffectTemplates::AddImage(o, "Image" + std::to_string(i), info.number, i);
  if (info.triggerRadius > 0) o.AddBehaviour<engine::ContactShape>()->SetCircle(info.triggerRadius);
  if (info.pieceCount > 0) {
    engine::Object* pieces = engine::Object::Create("Pieces", &o);
    for (int i = 0; i < info.pieceCount; ++i) {
      engine::Object* p = engine::Object::Create("Piece" + std::to_string(i), pieces);
      p->SetActive(false);
    }
  }
}

}  // namespace

// The number is the key, not the class name: XuanDeng stands under both 54 and 89.
const std::vector<EffectTemplateInfo>& EffectTemplates::Table() {
  // number, class, image children, trigger radius, pieces, built
  static const std::vector<EffectTemplateInfo> table = {
      {1, "MingLiaoShu", 3, 0, 0, true},
      {2, "LuoYueGong", 5, 0, 0, true},
      {3, "DiQuan", 7, 1.0f, 0, true},
      {4, "Jian", 0, 0, 1, true},
      {5, "FuBing", 0, 0, 0, true},
      {6, "MuLun", 1, 0.5f, 0, true},
      {7, "HuPao", 0, 0, 1, true},
      {8, "HuoLei", 10, 1.0f, 0, true},
      {9, "LeiJi", 0, 0, 12, true},
      {10, "YanLong", 0, 0, 1, true},
      {11, "FuYan", 2, 1.0f, 0, true},
      {12, "JuLuMa", 1, 0.6f, 0, true},
      {13, "YuFeiDao", 2, 0, 0, true},
      {14, "LeiGuang", 4, 0.8f, 0, true},
      {25, "HuangLongTianXiang", 0, 0, 1, true},
      {38, "DaDiKuangXiao", 0, 0, 1, true},
      {42, "WuLeiHongDing", 2, 0, 0, true},
      {43, "KuangLeiTianLao", 6, 2.0f, 0, true},
      {46, "ChuanXin", 0, 0, 1, true},
      {47, "TuShi", 0, 0, 3, true},
      {48, "LuoShi", 0, 0, 1, true},
      {49, "DaoJianLuan", 0, 0.6f, 0, true},
      {50, "BanYueZhan", 4, 0.5f, 0, true},
      {51, "XuanLong", 0, 0, 1, true},
      {52, "LuoRiGong", 5, 0, 0, true},
      {53, "BaMianHuo", 0, 0, 1, true},
      {54, "XuanDeng", 0, 0, 1, true},
      {56, "TaiJi", 4, 1.5f, 0, true},
      {58, "BaMenJinSuo", 0, 0, 8, true},
      {59, "GuiJi", 2, 0.5f, 0, true},
      {60, "HuiTianShu", 3, 0, 0, true},
      {61, "DiMao", 3, 1.0f, 0, true},
      {63, "BingZhu", 5, 1.0f, 0, true},
      {65, "ChongChe", 1, 1.0f, 0, true},
      {66, "ShenJian", 0, 0, 1, true},
      {68, "GunShi", 1, 1.0f, 0, true},
      {69, "LongPao", 0, 0, 2, true},
      {70, "HuoNiu", 1, 0.8f, 0, true},
      {71, "ShengSiMen", 1, 2.0f, 0, true},
      {80, "BaGuaQiZhen", 0, 0, 1, true},
      {88, "HuaZhan", 3, 0.4f, 0, true},
      {89, "XuanDeng", 0, 0, 1, true},
      {95, "JianLunWu", 0, 0, 1, true},
      {96, "FenShenZhan", 7, 0.4f, 0, true},
      {99, "YanQiang", 2, 1.0f, 0, true},
      {102, "JiHuoZhu", 0, 0, 1, true},
      {104, "ShenGuiLuanWu", 1, 0, 0, true},
  };
  return table;
}

const EffectTemplateInfo* EffectTemplates::Find(int number) {
  // The pointer returned points into the static table, so it stays valid for the whole run.
  const std::vector<EffectTemplateInfo>& t = Table();
  auto it = std::find_if(t.begin(), t.end(), [number](const EffectTemplateInfo& i) { return i.number == number; });
  return it == t.end() ? nullptr : &*it;
}

engine::Object* EffectTemplates::AddImage(engine::Object& parent, const std::string& name, int number, int child,
                                          bool active) {
  engine::Object* o = engine::Object::Create(name, &parent);
  o->AddBehaviour<engine::SpriteRenderer>()->SetSortingOrder(3);
  auto* anim = o->AddBehaviour<ui::MagicAnimator>();
  anim->SetFrames(ui::Bundle::LoadMagicAnim(FrameSetId(number, child))->Wait);
  anim->SetLoop(true);
  anim->Play();
  o->SetActive(active);
  return o;
}

std::string EffectTemplates::FrameSetId(int number, int child) {
  char buf[16];
  // The remainder keeps the first part at two digits, and children count from 1 in the id. From
  // 100 on, the full number replaces those two digits: template 102, child 0 first gives "02001",
  // then "102" joined to "001", so "102001".
  std::snprintf(buf, sizeof buf, "%02d%03d", number % 100, (child + 1) % 1000);
  return number >= 100 ? std::to_string(number) + (buf + 2) : std::string(buf);
}

engine::Object* EffectTemplates::Get(int number) {
  const EffectTemplateInfo* info = Find(number);
  if (!info) return nullptr;
  // Root comes before the cache lookup because it may empty the cache. An unknown number has
  // already returned, so it creates nothing.
  engine::Object* root = Root();
  Store& s = TheStore();
  if (engine::Object* o = s.built[number].Get()) return o;
  engine::Object* o = engine::Object::Create("Magic/" + std::to_string(number), root);
  // Switched off before any part is added, so the builder fills an object that is already
  // inactive.
  o->SetActive(false);
  if (const SkillTable::Builder* build = SkillTable::Instance().BuilderOf(number))
    (*build)(*o);
  else
    BuildShape(*o, *info);
  // Stored only after the build, so a builder must not request its own number: it would find no
  // entry and start building again without end.
  s.built[number] = o;
  return o;
}

void EffectTemplates::Clear() {
  Store& s = TheStore();
  if (engine::Object* root = s.root.Get()) engine::Object::DestroyImmediate(root);
  s.root.Reset();
  s.built.clear();
}

}  // namespace skills
