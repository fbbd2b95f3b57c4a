// Drawing: cameras and their conversions, sprites (sorting, mirroring, pivots), UI pictures, screenshots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "ScreenshotSupport.h"
#include "engine/App.h"
#include "engine/Camera.h"
#include "engine/Fonts.h"
#include "engine/Graphics.h"
#include "engine/GraphicsInternal.h"
#include "engine/Scene.h"
#include "engine/Screenshot.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"

namespace {

using namespace engine;
using uitest::Near;

constexpr Image::Rgba kRed{255, 0, 0, 255};
constexpr Image::Rgba kBlue{0, 0, 255, 255};
constexpr Image::Rgba kBlack{0, 0, 0, 255};

// A square of one world unit (10 pixels at 10 pixels a unit), left half `left` and right half `right`.
SpriteRef Square(Image::Rgba left, Image::Rgba right, Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 10) {
  Image img(10, 10);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) img.SetRgba(x, y, x < 5 ? left : right);
  return Sprite::FromImage(std::move(img), "square", pivot, pixelsPerUnit);
}

// The pixel at a screen position (y up).
Image::Rgba At(const Image& shot, float x, float y) {
  return shot.GetRgba(static_cast<int>(x), static_cast<int>(static_cast<float>(shot.Height()) - y));
}

Camera* MakeCamera(Vec3 at, float size, float pitch = 0) {
  Object* o = Object::Create("TestCamera");
  o->SetLocalPosition(at);
  Camera* c = o->AddBehaviour<Camera>();
  c->SetOrthographicSize(size);
  c->SetPitch(pitch);
  return c;
}

SpriteRenderer* Place(const char* name, SpriteRef sprite, Vec3 at) {
  Object* o = Object::Create(name);
  o->SetLocalPosition(at);
  SpriteRenderer* r = o->AddBehaviour<SpriteRenderer>();
  r->SetSprite(std::move(sprite));
  return r;
}

TEST(CameraTest, ConvertsBetweenWorldAndScreen) {
  App app(engine::AppConfig::Headless());
  Camera* cam = MakeCamera({2, 1, -10}, 3);  // 600 / 6 = 100 pixels a unit
  EXPECT_FLOAT_EQ(cam->pixelsPerUnit(), 100);
  EXPECT_EQ(cam->WorldToScreen({2, 1, 0}), (Vec3{630, 300, 10}));
  EXPECT_EQ(cam->WorldToScreen({3, 0.5f, 5}), (Vec3{730, 250, 15}));
  EXPECT_EQ(cam->ScreenToWorld({730, 250}), (Vec3{3, 0.5f, -10}));
  EXPECT_FALSE(cam->ScreenToGround({730, 250}).has_value());  // a level view runs along the ground
  cam->SetOrthographicSize(6);                                // zoomed out: half the pixels a unit
  EXPECT_EQ(cam->WorldToScreen({3, 1, 0}), (Vec3{680, 300, 10}));
  cam->SetOrthographicSize(0);  // refused
  EXPECT_FLOAT_EQ(cam->orthographicSize(), 6);

  // The battle's view: the camera above the field looking down; farther ground shows higher up.
  Camera* battle = MakeCamera({0, 2.5f, -9}, 4, 30);
  Vec3 nearPoint = battle->WorldToScreen({1, 0, -3});
  Vec3 farPoint = battle->WorldToScreen({1, 0, 3});
  EXPECT_GT(farPoint.y, nearPoint.y);
  EXPECT_GT(farPoint.z, nearPoint.z);
  EXPECT_FLOAT_EQ(farPoint.x, nearPoint.x);
  for (Vec3 ground : {Vec3{0, 0, 0}, Vec3{-20, 0, 6.5f}, Vec3{35, 0, -6.5f}}) {
    std::optional<Vec3> back =
        battle->ScreenToGround({battle->WorldToScreen(ground).x, battle->WorldToScreen(ground).y});
    ASSERT_TRUE(back.has_value());
    EXPECT_NEAR(back->x, ground.x, 1e-3);
    EXPECT_NEAR(back->y, 0, 1e-6);
    EXPECT_NEAR(back->z, ground.z, 1e-3);
  }
  EXPECT_EQ(Camera::main(), cam);  // no tag: the lowest depth, first found
  battle->GetObject().SetTag(Camera::kViewTag);
  EXPECT_EQ(Camera::main(), battle);
}

