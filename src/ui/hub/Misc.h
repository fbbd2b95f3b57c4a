// The common UI hub: the one object of the shared UI that lasts the whole run, with the panels every scene
// shares, the return button, the registry of skill-effect objects and the battle's soldier pools. Its
// per-frame update drives the timer service.
#pragma once

#include <vector>

#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/Sprite.h"
#include "engine/Vec.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/base/PanelBase.h"
#include "ui/base/ScrollItemBase.h"
#include "ui/common/DialoguePanel.h"
#include "ui/common/KingPanel.h"
#include "ui/hub/GeneralScreen.h"

namespace ui {

// Built once by the title scene (HubLayout::Build) and reached through Misc::Instance(). It is a panel that is
// never opened.
class Misc final : public PanelBase {
 public:
  static Misc* Instance();

  // The shared panels. The item, save and load screens come with their own screens' code and are
  // hung here when those are built.
  engine::Handle<PanelBase> morvuPanel;
  engine::Handle<Common::KingPanel> kingPanel;
  engine::Handle<PanelBase> savePanel;
  engine::Handle<PanelBase> loadPanel;
  engine::Handle<GeneralScreen> generalPanel;
  engine::Handle<Common::DialoguePanel> dialoguePanel;
  engine::Handle<Common::DialoguePanel> dialoguePanel1;  // shown over the first or over other panels
  engine::Handle<engine::ui::Button> returnBtn;
  engine::SpriteRef textureSprite;              // the tiled background of common panels
  engine::Color blueColor{0, 0, 0.45f, 0.45f};  // the plain background of common panels
  engine::Handle<engine::Object> magicTran;     // parent of every skill-effect object
  engine::Handle<engine::Object> leftForceTran;
  engine::Handle<engine::Object> rightForceTran;
  // The battle's soldier objects by formation slot (element i stands on slot i), filled by the battle.
  std::vector<engine::Handle<engine::Object>> leftForce;
  std::vector<engine::Handle<engine::Object>> rightForce;
  engine::Handle<engine::Object> leftArrow;  // arrow templates of the two sides
  engine::Handle<engine::Object> rightArrow;
  std::vector<engine::SpriteRef> forceSprite;  // one icon per troop type, by the type's index
  // The map's army marker pictures by facing (up, level, down) and pose (marching, victory, escaping).
  std::vector<engine::SpriteRef> upRunArmySprite, upWinArmySprite, upLoseArmySprite;
  std::vector<engine::SpriteRef> centerRunArmySprite, centerWinArmySprite, centerLoseArmySprite;
  std::vector<engine::SpriteRef> downRunArmySprite, downWinArmySprite, downLoseArmySprite;
  // Every skill-effect object made since the last clearing.
  std::vector<engine::Handle<engine::Object>> magicList;

  // Binds the return button for the current scene. A click advances the open dialogue (the second one
  // first): it shows the whole text, then runs the continuation. With no dialogue open it calls the handler,
  // unless input is locked.
  void SetReturnBtn(ScrollItemBase::Delegate handle);
  // The background of the current scene for an image of a common panel: plain translucent blue in internal
  // affairs and among the captives, the tiled picture everywhere else.
  void SetUiBg(engine::ui::Image& image) const;
  void SetUiTexBg(engine::ui::Image& image) const;
  // Switches every soldier object of both pools off.
  void RecycleForce();
  // Hides every registered skill-effect object (back under magicTran).
  void HideMagic();
  // Destroys every registered skill-effect object and empties the registry.
  void RecycleMagic();
  // Destroys the soldier and arrow objects of both pools and every skill-effect object, with the pictures
  // they hold: done on the way to the title, where no battle is near. The next battle makes them again.
  void ReleaseBattleObjects();

  // The hub's main dialogue panel and the second one, shown over it; nullptr without a hub.
  static Common::DialoguePanel* MainDialogue();
  static Common::DialoguePanel* SecondDialogue();
  // Whether either dialogue panel is open.
  static bool IsDialogueOpen();
  // Whether a scene's own return or back handler must do nothing now: input locked or a dialogue open.
  static bool BlocksSceneInput();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;
};

}  // namespace ui
