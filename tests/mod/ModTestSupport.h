// Helpers of the mod editor tests: the packaged data set with a temporary data folder for the mod files, a
// fresh editing state, and new generals ready to save.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "RealData.h"
#include "TempFolder.h"
#include "campaign/Controller.h"
#include "data/Info.h"
#include "data/ModPaths.h"
#include "data/MorvuLoader.h"
#include "engine/Files.h"
#include "engine/Image.h"
#include "mod/ModEditState.h"
#include "ui/assets/Bundle.h"

namespace modtest {

using ModScene::EditState;
using General = data::InfoBean::General;

// The unowned cities of the first scenario, in city order.
inline const char* const kFreeCities[] = {"青霭", "天堑关", "归雁", "澜城"};
// A city a scenario ruler holds.
inline const char* const kOwnedCity = "芦洲";

template <class Base = ::testing::Test>
class ModTest : public testsupport::RealDataTest<Base> {
 protected:
  void SetUp() override {
    testsupport::RealDataTest<Base>::SetUp();
    if (!this->OnRealData()) return;
    ui::Bundle::Clear();
    data::ModPaths::SetBaseFolder(folder.Path());
    EditState::Instance() = EditState();
    Pick(0);
  }
  void TearDown() override {
    EditState::Instance() = EditState();
    data::ModPaths::SetBaseFolder("");
    ui::Bundle::Clear();
    testsupport::RealDataTest<Base>::TearDown();
  }

  static EditState& State() { return EditState::Instance(); }
  static data::Info& Db() { return data::Info::Instance(); }
  static std::string Title(int scenario) { return EditState::TitleOf(Db().morvuSystem.Times.at(scenario)); }

  // A scenario pick as the scenario panel makes it.
  void Pick(int scenario) {
    data::Info::Reset();
    data::Loader::MorvuLoader::LoadMorvu();  // the titles, as the scene's opening reads them
    EditState::PrepareScenario(scenario, Title(scenario));
    State().PickScenario(scenario);
  }

  // A new general with a portrait picture, ready to save; the pick lists would have set these values.
  General& Fresh(const std::string& name, const std::string& city, bool isKing = false) {
    State().currentType = 0;
    State().currentSelect = -1;
    State().InitGeneral();
    General& g = *State().currentGeneral();
    g.Name = name;
    g.City = city;
    g.IsKing = isKing;
    g.Weapon = FirstItem("JEWEL_WEAPON");
    g.Horse = FirstItem("JEWEL_HORSE");
    State().facePicture = Picture(3);
    return g;
  }
  static std::string FirstItem(const char* type) {
    for (const data::InfoBean::Morvu& item : Db().Morvus())
      if (item.Type == type) return item.Name;
    return {};
  }
  // Creates a general and checks the save finished.
  void Create(const std::string& name, const std::string& city, bool isKing = false) {
    Fresh(name, city, isKing);
    ASSERT_TRUE(State().CheckGeneral()) << name;
    ASSERT_TRUE(State().OnSureBtn().finished) << name;
  }
  // Takes up the listed general of that name for a modify.
  General& Modify(const std::string& name) {
    for (size_t i = 0; i < State().generalList.size(); ++i)
      if (State().generalList[i].Name == name) {
        State().SelectGeneral(static_cast<int>(i));
        State().currentType = 1;
        return *State().currentGeneral();
      }
    ADD_FAILURE() << "no listed general " << name;
    static General none;
    return none;
  }
  bool Delete(const std::string& name) {
    Modify(name);
    return State().DeleteCurrent();
  }

  static engine::Image Picture(int width) {
    engine::Image image(width, 2);
    image.SetRgba(0, 0, {200, 30, 30, 255});
    return image;
  }
  std::string FileText() const { return engine::Files::ReadText(State().ModFilePath()).value_or(""); }
  std::string Face(const std::string& name) const { return State().FaceFolder() + name + ".png"; }

  // Every file of the data folder with its content, except the current mod file and the portraits of the
  // current scenario: the commands may change nothing else.
  std::string Elsewhere() const {
    std::string out;
    std::error_code ec;
    const std::string faces = State().FaceFolder(), file = State().ModFilePath();
    for (auto it = std::filesystem::recursive_directory_iterator(folder.Path(), ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      std::string path = it->path().string();
      if (path == file || path.rfind(faces, 0) == 0 || !it->is_regular_file()) continue;
      out += path + "=" + engine::Files::ReadText(path).value_or("?") + "\n";
    }
    return out;
  }
  // Files a path built from a hostile name could reach.
  void PlantBait() const {
    for (const char* bait : {"x.png", "Mod/x.png", "Mod/Face1.png", "Mod/a/b.png", "Mod/Face1/../y.png"})
      folder.Write(bait, "bait");
  }

  testsupport::TempFolder folder{"mod_tests"};
};

}  // namespace modtest