TEST(SpriteDrawing, SpritesLandWhereTheCameraShowsThem) {
  App app(engine::AppConfig::Headless());
  MakeCamera({0, 0, -10}, 3);
  SpriteRenderer* r = Place("Square", Square(kRed, kRed), {0, 0, 0});
  Result<Image> shot = Screenshot::Capture(app);
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->Width(), 1260);
  EXPECT_EQ(shot->Height(), 600);
  EXPECT_TRUE(Near(At(*shot, 630, 300), kRed));
  EXPECT_TRUE(Near(At(*shot, 675, 340), kRed));
  EXPECT_TRUE(Near(At(*shot, 690, 300), kBlack));  // the square is 100 pixels wide

  r->GetObject().SetLocalPosition({1, 0, 0});
  r->SetColor({1, 1, 1, 0.5f});
  shot = Screenshot::Capture(app);
  EXPECT_TRUE(Near(At(*shot, 730, 300), {128, 0, 0, 255}));
  EXPECT_TRUE(Near(At(*shot, 630, 300), kBlack));

  // Pivot at the bottom-left corner: the square grows up and right from the object.
  r->SetSprite(Square(kRed, kRed, {0, 0}));
  r->SetColor(Color::White());
  r->GetObject().SetLocalPosition({0, 0, 0});
  shot = Screenshot::Capture(app);
  EXPECT_TRUE(Near(At(*shot, 680, 350), kRed));
  EXPECT_TRUE(Near(At(*shot, 620, 290), kBlack));
}

TEST(SpriteDrawing, NegativeScaleMirrorsThePicture) {
  struct Case {
    float scaleX;
    bool flipX;
    Image::Rgba leftSide;
  };
  const Case cases[] = {{1, false, kRed}, {-1, false, kBlue}, {-1, true, kRed}, {1, true, kBlue}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.scaleX) + (c.flipX ? " flipped" : ""));
    App app(engine::AppConfig::Headless());
    MakeCamera({0, 0, -10}, 3);
    SpriteRenderer* r = Place("Figure", Square(kRed, kBlue), {0, 0, 0});
    r->GetObject().SetLocalScale({c.scaleX, 1, 1});
    r->SetFlipX(c.flipX);
    Result<Image> shot = Screenshot::Capture(app);
    EXPECT_TRUE(Near(At(*shot, 600, 300), c.leftSide));
  }
}

