// An orthographic camera: where the world is seen from, how much of it, and the screen-world conversions.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/Behaviour.h"
#include "engine/Vec.h"

namespace engine {

// The camera stands at its object's world position. With a pitch of 0 it looks along +z with y up, the plain
// 2D view (the strategy map). With a pitch it looks down at that many degrees while keeping x level: the
// battle's 2.5D view, where units stand at (x, 0, z) and a larger z shows higher on the screen and farther
// away. The projection stays orthographic either way; sprites are drawn upright, facing the screen, at the
// projected point of their object.
//
// The orthographic size is half the visible height in world units; the screen has ScreenHeight() / (2 x size)
// pixels per world unit.
class Camera final : public Behaviour {
 public:
  float orthographicSize() const { return size_; }
  // Sizes of 0 or less are refused (the size stays).
  void SetOrthographicSize(float size);
  float pitch() const { return pitch_; }
  // Degrees down from level, clamped to [0, 89].
  void SetPitch(float degrees);
  // Cameras draw in ascending depth (ties: hierarchy order).
  int depth() const { return depth_; }
  void SetDepth(int depth) { depth_ = depth; }
  // One bit per sprite renderer layer (0 to 31) that this camera draws; all by default.
  uint32_t cullingMask() const { return cullingMask_; }
  void SetCullingMask(uint32_t mask) { cullingMask_ = mask; }
  // When set, the camera fills the screen with the colour before drawing.
  bool clearsBackground() const { return clears_; }
  Color backgroundColor() const { return background_; }
  void SetBackgroundColor(Color color) {
    background_ = color;
    clears_ = true;
  }
  void SetClearsBackground(bool on) { clears_ = on; }

  // Screen pixels per world unit.
  float pixelsPerUnit() const;
  // The screen's height in pixels (the design height).
  float pixelHeight() const;
  float pixelWidth() const;
  Vec3 right() const { return {1, 0, 0}; }
  Vec3 up() const;
  Vec3 forward() const;

  // Screen position (design pixels, y up) and, as z, the distance in front of the camera along its view.
  Vec3 WorldToScreen(Vec3 world) const;
  // The world point under a screen position at a distance in front of the camera (0: in the camera's plane).
  Vec3 ScreenToWorld(Vec2 screen, float depth = 0) const;
  // The point of the level plane y = groundY under a screen position; none for a camera without pitch,
  // whose view runs along that plane.
  std::optional<Vec3> ScreenToGround(Vec2 screen, float groundY = 0) const;

  // The tag of the camera a scene looks through first.
  static constexpr const char* kViewTag = "ViewCamera";
  // The camera tagged kViewTag that is active, else the active camera of lowest depth; nullptr if none.
  static Camera* main();

 protected:
  void Awake() override;

 private:
  float size_ = 5;
  float pitch_ = 0;
  int depth_ = 0;
  uint32_t cullingMask_ = 0xffffffffu;
  bool clears_ = false;
  Color background_ = Color::Black();
};

}  // namespace engine
