/*
 * Builds the black cover on first demand and hands out the live one after that. Awake records the
 * cover in a shared handle, through which scene switches find it, and OnDestroy clears it. The
 * methods that show, hide or fade it work on the image's object and do nothing once that is gone.
 */
#include "ui/hub/SceneFade.h"

#include <algorithm>

#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Widgets.h"
#include "ui/ads/ADUtilsButton.h"

namespace ui {
namespace {

engine::Handle<SceneFade>& Live() {
  static engine::Handle<SceneFade> live;
  return live;
}

}  // namespace

SceneFade* SceneFade::Instance() { return Live().Get(); }

SceneFade& SceneFade::Ensure() {
  if (SceneFade* live = Instance()) return *live;
  engine::ui::Canvas* canvas = engine::ui::Widgets::CreateCanvas("SceneFade", kSortingOrder);
  engine::Object& root = canvas->GetObject();
  root.SetKeepAcrossLoads(true);
  // The root stays off while its parts are added and fadeImg is set, then is switched on as a
  // whole.
  root.SetActive(false);
  // The fade covers whatever the screens under it cover, the bars of a squarish window too.
  root.AddBehaviour<engine::ui::CanvasScaler>();
  root.AddBehaviour<ui::IpadAdaptive>();
  // Black and opaque: it also takes every press while it covers the screen.
  engine::ui::Image* image = engine::ui::Widgets::CreateBackdrop(&root, "FadeImage", {0, 0, 0, 1});
  image->GetObject().SetActive(false);
  SceneFade* fade = root.AddBehaviour<SceneFade>();
  fade->fadeImg = image;
  root.SetActive(true);
  return *fade;
}

void SceneFade::Awake() { Live() = engine::Handle<SceneFade>(this); }

void SceneFade::OnDestroy() {
  if (Live().Get() == this) Live() = {};
}

void SceneFade::Update() {
  if (isFade) timeTick += engine::Time::deltaTime();
}

void SceneFade::Show() {
  engine::ui::Image* image = fadeImg.Get();
  if (!image) return;
  image->GetObject().SetActive(true);
  image->SetAlpha(1);
}

void SceneFade::Hide() {
  if (engine::ui::Image* image = fadeImg.Get()) image->GetObject().SetActive(false);
}

void SceneFade::SetAlpha(float pro) {
  engine::ui::Image* image = fadeImg.Get();
  if (!image) return;
  // Show sets the alpha to 1, so the wanted value must be written after it: 0.3 ends as 0.3, and
  // 1.2 as 1.
  Show();
  image->SetAlpha(std::clamp(pro, 0.0f, 1.0f));
}

bool SceneFade::IsShown() const {
  const engine::ui::Image* image = fadeImg.Get();
  // An image at alpha 0 still counts as shown while its object is active.
  return image && image->GetObject().activeInHierarchy();
}

float SceneFade::Alpha() const {
  const engine::ui::Image* image = fadeImg.Get();
  return image ? image->color().a : 0;
}

}  // namespace ui