TEST(SpriteDrawing, LayerThenOrderThenDistanceThenHierarchyDecideWhatIsOnTop) {
  struct Case {
    const char* name;
    int redLayer, redOrder, blueLayer, blueOrder;
    bool redFarther;  // in the battle view: the red one stands farther back
    bool pitched;
    Image::Rgba top;
  };
  const Case cases[] = {
      {"same everything: the later in the hierarchy", 0, 0, 0, 0, false, false, kBlue},
      {"a higher order", 0, 5, 0, 0, false, false, kRed},
      {"a higher layer beats a higher order", 1, 0, 0, 9, false, false, kRed},
      {"the nearer one in the battle view", 0, 0, 0, 0, true, true, kBlue},
      {"the nearer one even if earlier in the hierarchy", 0, 0, 0, 0, false, true, kRed},
      {"order beats distance", 0, 1, 0, 0, true, true, kRed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    App app(engine::AppConfig::Headless());
    float pitch = c.pitched ? 30 : 0;
    MakeCamera({0, 2, -2}, 3, pitch);
    // Two squares that meet on the screen, one farther back (in the level view they simply overlap).
    float lift = c.pitched ? 5 * std::tan(30 * 3.14159265f / 180) : 0;
    Vec3 farPos{0, 0, 5}, nearPos{0, lift, 0};
    SpriteRenderer* red = Place("Red", Square(kRed, kRed), c.redFarther ? farPos : nearPos);
    SpriteRenderer* blue = Place("Blue", Square(kBlue, kBlue), c.redFarther ? nearPos : farPos);
    if (!c.pitched) {
      red->GetObject().SetLocalPosition({0, 0, 0});
      blue->GetObject().SetLocalPosition({0, 0, 0});
    }
    red->SetSortingLayer(c.redLayer);
    red->SetSortingOrder(c.redOrder);
    blue->SetSortingLayer(c.blueLayer);
    blue->SetSortingOrder(c.blueOrder);
    Camera* cam = Camera::main();
    Vec3 at = cam->WorldToScreen(red->GetObject().position());
    Result<Image> shot = Screenshot::Capture(app);
    EXPECT_TRUE(Near(At(*shot, at.x, at.y), c.top));
  }
}

TEST(SpriteDrawing, CamerasDrawOnlyTheLayersTheySee) {
  App app(engine::AppConfig::Headless());
  Camera* cam = MakeCamera({0, 0, -10}, 3);
  SpriteRenderer* r = Place("Square", Square(kRed, kRed), {0, 0, 0});
  r->SetRenderLayer(3);
  cam->SetCullingMask(~(1u << 3));
  Result<Image> shot = Screenshot::Capture(app);
  EXPECT_TRUE(Near(At(*shot, 630, 300), kBlack));
  cam->SetCullingMask(1u << 3);
  shot = Screenshot::Capture(app);
  EXPECT_TRUE(Near(At(*shot, 630, 300), kRed));
}

TEST(SpriteDrawing, TexturesOutliveTheAppThatFirstDrewThem) {
  SpriteRef square = Square(kRed, kRed);
  for (int run = 0; run < 3; ++run) {
    App app(engine::AppConfig::Headless());
    MakeCamera({0, 0, -10}, 3);
    Place("Square", square, {0, 0, 0});
    Result<Image> shot = Screenshot::Capture(app);
    EXPECT_TRUE(Near(At(*shot, 630, 300), kRed)) << "run " << run;
  }
}

TEST(UiDrawing, FilledImagesShowTheirShareAndMasksCutTheirChildren) {
  App app(engine::AppConfig::Headless());
  using ui::Widgets;
  Object* canvas = &Widgets::CreateCanvas("Canvas")->GetObject();
  ui::Image* bar = Widgets::CreatePanel(canvas, "Bar", {0, 100}, {400, 40}, {1, 0, 0, 1});
  bar->SetType(ui::Image::Type::Filled);
  bar->SetFillAmount(0.25f);
  ui::Image* mask = Widgets::CreatePanel(canvas, "Mask", {0, -100}, {200, 100}, {0, 0, 1, 1});
  mask->GetObject().AddBehaviour<ui::RectMask>();
  Widgets::CreatePanel(&mask->GetObject(), "Spill", {150, 0}, {200, 50}, {0, 1, 0, 1});
  ui::Image* tiled =
      Widgets::CreateImage(canvas, "Tiles", {-400, 0}, {100, 20}, Square(kRed, kBlue, {0.5f, 0.5f}, 100));
  tiled->SetType(ui::Image::Type::Tiled);

  Result<engine::Image> shot = Screenshot::Capture(app);
  ASSERT_TRUE(shot);
  // The bar spans 430..830: a quarter is red, the rest not drawn.
  EXPECT_TRUE(Near(At(*shot, 440, 400), kRed));
  EXPECT_TRUE(Near(At(*shot, 525, 400), kRed));
  EXPECT_TRUE(Near(At(*shot, 540, 400), kBlack));
  // The green child reaches 680..880 but the mask ends at 730.
  EXPECT_TRUE(Near(At(*shot, 700, 200), {0, 255, 0, 255}));
  EXPECT_TRUE(Near(At(*shot, 760, 200), kBlack));
  // Tiles of 10 pixels from the left: red, blue, red...
  EXPECT_TRUE(Near(At(*shot, 182, 300), kRed));
  EXPECT_TRUE(Near(At(*shot, 187, 300), kBlue));
  EXPECT_TRUE(Near(At(*shot, 192, 300), kRed));
}

}  // namespace

