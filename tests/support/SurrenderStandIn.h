// A stand-in of the captives scene for the tests of the battle front, whose library sits below the real
// screen's: every captive is let go, the war is settled as won and the map opens.
#pragma once

#include "campaign/War.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "prepare/ToWarRules.h"
#include "ui/base/SceneBase.h"
#include "ui/hub/SceneLoader.h"

namespace testsupport {

class SurrenderStandIn final : public ui::SceneBase {
 protected:
  void Update() override {
    if (done_ || ui::SceneLoader::IsSwitching()) return;
    done_ = true;
    campaign::War& war = campaign::War::Instance();
    ToWarScene::ReleasePrion(war, campaign::WarSide::Left);
    ToWarScene::WinWar(war);
    ui::SceneLoader::LoadScene(campaign::SceneType::Map);
  }

 private:
  bool done_ = false;
};

inline void BuildSurrenderStandIn(engine::Scene&) {
  engine::Object* root = engine::Object::Create("SurrenderScene");
  root->AddBehaviour<SurrenderStandIn>()->sceneName = "Surrender";
  engine::ui::Canvas* canvas = engine::ui::Widgets::CreateCanvas("SurrenderCanvas", 0);
  engine::Object* c = &canvas->GetObject();
  engine::ui::Widgets::CreateImage(c, "Ground", {0, 0}, {1260, 600}, nullptr, {0.16f, 0.13f, 0.09f, 1});
  engine::ui::Widgets::CreateText(c, "Caption", {0, 0}, {600, 60}, "释放俘虏", 36);
}

}  // namespace testsupport
