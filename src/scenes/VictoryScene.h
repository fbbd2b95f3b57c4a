// The ending of a won campaign: the ending music, the victory text typed out one character at a time over
// three backgrounds in turn, the closing music, and then a click that drops the game and opens the title.
#pragma once

#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/base/SceneBase.h"

namespace VictoryScene {

class VictorySceneView final : public ui::ViewBase {
 public:
  engine::Handle<engine::Object> endObj;  // the frame of the text, shown when the sequence starts
  engine::Handle<engine::ui::Image> bGImg;
  engine::Handle<engine::ui::Text> textTmp;
};

class VictorySceneController final : public ui::SceneBase {
 public:
  static constexpr double kOpeningWait = 1.0;  // seconds before the first character
  static constexpr double kCharWait = 0.15;    // seconds after each character
  static constexpr double kClosingWait = 2.0;  // seconds before and after the last background

  engine::Handle<VictorySceneView> sceneView;
  std::vector<engine::SpriteRef> bgSprite;  // the three backgrounds: start, middle of the text, after it
  // -1 while the sequence runs, 0 when it has ended, 1 while a click is awaited, 2 once the click was taken.
  int state = -1;

  // One string per character of the text, in order.
  static std::vector<std::string> SortString(const std::string& textStr);

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Routine Sequence();
  void ShowBackground(size_t k);
  // Everything of the won game goes; the title opens.
  void Leave();
};

// Builds the scene in code with placeholder art.
void Build(engine::Scene&);

}  // namespace VictoryScene