// A large opaque picture drawn stretched is drawn from a copy scaled once to its size on screen, from its second
// frame at that size on. The copy must show what the direct stretch shows, at the same place, after a pan and at
// a new zoom too.
TEST(SpriteDrawing, LargeStretchedPicturesLookTheSameFromTheirScaledCopy) {
  App app(engine::AppConfig::Headless());
  // Red stripes 20 pixels wide over a vertical green ramp, 600 x 600 pixels at 50 a unit: 12 units square.
  Image img(600, 600);
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 600; ++x)
      img.SetRgba(x, y, {static_cast<uint8_t>((x / 20) % 2 ? 255 : 0), static_cast<uint8_t>(y * 255 / 599), 60, 255});
  Place("Map", Sprite::FromImage(std::move(img), "map", {0.5f, 0.5f}, 50), {0, 0, 0});
  Camera* camera = MakeCamera({0, 0, -10}, 3);

  struct View {
    Vec2 at;
    float size;
  };
  for (View v : {View{{0, 0}, 3}, View{{0.37f, -0.21f}, 3}, View{{-1.13f, 0.52f}, 2.5f}}) {
    camera->GetObject().SetLocalPosition({v.at.x, v.at.y, -10});
    camera->SetOrthographicSize(v.size);
    Result<Image> direct = Screenshot::Capture(app);
    Result<Image> copied = Screenshot::Capture(app);
    ASSERT_TRUE(direct && copied);
    // The two may differ by the filtering's phase at a stripe's edge (within a pixel of it), nowhere else.
    auto nearEdge = [&](const Image& shot, int x, int y) {
      bool low = false, high = false;
      for (int dx = -2; dx <= 2; ++dx) {
        const int r = shot.GetRgba(std::clamp(x + dx, 0, 1259), y).r;
        low = low || r < 128;
        high = high || r >= 128;
      }
      return low && high;
    };
    int differing = 0;
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 1260; ++x) {
        Image::Rgba a = direct->GetRgba(x, y), b = copied->GetRgba(x, y);
        const bool same = std::abs(a.r - b.r) <= 24 && std::abs(a.g - b.g) <= 8 && std::abs(a.b - b.b) <= 8;
        if (!same && !(nearEdge(*direct, x, y) && nearEdge(*copied, x, y))) ++differing;
      }
    EXPECT_EQ(differing, 0) << "camera at " << v.at.x << ", " << v.at.y;
    // The middle of every stripe on screen is red or black as the picture says.
    const float ppu = 300 / v.size;  // screen pixels a world unit
    for (int k = 0; k < 30; ++k) {
      const float sx = 630 + (-6 + 0.4f * k + 0.2f - v.at.x) * ppu;
      if (sx < 2 || sx > 1257) continue;
      EXPECT_EQ(At(*copied, sx, 300).r, k % 2 ? 255 : 0) << "stripe " << k << " at zoom " << v.size;
    }
  }
}

namespace {

// The fingerprint of what the world and the UI would draw now.
uint64_t PrintNow() {
  return engine::Graphics::Fingerprint([] {
    engine::Graphics::RenderWorld();
    engine::ui::EventSystem::DrawCanvases();
  });
}

}  // namespace

