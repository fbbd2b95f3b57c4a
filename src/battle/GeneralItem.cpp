#include "battle/GeneralItem.h"

namespace WarScene {
namespace {

template <class T>
void Bind(engine::Object& root, const char* path, engine::Handle<T>& slot) {
  if (engine::Object* o = root.Find(path)) slot = o->GetBehaviour<T>();
}

}  // namespace

void GeneralItem::BindParts() {
  engine::Object& self = GetObject();
  if (engine::Object* f = self.Find("Figure")) figure = f;
  if (engine::Object* f = self.Find("Fire")) fire = f;
  Bind(self, "Figure/Body", bodyAnimator);
  Bind(self, "Figure/Weapon", weaponAnimator);
  Bind(self, "Figure/Horse", horseAnimator);
  Bind(self, "Figure/Body", bodySprite);
  Bind(self, "Figure/Weapon", weaponSprite);
  Bind(self, "Figure/Horse", horseSprite);
  shape = self.GetBehaviour<engine::ContactShape>();
  crowd = self.GetBehaviour<Crowd::CrowdController>();
}

void GeneralItem::Init() {
  if (auto* s = shape.Get()) reach = 2 * s->radius();
  if (auto* c = crowd.Get()) {
    c->UseGeneralSettings();
    c->Init(0);
  }
}

void GeneralItem::SetWait() {
  state = campaign::GeneralState::Wait;
  if (auto* a = bodyAnimator.Get()) a->SetWait();
  if (auto* a = weaponAnimator.Get()) a->SetWait();
  if (auto* a = horseAnimator.Get()) a->SetWait();
}

void GeneralItem::SetWalk() {
  state = campaign::GeneralState::Walk;
  if (auto* a = bodyAnimator.Get()) a->SetWalk();
  if (auto* a = weaponAnimator.Get()) a->SetWalk();
  if (auto* a = horseAnimator.Get()) a->SetWalk();
}

void GeneralItem::Pause() {
  if (isDeath) return;
  isPause = true;
  if (auto* a = bodyAnimator.Get()) a->Pause();
  if (auto* a = weaponAnimator.Get()) a->Pause();
  if (auto* a = horseAnimator.Get()) a->Pause();
}

void GeneralItem::Play() {
  if (isDeath) return;
  isPause = false;
  if (auto* a = bodyAnimator.Get()) a->Play();
  if (auto* a = weaponAnimator.Get()) a->Play();
  if (auto* a = horseAnimator.Get()) a->Play();
}

}  // namespace WarScene
