// Helpers of the drawing and UI tests, engine and gallery alike: screen positions of widgets, taps, and pixel
// checks on screenshots.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <set>
#include <tuple>

#include "engine/App.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

// The centre of a UI object on the screen (the place to tap).
inline engine::Vec2 CenterOf(const engine::Object& o) {
  const auto* rt = o.GetBehaviour<engine::ui::RectTransform>();
  std::optional<engine::ScreenRect> r = rt ? rt->screenRect() : std::nullopt;
  EXPECT_TRUE(r.has_value()) << o.name() << " is not under a canvas";
  return r ? r->center() : engine::Vec2{};
}

// A tap takes two frames (down, then up); one more lets the release settle.
inline void Tap(engine::App& app, engine::Vec2 at, int button = SDL_BUTTON_LEFT) {
  engine::Input::ScriptTap(at, button);
  app.Step(3);
}

// Whether two UI objects cover any common screen point (a layout fault where both should be readable).
inline bool Overlap(const engine::Object& a, const engine::Object& b) {
  const auto* ra = a.GetBehaviour<engine::ui::RectTransform>();
  const auto* rb = b.GetBehaviour<engine::ui::RectTransform>();
  std::optional<engine::ScreenRect> sa = ra ? ra->screenRect() : std::nullopt;
  std::optional<engine::ScreenRect> sb = rb ? rb->screenRect() : std::nullopt;
  EXPECT_TRUE(sa && sb) << a.name() << " or " << b.name() << " is not under a canvas";
  return sa && sb && !engine::ScreenRect::Intersect(*sa, *sb).Empty();
}

inline bool Near(engine::Image::Rgba a, engine::Image::Rgba b, int tolerance = 8) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// Distinct colours in a region, coarsened to 256 / step levels a channel (32 by default) so that
// antialiasing does not count.
inline int DistinctColours(const engine::Image& image, int x0, int y0, int x1, int y1, int step = 8) {
  std::set<std::tuple<int, int, int>> seen;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      engine::Image::Rgba p = image.GetRgba(x, y);
      seen.insert({p.r / step, p.g / step, p.b / step});
    }
  return static_cast<int>(seen.size());
}

}  // namespace uitest
