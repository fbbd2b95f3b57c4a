// The generated portraits: every general of every scenario has his own, and no two of a scenario are near
// copies of each other.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "RealData.h"
#include "engine/Assets.h"
#include "engine/Files.h"
#include "engine/Image.h"

namespace {

// The FACE values of a scenario file, in file order.
std::vector<std::string> FacesOf(int scenario) {
  std::vector<std::string> faces;
  std::optional<std::string> text = engine::TextAssets::Read("INI/TIMES" + std::to_string(scenario + 1));
  if (!text) return faces;
  size_t at = 0;
  while (at < text->size()) {
    size_t end = text->find('\n', at);
    if (end == std::string::npos) end = text->size();
    std::string line = text->substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.starts_with("FACE=") && line.size() > 5) faces.push_back(line.substr(5));
    at = end + 1;
  }
  return faces;
}

// A portrait shrunk to blocks of 5 x 5 pixels: what a player tells apart at a glance.
constexpr int kBlock = 5;
std::vector<float> Thumbnail(const engine::Image& image) {
  const int w = image.Width() / kBlock, h = image.Height() / kBlock;
  std::vector<float> out(static_cast<size_t>(w * h * 3), 0.0f);
  for (int y = 0; y < h * kBlock; ++y)
    for (int x = 0; x < w * kBlock; ++x) {
      engine::Image::Rgba p = image.GetRgba(x, y);
      size_t i = static_cast<size_t>(((y / kBlock) * w + x / kBlock) * 3);
      out[i] += p.r;
      out[i + 1] += p.g;
      out[i + 2] += p.b;
    }
  for (float& v : out) v /= kBlock * kBlock;
  return out;
}

float MeanDifference(const std::vector<float>& a, const std::vector<float>& b) {
  double sum = 0;
  for (size_t i = 0; i < a.size(); ++i) sum += std::fabs(a[i] - b[i]);
  return static_cast<float>(sum / static_cast<double>(a.size()));
}

TEST(PortraitArtTest, EveryGeneralHasAPortraitOfHisOwnInEachScenario) {
  ASSERT_TRUE(testsupport::HasRealData()) << "the packaged data set is missing from " << testsupport::RealDataFolder();
  if (!GAME_ART_GENERATED) GTEST_SKIP() << "the build drew no pictures (no Python with cairo and Pillow)";
  // Two portraits this close (mean difference per channel of the 5 x 5 blocks, out of 255) would read as
  // the same face drawn twice.
  constexpr float kNearCopy = 6.0f;
  for (int scenario = 0; scenario < 5; ++scenario) {
    SCOPED_TRACE("scenario " + std::to_string(scenario + 1));
    std::vector<std::string> faces = FacesOf(scenario);
    ASSERT_FALSE(faces.empty());
    std::vector<std::vector<float>> thumbs;
    for (const std::string& face : faces) {
      std::optional<std::string> file = engine::Assets::FileOf("Arts/Shape/" + face);
      ASSERT_TRUE(file && engine::Files::FileExists(*file)) << face << " has no portrait";
      engine::Result<engine::Image> picture = engine::Image::LoadPng(*file);
      ASSERT_TRUE(picture.Ok()) << *file << ": " << picture.Error();
      ASSERT_EQ(picture.Value().Width(), 200) << face;
      ASSERT_EQ(picture.Value().Height(), 240) << face;
      thumbs.push_back(Thumbnail(picture.Value()));
    }
    float closest = 1e9f;
    for (size_t i = 0; i < thumbs.size(); ++i)
      for (size_t j = i + 1; j < thumbs.size(); ++j) {
        float d = MeanDifference(thumbs[i], thumbs[j]);
        closest = std::min(closest, d);
        EXPECT_GT(d, kNearCopy) << faces[i] << " and " << faces[j] << " are near copies";
      }
    RecordProperty("closest" + std::to_string(scenario + 1), std::to_string(closest));
    std::printf("scenario %d: closest pair %.1f\n", scenario + 1, closest);
  }
}

}  // namespace
