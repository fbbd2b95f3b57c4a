// The mod editor's general editing container: the info and equipment pages, and the pop-ups over them (the
// text and number entry, the pick list and the body type page), all working on EditState's current general.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PartRef.h"
#include "engine/ui/Text.h"
#include "mod/PictureBrowser.h"
#include "ui/assets/FaceLoader.h"
#include "ui/base/PanelBase.h"
#include "ui/base/ScrollItemBase.h"
#include "ui/common/GeneralInfo/ArmsPanel.h"
#include "ui/common/GeneralInfo/FormationPanel.h"
#include "ui/common/GeneralInfo/PropertyPopup.h"

namespace ModScene {

class ModSceneView;
class GeneralPanel;

// What the text and number entry edits.
enum class InputType { Name = 0, Str = 1, Int = 2, Health = 3, Mana = 4 };

// What the pick list offers; for the slot lists the container's slot number says which slot.
enum class SelectType {
  Type = 0,
  Level = 1,
  City = 2,
  Sex = 3,
  PassiveSkill = 4,
  Weapon = 5,
  Horse = 6,
  Thing = 7,
  Magic = 8,
  Wise = 9,
  Special = 10,
};

// A page or pop-up that shows the general being edited: opening it fills it from the general first.
class GeneralPage : public ui::PanelBase {
 public:
  void OpenPanel() override {
    SetGeneral();
    PanelBase::OpenPanel();
  }
  using PanelBase::OpenPanel;
  virtual void SetGeneral() = 0;
};

// The general's main values; its texts open the entry and the pick list, its buttons the other pop-ups, and
// its sure button saves him.
class InfoPanel final : public ui::PanelBase {
 public:
  engine::Handle<ui::Loader::FaceLoader> faceLoader;  // on the face button
  engine::Handle<engine::ui::Button> faceBtn;
  engine::Handle<engine::ui::Text> nameTmp, typeTmp, kingTmp, levelTmp, loyaltyTmp, tireTmp, cityTmp, passiveSkillTmp,
      strTmp, intTmp, spiritTmp, expTmp, sexTmp, healthTmp, manaTmp, soldierTmp;
  engine::Handle<engine::ui::Button> nameBtn, typeBtn_, levelBtn, cityBtn, passiveSkillBtn, strBtn, intBtn, healthBtn,
      manaBtn, sexBtn;
  engine::Handle<engine::ui::Button> specialBtn, bioBtn, typeBtn, sureBtn;
  // Under the portrait: what the general still lacks while 确定 is refused ("尚缺：头像、武器").
  engine::Handle<engine::ui::Text> missingTmp;
  engine::Handle<GeneralPanel> generalPanel;

  // Shows the saved portrait of the general, or the picture picked for him, then fills the texts.
  void OpenPanel() override;
  using PanelBase::OpenPanel;
  void InitPanel() override;
  void SetGeneral();
  // A picture picked for the general's portrait: kept as the picture to save, shown, and the sure button
  // worked out again.
  void SetPicture(engine::Image picture);

  // The texts as the page shows them.
  static std::string ClassText(int cls);
  static std::string RulerText(const data::InfoBean::General& general);
  static std::string LoyaltyText(const data::InfoBean::General& general);
  static std::string PassiveSkillText(int passiveSkill);

 private:
  void OnFace();
  void OnSure();
};

// The equipment page: weapon, horse and thing as picture buttons with their names; a tap opens the pick list.
class EquipmentPanel final : public GeneralPage {
 public:
  engine::Handle<engine::ui::Button> weaponBtn;
  engine::Handle<engine::ui::Text> weapnTmp;
  engine::Handle<engine::ui::Button> horseBtn;
  engine::Handle<engine::ui::Text> horseTmp;
  engine::Handle<engine::ui::Button> thingBtn;
  engine::Handle<engine::ui::Text> thingTmp;
  engine::Handle<GeneralPanel> generalPanel;

  void InitPanel() override;
  void SetGeneral() override;
};

// The pop-up in which the name or one of the four typed numbers is entered.
class InputPanel final : public ui::PanelBase {
 public:
  static constexpr int kNameLimit = 6;    // UTF-16 units
  static constexpr int kNumberLimit = 4;  // characters, a leading minus included
  static constexpr const char* kBadName = "名字不可含有 / \\ : , 或控制字符";
  static constexpr const char* kTakenName = "名字已被使用";

  engine::Handle<engine::ui::InputField> textIpf;
  engine::Handle<engine::ui::Button> sureBtn, cancelBtn;
  engine::Handle<engine::ui::Text> titleTmp;
  engine::Handle<GeneralPanel> generalPanel;

