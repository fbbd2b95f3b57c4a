/*
 * Maps between world points and screen pixels for an orthographic view tilted about the x axis.
 * Both directions share one scale, pixelsPerUnit, and one set of unit axes built from the pitch,
 * so WorldToScreen and ScreenToWorld undo each other, and ScreenToGround builds on the latter.
 */
#include "engine/Camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Graphics.h"
#include "engine/Object.h"

namespace engine {

namespace {
constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;
}

void Camera::Awake() { Graphics::Install(); }

void Camera::SetOrthographicSize(float size) {
  // NaN fails the first test and infinity the second, so pixelsPerUnit divides by a positive size.
  if (size > 0 && std::isfinite(size)) size_ = size;
}

void Camera::SetPitch(float degrees) {
  // std::clamp would let a NaN through, since its comparisons are false.
  if (!std::isfinite(degrees)) return;
  pitch_ = std::clamp(degrees, 0.0f, 89.0f);
}

float Camera::pixelHeight() const { return static_cast<float>(Graphics::ScreenHeight()); }
float Camera::pixelWidth() const { return static_cast<float>(Graphics::ScreenWidth()); }
float Camera::pixelsPerUnit() const { return pixelHeight() / (2.0f * size_); }

Vec3 Camera::up() const { return {0, std::cos(pitch_ * kDegrees), std::sin(pitch_ * kDegrees)}; }
Vec3 Camera::forward() const { return {0, -std::sin(pitch_ * kDegrees), std::cos(pitch_ * kDegrees)}; }

Vec3 Camera::WorldToScreen(Vec3 world) const {
  Vec3 d = world - GetObject().position();
  float k = pixelsPerUnit();
  return {pixelWidth() * 0.5f + Dot(d, right()) * k, pixelHeight() * 0.5f + Dot(d, up()) * k, Dot(d, forward())};
}

Vec3 Camera::ScreenToWorld(Vec2 screen, float depth) const {
  float k = pixelsPerUnit();
  float a = (screen.x - pixelWidth() * 0.5f) / k;
  float b = (screen.y - pixelHeight() * 0.5f) / k;
  return GetObject().position() + right() * a + up() * b + forward() * depth;
}

std::optional<Vec3> Camera::ScreenToGround(Vec2 screen, float groundY) const {
  float s = std::sin(pitch_ * kDegrees);
  if (s < 1e-6f) return std::nullopt;
  Vec3 onPlane = ScreenToWorld(screen, 0);
  // Walk along the view direction (which drops by s per unit) until y reaches the ground.
  float t = (onPlane.y - groundY) / s;
  // At a pitch of 30, s is 0.5: a start at y = 5 over ground 0 walks 10 units. A start below the
  // ground gives a negative t and walks backwards.
  Vec3 p = onPlane + forward() * t;
  // Rounding in the walk could leave y slightly off the plane.
  p.y = groundY;
  return p;
}

Camera* Camera::main() {
  Camera* tagged = nullptr;
  Camera* lowest = nullptr;
  Graphics::VisitActiveObjects([&](Object& o) {
    if (Camera* c = o.GetBehaviour<Camera>(); c && c->isActiveAndEnabled()) {
      if (!tagged && o.CompareTag(kViewTag)) tagged = c;
      // The strict comparison keeps the first camera met among equal depths.
      if (!lowest || c->depth() < lowest->depth()) lowest = c;
    }
    return !tagged;
  });
  return tagged ? tagged : lowest;
}

}  // namespace engine
