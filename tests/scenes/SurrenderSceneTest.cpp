// The captives scene on the first scenario, headless: a won war with captured enemy generals is set up on the
// records, the scene's buttons are tapped and its dialogues answered over a scripted random source, and the
// settlement of the war is checked on the world afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "IaSceneTestSupport.h"
#include "IaTestSupport.h"
#include "campaign/Invariants.h"
#include "scenes/SurrenderScene.h"
#include "ui/assets/Sound.h"

namespace iatest {
namespace {

using General = data::InfoBean::General;
using SurrenderScene::MenuPanel;
using SurrenderScene::SurrenderSceneController;
using SurrenderScene::SurrenderSceneView;

class SurrenderSceneTest : public IaSceneTest {
 protected:
  void SetUp() override {
    IaSceneTest::SetUp();
    engine::World::Instance().RegisterScene("Surrender", SurrenderScene::Build);
    data::InfoBean::Message& m = Db().Message();
    m.SurrenderAsk = {"%S1%劝%S2%"};
    m.SurrenderRefuse = {"不降"};
    m.SurrenderAnswer = {"愿降"};
    m.Release = {"%S2%去吧"};
    m.DeHead = {"斩%S2%", "不服", "再斩%S2%", "哼"};
    // A player's city and a neighbouring city of another ruler, both with generals.
    for (int c = 0; c < Db().CityCount() && enemyCity < 0; ++c) {
      const data::InfoBean::City& city = Db().GetCityInfo(c);
      if (city.King != Ruler().Name || city.Generals.Count() < 3) continue;
      for (int e = 0; e < Db().CityCount(); ++e) {
        const data::InfoBean::City& other = Db().GetCityInfo(e);
        if (!other.King.empty() && other.King != Ruler().Name && other.Generals.Count() >= 4) {
          playerCity = c;
          enemyCity = e;
          break;
        }
      }
    }
    ASSERT_GE(enemyCity, 0);
  }
  void TearDown() override {
    if (OnRealData()) Ctrl().SetRandomSource(nullptr);
    IaSceneTest::TearDown();
  }

  // Up to `count` generals of city c (never its ruler) leave it as a new army.
  data::InfoBean::Army& ArmyFrom(int c, int count) {
    data::InfoBean::City& city = Db().GetCityInfo(c);
    auto army = std::make_unique<data::InfoBean::Army>();
    army->King = city.King;
    army->Start = city.Name;
    data::InfoBean::Army& added = *army;
    Db().armys.push_back(std::move(army));
    std::vector<std::string> names;
    for (const auto& [name, idx] : city.Generals)
      if (static_cast<int>(names.size()) < count && name != city.King) names.push_back(name);
    for (const std::string& name : names)
      Ctrl().MoveGeneral(Db().GetGeneralInfo(Db().generalIdx.At(name)), city, added);
    Ctrl().FindArmyMajor(added);
    Ctrl().FindArmyWise(added);
    Ctrl().FindCityMajor(c);
    Ctrl().FindCityWise(c);
    return added;
  }
  std::vector<General*> GeneralsOf(const data::OrderedMap<std::string, int>& names) {
    std::vector<General*> list;
    for (const auto& [name, idx] : names) list.push_back(&Db().GetGeneralInfo(idx));
    return list;
  }
  std::vector<General*> GeneralsOf(const std::vector<std::string>& names) {
    std::vector<General*> list;
    for (const std::string& name : names) list.push_back(&Db().GetGeneralInfo(Db().generalIdx.At(name)));
    return list;
  }
  // The player's army has beaten the enemy city; the first `captives` of its generals were taken.
  std::vector<General*> WonAgainstTheCity(int captives) {
    campaign::War& war = campaign::War::Instance();
    war.type = 0;
    war.rightArmy = &ArmyFrom(playerCity, 2);
    war.leftCity = &Db().GetCityInfo(enemyCity);
    war.leftGeneralList = GeneralsOf(war.leftCity->Generals);
    war.rightGeneralList = GeneralsOf(war.rightArmy->Generals);
    std::vector<General*> taken;
    for (General* g : war.leftGeneralList)
      if (static_cast<int>(taken.size()) < captives && g->Name != war.leftCity->King) {
        g->IsPrion = true;
        g->Loyal = 0;
        g->Constancy = 0;
        taken.push_back(g);
      }
    EXPECT_EQ(static_cast<int>(taken.size()), captives);
    taken.resize(static_cast<size_t>(captives), nullptr);
    return taken;
  }
  SurrenderSceneController& Enter() {
    Ctrl().SetRandomSource(&random);
    ui::SceneLoader::currentScene = ui::SceneType::ToWar;
    EXPECT_TRUE(ui::SceneLoader::LoadScene(ui::SceneType::Surrender));
    Run(25);
    auto* ctrl = engine::World::Instance().FindFirst<SurrenderSceneController>();
    EXPECT_NE(ctrl, nullptr);
    return *ctrl;
  }
  SurrenderSceneView& SceneView() { return *engine::World::Instance().FindFirst<SurrenderSceneView>(); }
  engine::ui::Button& Action(int j) { return *SceneView().menuPanel->menuBtnList.at(static_cast<size_t>(j)); }
  // Chooses a fate that waits for confirmation and confirms it.
  void Confirm(int j) {
    Tap(Action(j));
    ASSERT_TRUE(SceneView().Confirming());
    Tap(*SceneView().sureBtn);
  }
  void Draws(std::initializer_list<int> values) { random.values.assign(values.begin(), values.end()); }
  bool MapOpened() { return !ui::SceneLoader::IsSwitching() && ui::SceneLoader::currentScene == ui::SceneType::Map; }

