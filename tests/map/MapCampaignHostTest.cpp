// The game's map host without a map: the terrain pictures by scenario and season, and the marker calls
// falling back to the record-only answers.
#include <gtest/gtest.h>

#include <filesystem>

#include "AssetScope.h"
#include "SoundSet.h"
#include "TempFolder.h"
#include "campaign/Controller.h"
#include "engine/Image.h"
#include "map/MapCampaignHost.h"

namespace {

TEST(MapCampaignHostTest, TerrainPicturesGoBySeasonAndAMissingOneIsNone) {
  testsupport::TempFolder folder{"map_host"};
  // One pixel gets a colour of its own, so the check further down proves that this very file was
  // loaded and not just some picture of the right name.
  engine::Image picture(4, 2);
  picture.SetRgba(1, 1, {10, 20, 30, 255});
  std::filesystem::create_directories(folder.File("Arts/Map"));
  ASSERT_TRUE(picture.SavePng(folder.File("Arts/Map/Terrain2A.png")));
  testsupport::AssetScope assets{folder.Path(), ""};
  testsupport::WithoutSoundSet onlyThisFolder;  // nor the build's generated pictures
  MapScene::MapCampaignHost host;
  // The key numbers scenarios from 1 while the argument counts from 0, so scenario 1 reads
  // Terrain2 and scenario 9 reads Terrain10. The season adds the last letter.
  EXPECT_EQ(MapScene::MapCampaignHost::TerrainKey(1, "秋"), "Arts/Map/Terrain2A");
  EXPECT_EQ(MapScene::MapCampaignHost::TerrainKey(0, "春"), "Arts/Map/Terrain1S");
  EXPECT_EQ(MapScene::MapCampaignHost::TerrainKey(9, "冬"), "Arts/Map/Terrain10W");
  const engine::Image* autumn = host.TerrainPicture(1, "秋");
  ASSERT_NE(autumn, nullptr);
  EXPECT_EQ(autumn->GetRgba(1, 1), (engine::Image::Rgba{10, 20, 30, 255}));
  EXPECT_EQ(host.TerrainPicture(1, "夏"), nullptr) << "no summer picture: terrain 0";
}

TEST(MapCampaignHostTest, WithoutAMapTheMarkerCallsChangeTheRecordAlone) {
  campaign::Controller::Reset();
  MapScene::MapCampaignHost host;
  EXPECT_FALSE(host.HasMapView());
  data::InfoBean::Army army;
  // Without a view no marker can be made or found, so these four calls answer false. The state
  // calls still write the army's record: 3 for escape, 2 for victory, 1 for running.
  data::Boss band;
  EXPECT_FALSE(host.CreateArmyMarker(army));
  EXPECT_FALSE(host.CreateBossMarker(band));
  EXPECT_FALSE(host.HasArmyMarker(army));
  EXPECT_FALSE(host.HasBossMarker(band));
  host.SetEscape(army);
  EXPECT_EQ(army.State, 3);
  host.SetVictory(army);
  EXPECT_EQ(army.State, 2);
  host.SetRunning(army);
  EXPECT_EQ(army.State, 1);
  host.SetPause();  // nothing to pause
  host.SetCity(0);
  // The callback must have run by the time SetKingDialogue returns; a campaign step waiting for an
  // answer would otherwise hang where there is no dialogue to give it.
  bool next = false;
  host.SetKingDialogue("无人", [&] { next = true; });
  EXPECT_TRUE(next) << "without the hub the chain goes on at once";
}

}  // namespace