  // Empties the field and sets its kind and limit by the container's input type.
  void OpenPanel() override;
  using PanelBase::OpenPanel;
  void InitPanel() override;
  void OnSure();
  void OnCancel();

  // Why a typed name may not be stored, or "" when it may: a name that cannot name a portrait file, or one
  // that a general of the scenario or of the mod file already has.
  static std::string NameRefusal(const std::string& name);
  // A number as typed; a text that is no integer (a lone minus) gives 0.
  static int ReadNumber(const std::string& text);
  // The pop-up's title for an input type.
  static std::string TitleOf(InputType type);
};

// The pick list: one pop-up for every value picked from a list.
class SelectPanel final : public ui::PanelBase, public engine::ui::ListDataSource {
 public:
  static constexpr const char* kCityTag = "(空城)";
  static constexpr int kProbability = 50;
  static constexpr int kSkillSlotLevels[8] = {1, 6, 12, 18, 23, 28, 34, 40};
  static constexpr int kWiseSlotLevels[8] = {1, 5, 10, 15, 20, 26, 31, 37};
  // The value that goes with each special property, by row (property number - 1); rows past it are not
  // offered.
  static constexpr int kSpecialValues[50] = {50, 50, 50, 50, 20, 30, 20, 25, 35, 35, 30, 35, 35, 30, 70, 35, 35,
                                             30, 50, 50, 50, 15, 50, 2,  2,  35, 30, 0,  0,  0,  25, 5,  20, 2,
                                             2,  20, 40, 60, 50, 80, 15, 20, 15, 20, 40, 0,  20, 75, 70, 20};

  engine::Handle<engine::ui::Text> titleTmp;
  engine::Handle<engine::ui::ListView> scrollViewVU;
  engine::Handle<GeneralPanel> generalPanel;
  std::vector<std::string> stringList;
  std::string cityTag = kCityTag;
  int probability = kProbability;
  std::vector<std::string> equipmentBan{"四象神兵", "四象神装"};

  void OpenPanel() override;
  using PanelBase::OpenPanel;
  void InitPanel() override;
  void RefreshPanel() override;
  void RefreshScrollView() override;
  void ProvideData(engine::Object& row, int index) override;
  // Rebuilds the title and the rows for the container's select type.
  void SetList();
  void OnSelect(int idx);
  // Whether the general holds property number idx in one of his three slots.
  bool HasSpecial(int idx) const;
  std::string title() const;

  // A scenario city with no ruler whose mod file entry names no ruler either: a new general there rules it.
  static bool IsFreeCity(int cityIdx);
  // The stratagem row: the name with its grade for WiseLevel 1 to 3, else the bare name.
  static std::string WiseRow(const std::string& name, int wiseLevel);
};

// The body type page: a preview of the figure with the general's weapon and horse, stepped through the types.
class TypePanel final : public ui::PanelBase {
 public:
  static constexpr int kTypes = 15;

  engine::Handle<engine::ui::Button> lastBtn, nextBtn, sureBtn, cancelBtn;
  engine::Handle<engine::ui::Text> typeTmp;
  engine::Handle<GeneralPanel> generalPanel;
  engine::Handle<engine::ui::Image> bodySprite, weaponSprite, horseSprite;
  std::vector<int> typeList;  // 1 to 15
  int typeIdx = 0;

  TypePanel();
  // Starts at the general's type (type 1 for one outside the list).
  void OpenPanel() override;
  using PanelBase::OpenPanel;
  void InitPanel() override;
  void SetGeneral();
  void OnLast();
  void OnNext();
  void OnSure();
  void OnCancel();
  // The body frame number of the preview for type t and the general's weapon.
  static int BodyFrame(int t, const std::string& weapon);
};

// The troop-type page: shown as the detail screen shows it; a tap on a grey type teaches it, a tap on a
// learned one makes it the one he leads.
class ArmsPanel final : public GeneralPage {
 public:
  engine::Handle<ui::Common::GeneralInfo::ArmsPanel> display;  // its labels carry the buttons
  engine::Handle<GeneralPanel> generalPanel;

  void InitPanel() override;
  void SetGeneral() override;
  void OnArms(int label);
  void OnChange();
  int page() const;
};

// The formation page: a tap on a grey formation teaches it, a tap on a known one makes it the one in use.
class FormationPanel final : public GeneralPage {
 public:
  engine::Handle<ui::Common::GeneralInfo::FormationPanel> display;
  engine::Handle<GeneralPanel> generalPanel;

