// The duel tournament on screen: both brackets with their entrants and duel markers, the pair now fighting,
// and the duel button whose announcement lets the player watch the duel in the battle or have it settled at
// once. The rules live in campaign::Tournament; this scene shows them and leads to the battle and back.
#pragma once

#include <string>
#include <vector>

#include "campaign/Tournament.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/assets/FaceLoader.h"
#include "ui/base/PanelItem.h"
#include "ui/base/SceneBase.h"

namespace SoloScene {

using campaign::GeneralMatch;

// A portrait with a name: one bracket row, or one of the pair now fighting.
class SoloGeneralItem final : public ui::PanelItem {
 public:
  engine::Handle<ui::Loader::FaceLoader> faceLoader;
  engine::Handle<engine::ui::Image> faceImg;
  engine::Handle<engine::ui::Text> nameTmp;

  static constexpr engine::Color kNameColor{255 / 255.0f, 235 / 255.0f, 4 / 255.0f, 1};
  static constexpr engine::Color kBeatenTint{51 / 255.0f, 51 / 255.0f, 51 / 255.0f, 1};
  static constexpr engine::Color kBeatenName{102 / 255.0f, 102 / 255.0f, 102 / 255.0f, 1};
  static constexpr const char* kBeaten = "战败";

  // The general's portrait and name.
  void SetGeneralIdx(int gIdx);
  // Portrait and name in yellow; a beaten entry's portrait darkened and "战败" in grey for the name.
  void SetGeneral(const GeneralMatch& match);
  // Portrait hidden, name empty.
  void Clear();
};

class SoloSceneView final : public ui::ViewBase {
 public:
  engine::Handle<engine::ui::Image> bgImg;
};

class SoloSceneController final : public ui::SceneBase {
 public:
  engine::Handle<SoloSceneView> sceneView;
  engine::Handle<SoloGeneralItem> leftGeneral, rightGeneral;
  std::vector<engine::Handle<SoloGeneralItem>> topGenerals, downGenerals;  // one row per bracket position
  std::vector<engine::Handle<engine::Object>> topWar, downWar;             // the seven markers of each tree
  engine::Handle<engine::ui::Button> warBtn;
  engine::Handle<engine::ui::Text> stageTmp;  // which part and round is being played

  static constexpr const char* kOpening = "比武大会分两方，上下方的两名胜者将进行总决赛，冠亚军皆可获得奖励！";
  static constexpr const char* kTooFew = "参加比武的武将不足，本届比武大会取消！";
  static constexpr const char* kFinalAnnounce = "本次比武为比武总决赛，左右方的第一名进行比武， ";
  static constexpr const char* kAnnounce = "本次比武为 ";

  // The announcement of the current pair's duel.
  static std::string AnnounceText(bool final, const std::string& left, const std::string& right);
  // The closing line with the champion and the runner-up.
  static std::string ClosingText(const std::string& champion, const std::string& runnerUp);

  // The duel button: the battle context, then the announcement with its skip button.
  void OnWarBtn();
  // Continue of the announcement: the duel is watched in the battle.
  void IntoSoloScene();
  // Skip of the announcement: the duel is settled at once.
  void OnJumpOneBtn();
  // Applies the result of the last duel and moves on to the next one, or to the end.
  void SoloContinue(campaign::WarSide loseSide);
  // The closing dialogue; its continuation gives the rewards and reopens internal affairs.
  void SoloOver();
  // Every row anew from the brackets.
  void SetGeneral();
  void SetCurrent(int leftIdx, int rightIdx);
  // Lights the current duel's marker (none in the final).
  void ChangeWarFlag();

 protected:
  void Start() override;

 private:
  void ShowNext(campaign::Tournament::Next next);
  void ShowStage();
  void EnableWar(bool on);
};

// Builds the scene in code with placeholder art.
void Build(engine::Scene&);

}  // namespace SoloScene
