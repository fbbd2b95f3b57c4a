/*
 * Builds simple test scenes out of one table that gives each scene its caption, its exits and
 * whether it binds a return. Fill looks up the plan, stamps the scene type on the controller and
 * lays out a canvas with one button per exit. The controller's Start reads that type again to set
 * up the return button, so Fill has to run first; Build ensures this by keeping the root switched
 * off meanwhile. A click on an exit goes through GoTo to the SceneLoader.
 */
#include "ShellScreens.h"

#include <stdexcept>

#include "engine/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Widgets.h"
#include "ui/hub/HubLayout.h"
#include "ui/hub/Misc.h"
#include "ui/hub/SceneLoader.h"

namespace ui {
namespace {

using engine::Color;
using engine::ui::Widgets;
using T = SceneType;

// Built on the first call and kept until the program ends, so the references ShellPlanOf hands out
// stay valid.
const std::vector<ShellPlan>& Plans() {
  static const std::vector<ShellPlan> plans{
      {T::Start, "标题画面", {T::Time, T::Continue}, false},
      {T::Time, "选择剧本与君主", {T::IA, T::Mod, T::Start}, true},
      {T::Continue, "继续游戏", {T::IA, T::Map, T::Start}, true},
      {T::IA, "内政", {T::Map, T::Solo, T::Start}, true},
      {T::Map, "战略地图", {T::ToWar, T::IA, T::Victory, T::Start}, true},
      {T::ToWar, "战场前线", {T::Prepare, T::Surrender, T::Map}, true},
      {T::Prepare, "战前准备", {T::War}, false},
      {T::War, "战斗", {T::ToWar, T::Solo}, true},
      {T::Surrender, "处置俘虏", {T::Map}, false},
      {T::Victory, "结局", {T::Start}, false},
      {T::Mod, "武将编辑", {T::Start}, true},
      {T::Solo, "单挑大会", {T::War, T::IA}, false},
  };
  return plans;
}

// A calm background colour of its own for each screen, so that a switch is plain to see.
Color Background(SceneType type) {
  // A scene numbered 6 gives k = 0.5 and the colour (0.13, 0.125, 0.2).
  float k = static_cast<float>(static_cast<int>(type)) / 12.0f;
  return {0.08f + 0.1f * k, 0.1f + 0.05f * (1 - k), 0.16f + 0.08f * k, 1};
}

void GoTo(SceneType target) {
  // A click is dropped while the hub blocks scene input.
  if (Misc::BlocksSceneInput()) return;
  SceneLoader::LoadScene(target);
}

}  // namespace

// Searches by type, so the order of the table does not matter. A number without a plan throws
// instead of returning a default.
const ShellPlan& ShellPlanOf(SceneType type) {
  for (const ShellPlan& plan : Plans())
    if (plan.type == type) return plan;
  throw std::out_of_range("no screen of number " + std::to_string(static_cast<int>(type)));
}

std::string ShellButtonLabel(SceneType type) {
  return type == SceneType::Start ? std::string("返回标题") : ShellPlanOf(type).caption;
}

void ShellController::Start() {
  const ShellPlan& plan = ShellPlanOf(type);
  if (type == SceneType::Start) {
    // Reuses a living hub, so coming back to the title does not build a second one.
    Misc& misc = Misc::Instance() ? *Misc::Instance() : HubLayout::Build();
    if (engine::ui::Button* back = misc.returnBtn.Get()) back->GetObject().SetActive(false);
    BindReturnHandler([] {});
    return;
  }
  // Plans without bindsReturn leave the return handler untouched.
  if (plan.bindsReturn) BindReturnHandler([] { SceneLoader::LoadScene(SceneType::Start); });
}

void ShellLayout::Fill(SceneType type, engine::Object& root, ShellView& view, ShellController& controller) {
  const ShellPlan& plan = ShellPlanOf(type);
  controller.type = type;
  controller.sceneName = std::string(SceneName(type));
  controller.view = &view;

  engine::ui::Canvas* canvas = Widgets::CreateCanvas("Canvas");
  engine::Object* screen = &canvas->GetObject();
  screen->SetParent(&root);
  Widgets::CreateBackdrop(screen, "Background", Background(type));
  view.caption = Widgets::CreateText(screen, "Caption", {0, 120}, {1000, 90}, plan.caption, 64, {1, 0.86f, 0.5f, 1});
  Widgets::CreateText(screen, "SceneName", {0, 50}, {1000, 36}, controller.sceneName, 24, {0.75f, 0.8f, 0.9f, 1});
  float width = 220;
  float gap = 30;
  // Centres the row on x = 0: three exits take 3 * 220 + 2 * 30 = 720, so the buttons sit at -250,
  // 0 and 250. Every plan has at least one exit, which the unsigned size() - 1 relies on.
  float total = static_cast<float>(plan.exits.size()) * width + static_cast<float>(plan.exits.size() - 1) * gap;
  float x = -total / 2 + width / 2;
  for (SceneType exit : plan.exits) {
    engine::ui::Button* button = Widgets::CreateButton(screen, "To" + std::string(SceneName(exit)), {x, -120},
                                                       {width, 56}, ShellButtonLabel(exit));
    // The target is captured by value, as the loop variable is gone by the time of a click.
    button->onClick.AddListener([exit] { GoTo(exit); });
    view.exitButtons.emplace_back(button);
    x += width + gap;
  }
}

}  // namespace ui