  void SetGeneral() override;
  void OnFormation(int idx);
};

// The skill page: eight slots, each a button opening the skill list for that slot; no level test.
class MagicPanel final : public GeneralPage {
 public:
  std::vector<engine::Handle<engine::ui::Text>> magicTmpList;  // each carries a button
  engine::Handle<GeneralPanel> generalPanel;

  void InitPanel() override;
  void SetGeneral() override;
};

// The stratagem page: eight slots with their grades.
class WisePanel final : public GeneralPage {
 public:
  std::vector<engine::Handle<engine::ui::Text>> wIseTmpList;  // each carries a button
  std::vector<engine::Handle<engine::ui::Text>> wIseLevelTmpList;
  engine::Handle<GeneralPanel> generalPanel;

  void InitPanel() override;
  void SetGeneral() override;
};

// The special-property pop-up: the rows as the detail screen shows them, and a button per slot that opens the
// pick list over the page.
class SpecialPanel final : public GeneralPage {
 public:
  engine::Handle<ui::Common::GeneralInfo::SpecialPanel> display;
  std::vector<engine::Handle<engine::ui::Button>> selectBtnList;
  engine::Handle<GeneralPanel> generalPanel;

  void InitPanel() override;
  void SetGeneral() override;
  void OnSlot(int slot);
};

// The biography pop-up: portrait, name and the biography, every change written into the general at once.
class BiographyPanel final : public GeneralPage {
 public:
  static constexpr int kLimit = 500;  // UTF-16 units

  engine::Handle<engine::ui::Image> faceImage;
  engine::Handle<engine::ui::Text> nameTmp;
  engine::Handle<engine::ui::InputField> textIpf;
  engine::Handle<GeneralPanel> generalPanel;

  void InitPanel() override;
  void SetGeneral() override;
};

class GeneralPanel final : public ui::PanelBase {
 public:
  engine::Handle<engine::Object> blankObj;
  engine::Handle<InfoPanel> infoPanel;
  engine::Handle<EquipmentPanel> equipmentPanel;
  engine::Handle<ArmsPanel> armsPanel;
  engine::Handle<MagicPanel> magicPanel;
  engine::Handle<WisePanel> wisePanel;
  engine::Handle<FormationPanel> formationPanel;
  engine::Handle<SpecialPanel> specialPanel;
  engine::Handle<BiographyPanel> biographyPanel;
  engine::Handle<InputPanel> inputPanel;
  engine::Handle<SelectPanel> selectPanel;
  engine::Handle<TypePanel> typePanel;
  engine::Handle<PictureBrowser> pictureBrowser;  // the face button's picker
  engine::Handle<ModSceneView> sceneView;
  InputType inputType = InputType::Name;
  SelectType selectType = SelectType::Type;
  int magicSort = 0, wiseSort = 0, specialSort = 0;

  // Shows the backdrop and opens the pages, then works out the sure button.
  void OpenPanel() override;
  using PanelBase::OpenPanel;
  // The top pop-up closes first (false); with none open the pages close (true).
  bool ClosePanel() override;
  void CheckSureBtn();
  bool HasPanelOpen() const;
  // Every page filled again from the general.
  void RefreshPages();
  // Opens a pop-up of the given kind; nothing while another is open.
  void OpenInput(InputType type);
  void OpenSelect(SelectType type, int slot = 0);
  void OpenType();
  void OpenSpecial();
  void OpenBiography();
  // The right-hand pages share one place; a tab shows one of them (0 equipment, 1 troop types, 2 skills,
  // 3 stratagems, 4 formations).
  std::vector<engine::Handle<engine::ui::Button>> tabBtnList;
  int tab = 0;
  void ShowTab(int idx);
  ui::PanelBase* TabPage(int idx) const;
  // The sure button: the general is saved; on success the pages close and the list shows again.
  void Save();
};

// Builds the container with its pages and pop-ups, closed, under the scene's canvas.
GeneralPanel* BuildGeneralPanel(engine::Object* parent, ModSceneView& view);

}  // namespace ModScene

namespace ScrollItem {

// One row of the mod editor's pick list; the row's text is its button.
class ModSelectScrollItem final : public ui::ScrollItemBase {
 public:
  engine::ui::PartRef button = engine::ui::PartRef::To("Button");
  engine::ui::PartRef textTmp = engine::ui::PartRef::To("Button/Text");
  int lIdx = -1;

  void Init1(const Delegate1& handler) override;
  void SetItem1Str(int idx, const std::string& data);
  std::string text() const;
};

}  // namespace ScrollItem
