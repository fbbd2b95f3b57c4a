/*
 * Checks the image type against PNG data: pixels made in memory are encoded, decoded and compared,
 * and hand-made byte arrays stand for layouts the encoder is not asked for here. Failures travel
 * in a Result, so a test asserts success before it reads the value and reads the error only after
 * a failure. The damage and size tests start from a freshly encoded picture and change or cut
 * bytes at fixed PNG offsets, then look for a fragment of the message. Files go to a temporary
 * folder that belongs to the fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/Files.h"
#include "engine/Image.h"
#include "engine/Log.h"

namespace {

using namespace engine;
using Bytes = std::vector<uint8_t>;

class ImageTest : public ::testing::Test {
 protected:
  // Four pixels a row, every channel distinct, alpha from clear to opaque.
  static Image Sample(int width = 4, int height = 3) {
    // At the default size no colour value passes 255, so pixel (3, 2) holds 180, 200 and 5
    // unchanged. Bigger samples wrap in the casts: x = 15 gives 900, stored as 132. That is
    // harmless where only the encoded bytes matter.
    Image image(width, height);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        image.SetRgba(x, y,
                      {static_cast<uint8_t>(x * 60), static_cast<uint8_t>(y * 100), static_cast<uint8_t>(x + y),
                       static_cast<uint8_t>((x * 85 + y * 7) % 256)});
    return image;
  }

  // Must stay above root_, because members are initialised in the order they are declared and
  // root_ takes its value from this folder.
  testsupport::TempFolder temp_{"engine_image"};
  std::string root_ = temp_.Path();
};

// A 2 x 1 palette image with a transparency chunk: opaque red, then fully clear blue.
const Bytes kPalettePng = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
                           0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x03, 0x00, 0x00, 0x00, 0xc3,
                           0xfc, 0x8f, 0xb8, 0x00, 0x00, 0x00, 0x06, 0x50, 0x4c, 0x54, 0x45, 0xff, 0x00, 0x00, 0x00,
                           0x00, 0xff, 0x6c, 0xa1, 0xfd, 0x8e, 0x00, 0x00, 0x00, 0x02, 0x74, 0x52, 0x4e, 0x53, 0xff,
                           0x00, 0xe5, 0xb7, 0x30, 0x4a, 0x00, 0x00, 0x00, 0x0b, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c,
                           0x63, 0x60, 0x60, 0x04, 0x00, 0x00, 0x04, 0x00, 0x02, 0xbf, 0x7a, 0x3f, 0x4a, 0x00, 0x00,
                           0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
// A 2 x 1 grey image: 0x40 and 0xc0.
const Bytes kGreyPng = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48,
                        0x44, 0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x00, 0x00, 0x00,
                        0x00, 0xd1, 0x49, 0x20, 0x56, 0x00, 0x00, 0x00, 0x0b, 0x49, 0x44, 0x41, 0x54, 0x78,
                        0x9c, 0x63, 0x70, 0x38, 0x00, 0x00, 0x01, 0x43, 0x01, 0x01, 0x05, 0x11, 0x77, 0x7c,
                        0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

TEST_F(ImageTest, PngRoundTripsThroughBytesAndFiles) {
  Image image = Sample();
  Result<Bytes> png = image.EncodePng();
  ASSERT_TRUE(png) << png.Error();
  Result<Image> back = Image::DecodePng(*png);
  ASSERT_TRUE(back) << back.Error();
  EXPECT_EQ(back->Width(), 4);
  EXPECT_EQ(back->Height(), 3);
  // Compares raw bytes, so colour under low alpha must survive too: pixel (0, 1) is (0, 100, 1)
  // with alpha 7, and multiplying by alpha on the way would lose it.
  EXPECT_EQ(back->Pixels(), image.Pixels());

  // Nothing here creates Mod/Face1 first, so the save has to make the folders itself, and the file
  // name goes beyond ASCII.
  std::string path = Files::Join(root_, "Mod/Face1/将军.png");
  ASSERT_TRUE(image.SavePng(path));
  EXPECT_FALSE(Files::FileExists(path + ".tmp"));
  Result<Image> loaded = Image::LoadPng(path);
  ASSERT_TRUE(loaded) << loaded.Error();
  EXPECT_EQ(loaded->Pixels(), image.Pixels());
}

TEST_F(ImageTest, OtherPngLayoutsArriveAsRgba) {
  Result<Image> palette = Image::DecodePng(kPalettePng);
  ASSERT_TRUE(palette) << palette.Error();
  EXPECT_EQ(palette->GetRgba(0, 0), (Image::Rgba{255, 0, 0, 255}));
  // Only alpha is checked, which leaves the colour of a fully clear pixel open.
  EXPECT_EQ(palette->GetRgba(1, 0).a, 0);

  Result<Image> grey = Image::DecodePng(kGreyPng);
  ASSERT_TRUE(grey) << grey.Error();
  // One grey sample fills all three colour channels, and with no transparency chunk alpha becomes
  // 255.
  EXPECT_EQ(grey->GetRgba(0, 0), (Image::Rgba{0x40, 0x40, 0x40, 255}));
  EXPECT_EQ(grey->GetRgba(1, 0), (Image::Rgba{0xc0, 0xc0, 0xc0, 255}));
}

TEST_F(ImageTest, PixelsReadAsColoursAndClampAtTheEdges) {
  Image image = Sample();
  // Alpha is 3 * 85 + 2 * 7 = 269, which wraps to 13.
  EXPECT_EQ(image.GetRgba(3, 2), (Image::Rgba{180, 200, 5, 13}));
  Color c = image.GetPixel(3, 2);
  EXPECT_FLOAT_EQ(c.r, 180 / 255.0f);
  EXPECT_FLOAT_EQ(c.g, 200 / 255.0f);
  EXPECT_FLOAT_EQ(c.a, 13 / 255.0f);
  // Off the image the nearest border pixel is read.
  EXPECT_EQ(image.GetRgba(-5, 1), image.GetRgba(0, 1));
  // Each axis is clamped on its own: 9 becomes 3 and 99 becomes 2.
  EXPECT_EQ(image.GetRgba(9, 99), image.GetRgba(3, 2));
  // An empty image has no border pixel to fall back on, so the read gives the clear colour.
  EXPECT_EQ(Image().GetPixel(0, 0), Color::Clear());

  // Channels are clamped and rounded half to even: 127.5 gives 128 and 2.5 gives 2.
  image.SetPixel(1, 1, {0.5f, 1.5f, -1.0f, 2.5f / 255.0f});
  EXPECT_EQ(image.GetRgba(1, 1), (Image::Rgba{128, 255, 0, 2}));
  // Writes off the image are dropped, not clamped as reads are. The whole buffer is compared
  // because a write to (4, 0) could otherwise land unseen on another pixel.
  Bytes before = image.Pixels();
  image.SetPixel(4, 0, Color::White());
  image.SetRgba(0, -1, {1, 2, 3, 4});
  EXPECT_EQ(image.Pixels(), before);
}

TEST_F(ImageTest, DamagedDataFailsWithAMessage) {
  Bytes good = *Sample(16, 16).EncodePng();
  Bytes flipped = good;
  for (size_t i = 40; i < flipped.size() - 20; ++i) flipped[i] ^= 0xa5;  // image data and its checksum
  // After the 8-byte signature come the chunk's length and type, so the width sits in bytes 16 to
  // 19. The header's checksum is not redone, yet the case expects the complaint about the size.
  Bytes zeroWidth = good;
  zeroWidth[16] = zeroWidth[17] = zeroWidth[18] = zeroWidth[19] = 0;
  Bytes noHeader = good;
  // Byte 12 is the first letter of the IHDR type.
  noHeader[12] = 'X';

  struct Case {
    const char* name;
    Bytes data;
    std::string_view reason;
  };
  // The cuts follow the PNG layout: the signature is 8 bytes and the header chunk 25, so 33 ends
  // exactly after the header. The end marker takes 12 bytes, so dropping 14 also takes two bytes
  // from the checksum before it.
  const Case cases[] = {
      {"empty", {}, "not a PNG"},
      {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, "not a PNG"},
      {"signature only", Bytes(good.begin(), good.begin() + 8), "truncated"},
      {"cut in the header", Bytes(good.begin(), good.begin() + 20), "truncated"},
      {"cut after the header", Bytes(good.begin(), good.begin() + 33), "PNG"},
      {"cut in half", Bytes(good.begin(), good.begin() + good.size() / 2), "PNG"},
      {"cut in the last checksum", Bytes(good.begin(), good.end() - 14), "PNG"},
      {"damaged data", flipped, "PNG"},
      {"zero width", zeroWidth, "invalid size"},
      {"no header chunk", noHeader, "header chunk"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Result<Image> r = Image::DecodePng(c.data);
    // The streamed text reads the image only when the assertion fails, which is when there is one.
    ASSERT_FALSE(r) << "decoded " << r->Width() << " x " << r->Height();
    EXPECT_NE(r.Error().find(c.reason), std::string::npos) << r.Error();
  }

  // Only the end marker missing: every pixel is there, so the image is taken.
  EXPECT_TRUE(Image::DecodePng(Bytes(good.begin(), good.end() - 12)));

  Result<Image> missing = Image::LoadPng(Files::Join(root_, "none.png"));
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.Error().find("none.png"), std::string::npos);
  EXPECT_FALSE(Image().EncodePng());
  LogCapture log;
  EXPECT_FALSE(Image().SavePng(Files::Join(root_, "empty.png")));
  // A refused save must not leave an empty file behind.
  EXPECT_FALSE(Files::FileExists(Files::Join(root_, "empty.png")));
}

TEST_F(ImageTest, ImagesBeyondTheCapAreRefusedBeforeDecoding) {
  // Against a cap of 16 x 16 only the width is too large, so one side over is enough for a
  // refusal; a cap of exactly 20 x 10 lets it through.
  Bytes wide = *Sample(20, 10).EncodePng();
  {
    LogCapture log;
    Result<Image> refused = Image::DecodePng(wide, {16, 16});
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.Error().find("20 x 10 is larger than the limit"), std::string::npos) << refused.Error();
    EXPECT_TRUE(log.Entries().empty());  // the caller reports it, once, with the picture's name
  }
  EXPECT_TRUE(Image::DecodePng(wide, {20, 10}));

  // A header that claims 100000 x 100000 pixels (40 GB) over no data at all: refused by the
  // default cap, from memory and from a file alike, without trying to decode it.
  Bytes huge(wide.begin(), wide.begin() + 33);
  // Width starts at byte 16 and height at byte 20, both with the high byte first: 0x000186a0 is
  // 65536 + 34464 = 100000.
  for (int at : {16, 20}) {
    huge[at] = 0x00;
    huge[at + 1] = 0x01;
    huge[at + 2] = 0x86;
    huge[at + 3] = 0xa0;
  }
  std::string path = Files::Join(root_, "huge.png");
  ASSERT_TRUE(Files::WriteBytes(path, huge));
  LogCapture log;
  for (const Result<Image>& r : {Image::DecodePng(huge), Image::LoadPng(path)}) {
    ASSERT_FALSE(r);
    EXPECT_NE(r.Error().find("100000 x 100000 is larger than the limit of 4096 x 4096"), std::string::npos)
        << r.Error();
  }
  EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