TEST(FrameFingerprint, AFrameThatWouldDrawTheSameCallsKeepsItsPrintAndAnyChangeMovesIt) {
  App app(engine::AppConfig::Headless());
  MakeCamera({0, 0, -10}, 3);
  SpriteRenderer* r = Place("Square", Square(kRed, kBlue), {0, 0, 0});
  auto* canvas = ui::Widgets::CreateCanvas("Canvas");
  ui::Image* panel = ui::Widgets::CreatePanel(&canvas->GetObject(), "Panel", {0, 0}, {100, 50}, {0.2f, 0.3f, 0.4f, 1});
  app.Step(1);
  const uint64_t first = PrintNow();
  EXPECT_EQ(PrintNow(), first) << "nothing changed";
  app.Step(3);
  EXPECT_EQ(PrintNow(), first) << "frames pass, nothing moves";

  struct Change {
    const char* what;
    std::function<void()> make, undo;
  };
  const SpriteRef same = Square(kRed, kBlue);  // the same pixels in a texture of its own
  const SpriteRef original = r->sprite();
  const Change changes[] = {
      {"a sprite moved by a hundredth", [&] { r->GetObject().SetLocalPosition({0.01f, 0, 0}); },
       [&] { r->GetObject().SetLocalPosition({0, 0, 0}); }},
      {"another picture with the same pixels", [&] { r->SetSprite(same); }, [&] { r->SetSprite(original); }},
      {"a UI colour", [&] { panel->SetColor({0.2f, 0.3f, 0.5f, 1}); }, [&] { panel->SetColor({0.2f, 0.3f, 0.4f, 1}); }},
      {"a UI object hidden", [&] { panel->GetObject().SetActive(false); },
       [&] { panel->GetObject().SetActive(true); }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    c.make();
    EXPECT_NE(PrintNow(), first);
    c.undo();
    EXPECT_EQ(PrintNow(), first) << "and back";
  }
}

namespace {

// A picture whose every pixel differs from its neighbours, in colour and in alpha (fully clear and fully opaque
// pixels among them unless `opaque`): any slip of a stretch's phase or of a blend shows.
std::shared_ptr<Texture> Speckled(int w, int h, bool opaque, uint32_t seed) {
  Image img(w, h);
  uint32_t v = seed;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      v = v * 1664525u + 1013904223u;
      const uint8_t a = opaque ? 255 : static_cast<uint8_t>((v >> 24) % 5 == 0 ? 0 : (v >> 24) % 5 == 1 ? 255 : v >> 24);
      img.SetRgba(x, y, {static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 13), static_cast<uint8_t>(v >> 18), a});
    }
  return Texture::FromImage(std::move(img));
}

int DifferingPixels(const Image& a, const Image& b) {
  int n = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) n += a.GetRgba(x, y) == b.GetRgba(x, y) ? 0 : 1;
  return n;
}

}  // namespace

