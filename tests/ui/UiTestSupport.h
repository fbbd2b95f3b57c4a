// Helpers of the presentation tests: a headless app, distinct pictures, and a trace of what an animator shows.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SoundSet.h"
#include "engine/App.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "ui/anim/FrameList.h"
#include "ui/assets/Bundle.h"

namespace uitest {

// n one-pixel pictures named prefix + "0", prefix + "1", ...
inline ui::FrameList Pictures(int n, const std::string& prefix = "") {
  ui::FrameList frames;
  for (int i = 0; i < n; ++i)
    frames.push_back(engine::Sprite::FromImage(engine::Image(1, 1), prefix + std::to_string(i)));
  return frames;
}

inline std::string Shown(const engine::SpriteRenderer* r) { return r && r->sprite() ? r->sprite()->name() : ""; }

// Steps the app frame by frame and notes, per frame, the ends reported ("12:end") and every change of the
// picture shown ("12:3"), ends first.
class Trace {
 public:
  Trace(engine::App& app, std::function<std::string()> shown) : app_(app), shown_(std::move(shown)) {
    last_ = shown_();
  }
  // A callback that counts as one end in the trace.
  std::function<void()> End() {
    return [this] { ++ends_; };
  }
  Trace& Run(int frames) {
    for (int i = 0; i < frames; ++i) {
      int before = ends_;
      app_.Step(1);
      ++frame_;
      for (int e = before; e < ends_; ++e) Note(std::to_string(frame_) + ":end");
      std::string now = shown_();
      if (now != last_) Note(std::to_string(frame_) + ":" + now);
      last_ = now;
    }
    return *this;
  }
  const std::string& text() const { return text_; }
  int ends() const { return ends_; }
  int frame() const { return frame_; }

 private:
  void Note(const std::string& entry) { text_ += (text_.empty() ? "" : " ") + entry; }
  engine::App& app_;
  std::function<std::string()> shown_;
  std::string last_;
  std::string text_;
  int ends_ = 0;
  int frame_ = 0;
};

// A fresh headless app with empty asset caches, its sounds only those the test gives lengths to.
class AppTest : public ::testing::Test {
 protected:
  AppTest() { ui::Bundle::Clear(); }
  ~AppTest() override { ui::Bundle::Clear(); }
  testsupport::WithoutSoundSet quiet_;
  engine::App app{engine::AppConfig::Headless()};
};

}  // namespace uitest
