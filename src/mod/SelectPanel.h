// The pick list: one pop-up for every value picked from a list.
#pragma once

#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "ui/base/PanelBase.h"

namespace ModScene {

class GeneralPanel;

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

}  // namespace ModScene