// A part of a picture drawn at another size than its own comes, from its second frame at that size on, from a
// copy stretched once. On the software renderer the copy must put the very same pixels on the screen as the
// renderer's own stretch does: blended or not, tinted or faded, mirrored, a frame of an atlas, past the screen's
// edge, or under a clip (which the copy leaves to the renderer where the clip cuts into the drawing).
TEST(SpriteDrawing, StretchedPartsDrawnFromTheirCopiesShowThePixelsOfTheStretch) {
  App app(engine::AppConfig::Headless());
  const std::shared_ptr<Texture> ground = Speckled(kDesignWidth, kDesignHeight, true, 7);
  const std::shared_ptr<Texture> figure = Speckled(64, 64, false, 11);
  const std::shared_ptr<Texture> atlas = Speckled(256, 64, false, 13);  // four frames of 64 x 64
  const std::shared_ptr<Texture> band = Speckled(320, 160, true, 17);

  struct Case {
    const char* what;
    std::shared_ptr<Texture> texture;
    PixelRect source;
    ScreenRect target;
    DrawOptions options;
    std::optional<ScreenRect> clip;
    bool copied;  // whether the copy is used
  };
  DrawOptions mirrored;
  mirrored.flipX = true;
  DrawOptions tinted;
  tinted.color = {0.8f, 0.7f, 0.9f, 1};
  DrawOptions faded;
  faded.color = {1, 1, 1, 0.55f};
  DrawOptions tintedFaded;
  tintedFaded.color = {0.5f, 0.9f, 0.8f, 0.7f};
  DrawOptions turned;
  turned.angle = 30;
  const Case cases[] = {
      {"a figure enlarged, at a fraction of a pixel", figure, {0, 0, 64, 64}, {100.4f, 200.7f, 203.9f, 301.2f}, {}, {}, true},
      {"a figure shrunk", figure, {0, 0, 64, 64}, {400, 100, 440, 141}, {}, {}, true},
      {"a figure mirrored", figure, {0, 0, 64, 64}, {500.5f, 300, 590, 390.5f}, mirrored, {}, true},
      {"the third frame of an atlas", atlas, {128, 0, 64, 64}, {600, 50, 700, 150}, {}, {}, true},
      {"a frame of an atlas mirrored", atlas, {64, 0, 64, 64}, {700, 400, 745, 445}, mirrored, {}, true},
      {"a figure tinted and faded", figure, {0, 0, 64, 64}, {800, 200, 890, 300}, tintedFaded, {}, true},
      {"an opaque band tinted, past the left and the top edge", band, {0, 0, 320, 160}, {-70.3f, 480, 696, 650.6f},
       tinted, {}, true},
      {"an opaque band as it is, past the right edge", band, {0, 0, 320, 160}, {900, 10, 1400, 200}, {}, {}, true},
      {"an opaque band faded", band, {0, 0, 320, 160}, {300, 300, 700, 420}, faded, {}, true},
      {"a figure inside a clip", figure, {0, 0, 64, 64}, {100, 100, 180, 180}, {}, ScreenRect{50, 50, 300, 300}, true},
      {"a figure past the screen's edge under a clip", figure, {0, 0, 64, 64}, {1200, 20, 1290, 110}, {},
       ScreenRect{1000, 0, 1260, 300}, true},
      {"a figure cut by a clip", figure, {0, 0, 64, 64}, {100, 100, 180, 180}, {}, ScreenRect{130, 50, 300, 300}, false},
      {"a figure turned", figure, {0, 0, 64, 64}, {300, 150, 380, 230}, turned, {}, false},
      {"a figure at its own size", figure, {0, 0, 64, 64}, {20.5f, 30.5f, 84.5f, 94.5f}, {}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int service = app.AddSystem(FramePhase::Render, 100, [&] {
      Graphics::DrawTexture(*ground, {0, 0, kDesignWidth, kDesignHeight},
                            {0, 0, static_cast<float>(kDesignWidth), static_cast<float>(kDesignHeight)});
      if (c.clip) Graphics::SetClip(&*c.clip);
      Graphics::DrawTexture(*c.texture, c.source, c.target, c.options);
      Graphics::SetClip(nullptr);
    });
    Graphics::SetShortcuts(false);
    Result<Image> direct = Screenshot::Capture(app);
    Graphics::SetShortcuts(true);
    const uint64_t before = detail::StretchedPartsDrawn();
    Result<Image> first = Screenshot::Capture(app);  // the part is new: stretched by the renderer
    Result<Image> second = Screenshot::Capture(app);
    Result<Image> third = Screenshot::Capture(app);
    ASSERT_TRUE(direct && first && second && third);
    EXPECT_EQ(detail::StretchedPartsDrawn() - before, c.copied ? 2u : 0u);
    EXPECT_EQ(DifferingPixels(*direct, *first), 0);
    EXPECT_EQ(DifferingPixels(*direct, *second), 0);
    EXPECT_EQ(DifferingPixels(*direct, *third), 0);
    app.RemoveSystem(service);
    app.Step(1);
  }
}

// Opaque fills skip the blending; the picture stays the same as the blended fill's, over any ground.
TEST(UiDrawing, OpaqueFillsShowTheSamePixelsAsBlendedOnes) {
  App app(engine::AppConfig::Headless());
  const std::shared_ptr<Texture> ground = Speckled(kDesignWidth, kDesignHeight, true, 5);
  app.AddSystem(FramePhase::Render, 100, [&] {
    Graphics::DrawTexture(*ground, {0, 0, kDesignWidth, kDesignHeight},
                          {0, 0, static_cast<float>(kDesignWidth), static_cast<float>(kDesignHeight)});
    Graphics::FillRect({10.5f, 20.25f, 300.75f, 200}, {0.3f, 0.6f, 0.9f, 1});
    Graphics::FillRect({200, 100, 500, 400}, {0.9f, 0.2f, 0.1f, 0.5f});
    Graphics::FillRect({-20, 500, 1300, 650}, {0.1f, 0.1f, 0.1f, 1});
  });
  Graphics::SetShortcuts(false);
  Result<Image> direct = Screenshot::Capture(app);
  Graphics::SetShortcuts(true);
  Result<Image> quick = Screenshot::Capture(app);
  ASSERT_TRUE(direct && quick);
  EXPECT_EQ(DifferingPixels(*direct, *quick), 0);
}