  ScriptedRandom random;
  int playerCity = -1;
  int enemyCity = -1;
};

TEST_F(SurrenderSceneTest, TheSceneOpensOnTheFirstCaptive) {
  std::vector<General*> taken = WonAgainstTheCity(2);
  Ctrl().generalPrison = 0;
  SurrenderSceneController& ctrl = Enter();
  EXPECT_EQ(ctrl.prisonList, (std::vector<int>{taken[0]->Sequence - 1, taken[1]->Sequence - 1}));
  EXPECT_EQ(ctrl.currentId, 0);
  EXPECT_EQ(SceneView().infoPanel->nameTmp->text(), campaign::Controller::AddTextLength(taken[0]->Name));
  EXPECT_EQ(SceneView().infoPanel->loyalTmp->text(), "0");
  EXPECT_FALSE(Hub().returnBtn->GetObject().activeSelf()) << "no way back from the captives";
  EXPECT_FALSE(Action(MenuPanel::Jail).interactable()) << "the prison option is off";
  EXPECT_FALSE(SceneView().Confirming());
  EXPECT_EQ(AnswerAll(), (std::vector<std::string>{"0:抓到敌将，如何处理？"}));
  EXPECT_FALSE(Hub().dialoguePanel->IsOpen());
  EXPECT_NE(ui::Sound::Instance().MusicSource(ui::Sound::MusicKey(Ctrl().surrenderMusic)), nullptr);
}

TEST_F(SurrenderSceneTest, ARecruitIsAskedAndARefusalIsKeptForTheCaptive) {
  std::vector<General*> taken = WonAgainstTheCity(2);
  taken[0]->Loyal = 50;
  taken[0]->Constancy = 10;  // 65 of 100
  taken[1]->Boss = 1;
  taken[1]->BaseSTR = 100;
  SurrenderSceneController& ctrl = Enter();
  AnswerAll();
  Draws({65});
  Tap(Action(MenuPanel::Recruit));
  const std::string ask = "0:" + Ruler().Name + "劝" + taken[0]->Name;
  EXPECT_EQ(AnswerAll(), (std::vector<std::string>{ask, "1:不降"}));
  EXPECT_EQ(ctrl.currentId, 0) << "a refusing captive stays";
  EXPECT_TRUE(ctrl.refuse);
  // Asked again, he refuses without a new draw: a draw of 0 would have made him accept.
  Draws({0, 0});
  Tap(Action(MenuPanel::Recruit));
  EXPECT_EQ(AnswerAll(), (std::vector<std::string>{ask, "1:不降"}));
  EXPECT_EQ(ctrl.currentId, 0);
  EXPECT_TRUE(taken[0]->IsPrion);
  // He can still be released; the next captive then comes up with the refusal cleared.
  Confirm(MenuPanel::Free);
  EXPECT_EQ(AnswerAll(), (std::vector<std::string>{"0:" + taken[0]->Name + "去吧"}));
  EXPECT_FALSE(taken[0]->IsPrion);
  EXPECT_EQ(ctrl.currentId, 1);
  EXPECT_FALSE(ctrl.refuse);
  EXPECT_EQ(SceneView().infoPanel->nameTmp->text(), campaign::Controller::AddTextLength(taken[1]->Name));

  // A special general of kind 1 is weakened before he joins.
  Draws({0});
  Tap(Action(MenuPanel::Recruit));
  EXPECT_EQ(AnswerAll(), (std::vector<std::string>{"0:" + Ruler().Name + "劝" + taken[1]->Name, "1:愿降"}));
  EXPECT_EQ(taken[1]->Boss, -1);
  EXPECT_EQ(taken[1]->BaseSTR, static_cast<int>(100 * data::Setup::Instance().boss1SaveDataMin));
  EXPECT_EQ(taken[1]->King, Ruler().Name) << "the settlement takes the recruit in";
  EXPECT_NE(ui::Sound::Instance().SoundSource("Sound/SUCCESS"), nullptr);
  EXPECT_TRUE(campaign::War::Instance().isWarOver);
}

TEST_F(SurrenderSceneTest, BeheadingAndImprisoning) {
  std::vector<General*> taken = WonAgainstTheCity(3);
  taken[1]->Constancy = 21;
  taken[2]->Tire = 20;
  SurrenderSceneController& ctrl = Enter();
  AnswerAll();
  // Behead: the chosen even line and the reply right after it.
  Tap(Action(MenuPanel::Behead));
  ASSERT_TRUE(SceneView().Confirming());
  Tap(*SceneView().cancelBtn);
  EXPECT_FALSE(SceneView().Confirming());
  EXPECT_EQ(Waiting(), nullptr) << "cancelling changes nothing";
  Draws({1});
  Confirm(MenuPanel::Behead);
  EXPECT_FALSE(SceneView().Confirming());
  EXPECT_EQ(AnswerAll(), (std::vector<std::string>{"0:再斩" + taken[0]->Name, "1:哼"}));
  EXPECT_EQ(taken[0]->Active, 0);
  EXPECT_EQ(ctrl.currentId, 1);

  // Constancy 21: he cannot be held, and stays current with his marks unchanged.
  Confirm(MenuPanel::Jail);
  EXPECT_EQ(AnswerAll(), (std::vector<std::string>{"0:关押失败！"}));
  EXPECT_EQ(ctrl.currentId, 1);
  EXPECT_TRUE(taken[1]->IsPrion);
  EXPECT_EQ(taken[1]->Prison, 0);
  // Nor recruited.
  Tap(Action(MenuPanel::Recruit));
  EXPECT_EQ(AnswerAll().back(), "1:不降");
  // The 40 % escape on the way to prison: he is then treated as released.
  Draws({39});
  taken[1]->Constancy = 0;
  Confirm(MenuPanel::Jail);
  EXPECT_EQ(AnswerAll(), (std::vector<std::string>{"0:很遗憾！" + taken[1]->Name + "在押送过程中逃走了！"}));
  EXPECT_FALSE(taken[1]->IsPrion);
  EXPECT_EQ(taken[1]->Prison, 0);

  // A tired captive is always held.
  Draws({0});
  Confirm(MenuPanel::Jail);
  EXPECT_EQ(AnswerAll(), (std::vector<std::string>{"0:暂且将" + taken[2]->Name + "押入大牢，日后处置！"}));
  EXPECT_FALSE(taken[2]->IsPrion);
  EXPECT_EQ(taken[2]->Prison, 1);
  EXPECT_TRUE(campaign::War::Instance().isWarOver);
  Run(25);
  EXPECT_TRUE(MapOpened());
  EXPECT_TRUE(campaign::War::Instance().isWarOver);
  // Settled: the beheaded is gone, the prisoner held, the escaped one fled with his side.
  EXPECT_TRUE(taken[0]->King.empty() && taken[0]->City.empty());
  EXPECT_TRUE(taken[2]->King.empty() && taken[2]->City.empty());
  EXPECT_EQ(taken[2]->Prison, 1);
  EXPECT_NE(taken[1]->King, Ruler().Name);
  for (const std::string& problem : campaign::CheckInvariants()) ADD_FAILURE() << problem;
}

TEST_F(SurrenderSceneTest, TheWarIsSettledOnceByItsType) {
  data::InfoBean::City& own = Db().GetCityInfo(playerCity);
  data::InfoBean::City& theirs = Db().GetCityInfo(enemyCity);
  const std::string enemyKing = theirs.King;
  const struct {
    int type;
    const char* what;
  } rows[] = {{4, "no settlement"}, {2, "two armies"}, {1, "the city holds"}, {0, "the city falls"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    campaign::War::Reset();
    campaign::War& w = campaign::War::Instance();
    w.type = row.type;
    data::InfoBean::Army* mine = row.type == 1 ? nullptr : &ArmyFrom(playerCity, 1);
    data::InfoBean::Army* enemy = row.type == 0 ? nullptr : &ArmyFrom(enemyCity, 1);
    w.rightArmy = mine;
    w.leftArmy = enemy;
    w.leftCity = row.type == 0 ? &theirs : nullptr;
    w.rightCity = row.type == 1 ? &own : nullptr;
    w.leftGeneralList = enemy ? GeneralsOf(enemy->Generals) : GeneralsOf(theirs.Generals);
    General* captive = nullptr;
    for (General* g : w.leftGeneralList)
      if (g->Name != enemyKing) {
        captive = g;
        break;
      }
    ASSERT_NE(captive, nullptr);
    captive->IsPrion = true;
    captive->Loyal = 0;
    captive->Constancy = 0;
    Enter();
    AnswerAll();
    Tap(Action(MenuPanel::Recruit));
    AnswerAll();
    Run(25);
    ASSERT_TRUE(MapOpened());
    EXPECT_TRUE(w.isWarOver);
    if (row.type == 4) {
      EXPECT_EQ(captive->King, enemyKing) << "nothing settled";
      EXPECT_TRUE(captive->IsPrion);
      captive->IsPrion = false;
    } else {
      EXPECT_EQ(captive->King, Ruler().Name) << "the recruit serves the player";
      EXPECT_FALSE(captive->IsPrion);
    }
    if (row.type == 0) {
      EXPECT_EQ(theirs.King, Ruler().Name);
    }
    for (const std::string& problem : campaign::CheckInvariants()) ADD_FAILURE() << problem;
  }
}

TEST_F(SurrenderSceneTest, ASecondChoiceDuringAChainChangesNothing) {
  std::vector<General*> taken = WonAgainstTheCity(2);
  SurrenderSceneController& ctrl = Enter();
  // While the opening line shows, nothing can be chosen.
  Tap(Action(MenuPanel::Behead));
  EXPECT_FALSE(SceneView().Confirming());
  AnswerAll();
  Draws({0});
  Confirm(MenuPanel::Free);
  ASSERT_NE(Waiting(), nullptr);
  // During the release's line: recruit, behead with its confirmation, release again.
  Tap(Action(MenuPanel::Recruit));
  Tap(Action(MenuPanel::Behead));
  EXPECT_FALSE(SceneView().Confirming());
  ctrl.type = 1;
  Tap(*SceneView().sureBtn);
  ctrl.SureRelease();
  EXPECT_EQ(AnswerAll(), (std::vector<std::string>{"0:" + taken[0]->Name + "去吧"}));
  EXPECT_EQ(taken[0]->Active, 1) << "not beheaded as well";
  EXPECT_FALSE(taken[0]->IsPrion);
  EXPECT_EQ(ctrl.currentId, 1) << "the next captive is not skipped";
  EXPECT_TRUE(taken[1]->IsPrion);
  EXPECT_EQ(taken[1]->Active, 1);
  EXPECT_FALSE(ctrl.IsOver());
  Confirm(MenuPanel::Free);
  // The last line answered by hand, so that the scene is still there right after it.
  ui::Common::DialoguePanel* last = Waiting();
  ASSERT_NE(last, nullptr);
  if (last->isLogging) last->exitBtn->Click();
  last->exitBtn->Click();
  EXPECT_TRUE(ctrl.IsOver());
  EXPECT_EQ(ctrl.currentId, 2);
  // Late calls settle nothing twice and skip nobody.
  ctrl.CheckNext();
  ctrl.SurrenderOver();
  EXPECT_EQ(ctrl.currentId, 2);
  Run(25);
  EXPECT_TRUE(MapOpened());
}

TEST_F(SurrenderSceneTest, WithoutACaptiveTheWarIsSettledAtOnce) {
  WonAgainstTheCity(0);
  const std::string enemyKing = Db().GetCityInfo(enemyCity).King;
  Enter();
  Run(25);
  EXPECT_TRUE(MapOpened());
  EXPECT_TRUE(campaign::War::Instance().isWarOver);
  EXPECT_EQ(Db().GetCityInfo(enemyCity).King, Ruler().Name);
  EXPECT_EQ(Waiting(), nullptr);
}

}  // namespace
}  // namespace iatest
