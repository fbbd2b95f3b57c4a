/*
 * Draws simple figures in code to serve as animation frames: riders, weapons, horses, soldiers,
 * arrows and magic effects. Frames asks FrameCount for the clip's length, has Picture draw each
 * index on a fresh canvas, and wraps the images as sprites. The pose functions turn a list name
 * and a position in the clip into angles and offsets, and the draw functions apply these to fixed
 * joints. Rider and weapon are separate pictures that fit together because both take the arm from
 * the same pose functions. Frames also records each sprite by address, which is what IsStandIn
 * consults.
 */
#include "ui/assets/PlaceholderArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <string>

#include "data/Setup.h"
#include "engine/Assets.h"
#include "engine/Vec.h"
#include "ui/assets/PackagedAssetStore.h"

namespace ui {
namespace {

using engine::Color;
using engine::Vec2;
using Kind = PlaceholderArt::Kind;

constexpr float kPi = std::numbers::pi_v<float>;

// ------------------------------------------------------------------------------------------------ drawing

Color Shade(Color c, float f) {
  // Factors above 1 brighten, and the clamp keeps channels valid: 0.86 * 1.3 would be 1.118 and
  // becomes 1. Alpha is left alone.
  return {std::clamp(c.r * f, 0.0f, 1.0f), std::clamp(c.g * f, 0.0f, 1.0f), std::clamp(c.b * f, 0.0f, 1.0f), c.a};
}

// Turns and moves the points of a figure: about a pivot by an angle (degrees, counter-clockwise on the
// picture), then by an offset. Picture coordinates: x right, y down.
struct Pose {
  float angle = 0;
  Vec2 pivot;
  Vec2 offset;
  Vec2 operator()(Vec2 p) const {
    float a = -angle * kPi / 180.0f;  // y runs down, so a visual counter-clockwise turn is a negative one here
    float c = std::cos(a), s = std::sin(a);
    Vec2 d = p - pivot;
    // With angle 90 and a pivot at the origin, the point (1, 0) goes to (0, -1), which is straight
    // up on the picture. The offset is added last, so it isn't turned.
    return Vec2{d.x * c - d.y * s, d.x * s + d.y * c} + pivot + offset;
  }
};

// Shapes are painted in call order, later ones over earlier ones, so the draw functions list their
// parts from back to front. Take moves the image out and must be the last call.
class Canvas {
 public:
  Canvas(int w, int h) : image_(w, h) {}
  engine::Image Take() { return std::move(image_); }

  // A segment with round ends, outlined one pixel darker so that shapes drawn over one another stay apart.
  void Capsule(Vec2 a, Vec2 b, float radius, Color color) {
    // The dark stroke goes first and the coloured one covers all but its one-pixel rim. A
    // translucent colour lets it show through: at alpha 0.4 over an empty pixel, the inside ends
    // at 0.4 + 0.4 * 0.6 = 0.64.
    Stroke(a, b, radius + 1, Shade(color, 0.45f));
    Stroke(a, b, radius, color);
  }
  void Disc(Vec2 c, float radius, Color color) { Capsule(c, c, radius, color); }
  void FillRect(int x0, int y0, int x1, int y1, Color color) {
    for (int y = std::max(0, y0); y < std::min(image_.Height(), y1); ++y)
      for (int x = std::max(0, x0); x < std::min(image_.Width(), x1); ++x) Blend(x, y, color);
  }
  // The band is centred on the radius, half the width to each side: radius 6 and width 2 cover
  // distances 5 to 7. Distances are taken from pixel centres, hence the added 0.5.
  void Ring(Vec2 c, float radius, float width, Color color) {
    int x0 = static_cast<int>(std::floor(c.x - radius - width)), x1 = static_cast<int>(std::ceil(c.x + radius + width));
    int y0 = static_cast<int>(std::floor(c.y - radius - width)), y1 = static_cast<int>(std::ceil(c.y + radius + width));
    for (int y = std::max(0, y0); y <= std::min(image_.Height() - 1, y1); ++y)
      for (int x = std::max(0, x0); x <= std::min(image_.Width() - 1, x1); ++x) {
        float d = engine::Length(Vec2{x + 0.5f, y + 0.5f} - c);
        if (std::abs(d - radius) <= width * 0.5f) Blend(x, y, color);
      }
  }
 private:
  // Colours the pixels whose centre lies within radius of the segment. The bounding box is clipped
  // to the image, so figures reaching past the edge are simply cut off.
  void Stroke(Vec2 a, Vec2 b, float radius, Color color) {
    int x0 = static_cast<int>(std::floor(std::min(a.x, b.x) - radius));
    int x1 = static_cast<int>(std::ceil(std::max(a.x, b.x) + radius));
    int y0 = static_cast<int>(std::floor(std::min(a.y, b.y) - radius));
    int y1 = static_cast<int>(std::ceil(std::max(a.y, b.y) + radius));
    Vec2 ab = b - a;
    float len2 = engine::LengthSq(ab);
    for (int y = std::max(0, y0); y <= std::min(image_.Height() - 1, y1); ++y)
      for (int x = std::max(0, x0); x <= std::min(image_.Width() - 1, x1); ++x) {
        Vec2 p{x + 0.5f, y + 0.5f};
        // Position of the nearest point on the segment, from 0 at a to 1 at b; the clamp makes the
        // ends round. Disc passes the same point twice, and the length test then avoids a division
        // by zero.
        float t = len2 > 0 ? std::clamp(engine::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        if (engine::LengthSq(p - (a + ab * t)) <= radius * radius) Blend(x, y, color);
      }
  }
  // Lays a colour over the pixel by its alpha, with colours not premultiplied. Alpha 0.5 over
  // alpha 0.5 gives 0.75, and over an empty pixel the source colour comes out unchanged.
  void Blend(int x, int y, Color c) {
    if (c.a >= 1) {
      image_.SetPixel(x, y, c);
      return;
    }
    Color d = image_.GetPixel(x, y);
    float a = c.a + d.a * (1 - c.a);
    // Nothing is visible in either layer, and mix would divide by zero.
    if (a <= 0) return;
    auto mix = [&](float s, float t) { return (s * c.a + t * d.a * (1 - c.a)) / a; };
    image_.SetPixel(x, y, {mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), a});
  }
  engine::Image image_;
};

// ------------------------------------------------------------------------------------------------ poses

// The number of an attack list ("Attack" 1, "Attack7" 7), or 0 for another list.
int AttackNumber(std::string_view list) {
  if (!list.starts_with("Attack")) return 0;
  std::string_view rest = list.substr(6);
  if (rest.empty()) return 1;
  int n = 0;
  for (char c : rest) {
    // One other character makes it no attack, so "Attack2b" gives 0.
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n;
}


// Where a clip stands: 0 at its first picture, 1 at its last (0 for a one-picture clip).
float Progress(int index, int count) { return count > 1 ? static_cast<float>(index) / (count - 1) : 0.0f; }
// Once round a loop over the clip's pictures.
float Cycle(int index, int count) { return count > 0 ? 2 * kPi * index / count : 0.0f; }

// The rider's arm (degrees up from straight ahead) and reach in a state; the weapon follows the same arm.
struct ArmPose {
  // These defaults are the pose for a list that ArmOf doesn't know.
  float angle = 60;
  float reach = 16;
};

ArmPose ArmOf(std::string_view list, int index, int count) {
  float t = Progress(index, count);
  float c = Cycle(index, count);
  if (int n = AttackNumber(list); n > 0) {
    // Each attack swings along its own arc.
    static constexpr std::array<std::pair<float, float>, 9> kArcs{
        {{120, -40}, {-40, 70}, {15, 15}, {150, -20}, {80, -60}, {0, 330}, {100, -30}, {90, -90}, {60, -10}}};
    // Numbers above 9 share the last arc. For Attack7 the arm goes from 100 to -30 degrees, so
    // halfway through it stands at 35.
    auto [from, to] = kArcs[static_cast<size_t>(std::min(n, 9) - 1)];
    ArmPose pose{from + (to - from) * t, 16};
    // The arc of Attack3 holds a fixed 15 degrees, so the reach makes the movement: 10 at the
    // start, 24 in the middle, 10 at the end.
    if (n == 3) pose.reach = 10 + 14 * std::sin(kPi * t);  // a thrust
    return pose;
  }
  if (list == "Wait") return {60 + 6 * std::sin(c), 16};
  if (list == "Walk") return {45 + 10 * std::sin(c), 16};
  if (list == "Spell1") return {95, 17};
  if (list == "Spell2") return {120, 17};
  if (list.starts_with("Shot")) return {5, 12 + 6 * t};
  if (list == "Defense") return {80, 11};
  if (list == "Pain") return {30, 14};
  if (list == "Death") return {60 - 40 * t, 15};
  if (list == "Win") return {90 + 25 * std::sin(c), 17};
  return {};
}

// How the whole rider moves in a state: falls off in Death, recoils in Pain, bobs otherwise.
Pose RiderPose(std::string_view list, int index, int count) {
  float t = Progress(index, count);
  Pose pose;
  // The same point as the hip in DrawRider, so the body turns about the hip and only the offset
  // moves the hip itself.
  pose.pivot = {50, 52};
  if (list == "Death") {
    pose.angle = 85 * t;
    // At the last picture the hip has gone from (50, 52) to (36, 92), close to the bottom of the
    // 100-pixel canvas.
    pose.offset = {-14 * t, 40 * t};
  } else if (list == "Pain") {
    pose.angle = 14;
    pose.offset = {-3, 0};
  } else if (list == "Walk" || list == "Wait") {
    pose.offset = {0, (index % 2 == 1) ? (list == "Walk" ? 2.0f : 1.0f) : 0.0f};
  } else if (AttackNumber(list) > 0) {
    // A negative angle leans the rider forward, to the right. The sine is zero at both ends, so
    // the swing starts and finishes upright.
    pose.angle = -10 * std::sin(kPi * t);
  }
  return pose;
}

// The horse's legs swing while it walks; it rears in the attacks and lies down in Death.
Pose HorsePose(std::string_view list, int index, int count) {
  float t = Progress(index, count);
  Pose pose;
  // The pivot lies at the hind hooves, so that turning the horse counter-clockwise in an attack
  // lifts its front while the hind legs stay near the ground.
  pose.pivot = {30, 96};
  if (list == "Death") {
    pose.pivot = {50, 96};
    pose.angle = -80 * t;
    pose.offset = {0, 8 * t};
  } else if (AttackNumber(list) > 0) {
    pose.angle = 16 * std::sin(kPi * t);
  } else if (list == "Pain") {
    pose.offset = {-3, 0};
  } else if (list == "Walk") {
    pose.offset = {0, (index % 2 == 1) ? 2.0f : 0.0f};
  }
  return pose;
}

Color SideColor(bool left, int id) {
  // The id's hash varies the brightness from 0.9 to 1.09, so figures of one side differ slightly
  // while one id keeps its shade.
  float v = 0.9f + static_cast<float>(engine::Assets::StableHash(std::to_string(id)) % 20) / 100.0f;
  return left ? Shade(Color{0.86f, 0.22f, 0.2f, 1}, v) : Shade(Color{0.22f, 0.38f, 0.88f, 1}, v);
}

void DrawRider(Canvas& canvas, int id, std::string_view list, int index, int count) {
  const auto& settings = data::Setup::Instance().controller;
  // The side with the larger base owns the ids from that base up. With a red base of 1000 and a
  // blue one of 500, ids from 1000 are left; with the two swapped, ids below 1000 are left.
  bool left = settings.BodyRedBase > settings.BodyBlueBase ? id >= settings.BodyRedBase : id < settings.BodyBlueBase;
  Color coat = SideColor(left, id);
  Color skin{0.96f, 0.8f, 0.62f, 1};
  Pose pose = RiderPose(list, index, count);
  ArmPose arm = ArmOf(list, index, count);
  Vec2 hip = pose({50, 52}), knee = pose({58, 62}), foot = pose({55, 72});
  Vec2 shoulder = pose({52, 32}), head = pose({53, 21});
  // The shoulder has already been moved by the pose but the arm's direction hasn't, so the body's
  // angle is added: in Pain, 30 + 14 = 44 degrees. The sine is negated below because y runs down.
  float a = (arm.angle + pose.angle) * kPi / 180.0f;
  Vec2 hand = shoulder + Vec2{std::cos(a), -std::sin(a)} * arm.reach;
  canvas.Capsule(hip, knee, 3, Shade(coat, 0.7f));
  canvas.Capsule(knee, foot, 3, Shade(coat, 0.7f));
  canvas.Capsule(hip, shoulder, 7, coat);
  canvas.Disc(head, 7, skin);
  // These offsets are added after the pose, so the helmet follows the head but stays level when
  // the body turns.
  canvas.Capsule(head + Vec2{-6, -4}, head + Vec2{6, -4}, 3, Shade(coat, 0.6f));  // helmet
  canvas.Capsule(shoulder, hand, 3, Shade(coat, 1.15f));
  if (list.starts_with("Spell")) canvas.Ring(hand, 6, 2, {1, 0.9f, 0.3f, 0.9f});
}

// Repeats DrawRider's shoulder, angle and hand calculation so that the weapon layer meets the
// hand. A change to the shoulder or the arm in one function has to be made in the other too.
void DrawWeapon(Canvas& canvas, std::string_view list, int index, int count) {
  Pose pose = RiderPose(list, index, count);
  ArmPose arm = ArmOf(list, index, count);
  Vec2 shoulder = pose({52, 32});
  float a = (arm.angle + pose.angle) * kPi / 180.0f;
  Vec2 dir{std::cos(a), -std::sin(a)};
  Vec2 hand = shoulder + dir * arm.reach;
  Vec2 tip = hand + dir * 30.0f;
  // The shaft runs from 12 pixels behind the hand to 30 in front, and the blade adds 7 more.
  canvas.Capsule(hand - dir * 12.0f, tip, 1.5f, {0.55f, 0.36f, 0.18f, 1});
  canvas.Capsule(tip, tip + dir * 7.0f, 2.5f, {0.82f, 0.84f, 0.9f, 1});
  if (AttackNumber(list) > 0 && index > 0) canvas.Ring(tip, 4, 1.5f, {1, 1, 1, 0.6f});  // the swing's flash
}

void DrawHorse(Canvas& canvas, int id, std::string_view list, int index, int count) {
  float v = 0.85f + static_cast<float>(engine::Assets::StableHash(std::to_string(id)) % 30) / 100.0f;
  Color coat = Shade(Color{0.56f, 0.36f, 0.2f, 1}, v);
  Color legs = Shade(coat, 0.75f);
  Pose pose = HorsePose(list, index, count);
  float c = Cycle(index, count);
  // Used with opposite signs on the two legs of a pair, so one goes forward as the other goes
  // back. Outside Walk it is zero and the legs stand straight.
  float swing = list == "Walk" ? 7 * std::sin(c) : 0.0f;
  bool rearing = AttackNumber(list) > 0;
  // Hind legs first, then the body, then the forelegs, neck and head.
  canvas.Capsule(pose({34, 68}), pose({34 - swing, 96}), 3, legs);
  canvas.Capsule(pose({40, 68}), pose({40 + swing, 96}), 3, legs);
  canvas.Capsule(pose({28, 60}), pose({70, 60}), 11, coat);
  canvas.Capsule(pose({26, 56}), pose({16, 72 + swing / 2}), 2.5f, Shade(coat, 0.5f));  // tail
  // While rearing, the hooves are drawn up from 96 to 80 and 74; the pose then turns them along
  // with the body.
  Vec2 foreA = rearing ? Vec2{74, 80} : Vec2{62 + swing, 96};
  Vec2 foreB = rearing ? Vec2{80, 74} : Vec2{68 - swing, 96};
  canvas.Capsule(pose({62, 68}), pose(foreA), 3, legs);
  canvas.Capsule(pose({68, 68}), pose(foreB), 3, legs);
  // Added to y, so a positive value lowers the head. Neck, muzzle and ear share it and stay
  // joined.
  float nod = list == "Wait" ? 2 * std::sin(c) : list == "Defense" ? 6.0f : 0.0f;
  canvas.Capsule(pose({68, 56}), pose({80, 40 + nod}), 5, coat);
  canvas.Capsule(pose({80, 40 + nod}), pose({90, 44 + nod}), 5, coat);
  canvas.Disc(pose({84, 38 + nod}), 2, Shade(coat, 0.4f));  // ear
}

void DrawSoldier(Canvas& canvas, int id, std::string_view list, int index, int count) {
  // The tens of the id give the side in blocks of 20: 25 / 20 is 1, so left, and 45 / 20 is 2, so
  // right.
  bool left = (id % 100) / 20 % 2 == 1;
  // Integer division, so ids 5000 to 5999 ride.
  bool mounted = id / 1000 == 5;
  Color coat = SideColor(left, id);
  float t = Progress(index, count);
  float c = Cycle(index, count);
  Pose pose;
  pose.pivot = {32, 62};
  if (list == "Death") {
    pose.angle = 85 * t;
    pose.offset = {-6 * t, 0};
  }
  if (list == "Pain") pose.angle = 18;
  if (list == "Walk" || list == "Wait") pose.offset = {0, index % 2 == 1 ? 1.0f : 0.0f};
  // The height the soldier's body is measured from. On foot the hip is at 62 - 14 = 48; a rider's
  // base is raised to the horse's back at 44, which puts the hip at 30.
  float ground = 62;
  if (mounted) {
    Color horse{0.5f, 0.34f, 0.2f, 1};
    float swing = list == "Walk" ? 5 * std::sin(c) : 0.0f;
    canvas.Capsule(pose({22, 48}), pose({22 - swing, 62}), 2, Shade(horse, 0.75f));
    canvas.Capsule(pose({42, 48}), pose({42 + swing, 62}), 2, Shade(horse, 0.75f));
    canvas.Capsule(pose({20, 44}), pose({44, 44}), 7, horse);
    canvas.Capsule(pose({44, 42}), pose({52, 32}), 3, horse);
    ground = 44;
  }
  // Zero for riders, whose walk shows in the horse's legs above.
  float swing = (!mounted && list == "Walk") ? 6 * std::sin(c) : 0.0f;
  Vec2 hip = pose({32, ground - 14}), shoulder = pose({32, ground - 30}), head = pose({32, ground - 37});
  if (!mounted) {
    canvas.Capsule(hip, pose({32 + swing, ground}), 2.5f, Shade(coat, 0.7f));
    canvas.Capsule(hip, pose({32 - swing, ground}), 2.5f, Shade(coat, 0.7f));
  }
  canvas.Capsule(hip, shoulder, 5, coat);
  canvas.Disc(head, 5, {0.96f, 0.8f, 0.62f, 1});
  float angle = 40, reach = 10;
  if (list == "Attack") {
    angle = 10;
    // A thrust: over the four pictures the reach goes 8, about 16.7, about 16.7 and back to 8.
    reach = 8 + 10 * std::sin(kPi * t);
  }
  if (list == "Win") angle = 95;
  if (list == "Death") angle = 60 - 40 * t;
  float a = (angle + pose.angle) * kPi / 180.0f;
  Vec2 dir{std::cos(a), -std::sin(a)};
  Vec2 hand = shoulder + dir * reach;
  canvas.Capsule(shoulder, hand, 2, Shade(coat, 1.15f));
  canvas.Capsule(hand - dir * 8.0f, hand + dir * 16.0f, 1, {0.55f, 0.36f, 0.18f, 1});
  canvas.Capsule(hand + dir * 16.0f, hand + dir * 20.0f, 1.5f, {0.82f, 0.84f, 0.9f, 1});
  // Drawn last, so that the shield covers the body and the arm.
  if (list == "Defense") canvas.Disc(pose({40, ground - 22}), 7, Shade(coat, 0.55f));  // the shield
}

void DrawArrow(Canvas& canvas, std::string_view list, int index, int count) {
  Color shaft{0.55f, 0.36f, 0.18f, 1};
  Color head{0.82f, 0.84f, 0.9f, 1};
  if (list == "Death") {
    // Over the three pictures the alpha goes 1, 0.7, 0.4.
    float fade = 1 - 0.6f * Progress(index, count);
    shaft.a = head.a = fade;
    // The shaft breaks in two: the inner ends of both halves sink together, y being 5, 7 and 9,
    // while the outer ends stay at 8.
    canvas.Capsule({6, 8}, {18, 5 + 2.0f * index}, 1, shaft);
    canvas.Capsule({22, 5 + 2.0f * index}, {32, 8}, 1, shaft);
    canvas.Capsule({32, 8}, {36, 8}, 1.5f, head);
    return;
  }
  canvas.Capsule({4, 6}, {33, 6}, 1, shaft);
  canvas.Capsule({38, 6}, {32, 3}, 1, head);  // the head, a wedge
  canvas.Capsule({38, 6}, {32, 9}, 1, head);
  // Feathers sweep back from the shaft towards the tail.
  float flutter = index % 2 == 0 ? 3.0f : 4.5f;
  // The pair mirrors about the shaft at y 6, the middle of the 12-pixel canvas, and its spread
  // alternates between pictures.
  canvas.Capsule({13, 6}, {3, 6 - flutter}, 0.8f, {0.95f, 0.95f, 0.95f, 1});
  canvas.Capsule({13, 6}, {3, 6 + flutter}, 0.8f, {0.95f, 0.95f, 0.95f, 1});
}

void DrawEffect(Canvas& canvas, int id, std::string_view list, int index, int count) {
  Color glow = engine::Assets::PlaceholderColor("MagicAnimObject/" + std::to_string(id));
  float t = Progress(index, count);
  Vec2 centre{64, 70};
  if (list == "Death") {
    glow.a = 1 - 0.8f * t;
    // The ring grows from radius 20 to 56 while its alpha falls from 1 to 0.2.
    canvas.Ring(centre, 20 + 36 * t, 6, glow);
    return;
  }
  float spin = Cycle(index, count);
  // In Attack the radius grows from 14 to 44; otherwise it pulses between 24 and 36 about a mean
  // of 30.
  float radius = list == "Attack" ? 14 + 30 * t : 30 + 6 * std::sin(spin);
  Vec2 offset = list == "Walk" ? Vec2{-20 + 40 * t, 0} : Vec2{};
  canvas.Disc(centre + offset, radius * 0.45f, Shade(glow, 1.3f));
  // Six spokes 60 degrees apart. The spin divides a full turn by the picture count, so the last
  // picture stops one step short of the first and the loop doesn't repeat a picture.
  for (int k = 0; k < 6; ++k) {
    float a = spin + k * kPi / 3;
    canvas.Capsule(centre + offset, centre + offset + Vec2{std::cos(a), std::sin(a)} * radius, 2.5f, glow);
  }
  canvas.Ring(centre + offset, radius, 3, {1, 1, 1, 0.7f});
}

}  // namespace

int PlaceholderArt::Width(Kind kind) {
  switch (kind) {
    case Kind::Force: return 64;
    case Kind::Arrow: return 40;
    case Kind::Magic: return 128;
    default: return 100;
  }
}

int PlaceholderArt::Height(Kind kind) {
  switch (kind) {
    case Kind::Force: return 64;
    case Kind::Arrow: return 12;
    case Kind::Magic: return 128;
    default: return 100;
  }
}

// Each branch gives at least 1, so even an unknown list name yields a picture.
int PlaceholderArt::FrameCount(Kind kind, std::string_view list) {
  switch (kind) {
    case Kind::Force:
      if (list == "Wait") return 2;
      if (list == "Walk" || list == "Attack" || list == "Death") return 4;
      return 1;
    case Kind::Arrow: return list == "Death" ? 3 : 2;
    case Kind::Magic: return list == "Wait" ? 8 : 4;
    default:
      if (AttackNumber(list) > 0) return 6;
      if (list.starts_with("Spell") || list == "Defense") return 1;
      if (list == "Pain") return 2;
      return 4;
  }
}

// The count sets the timing as well as the length: index runs from 0 to count - 1, and a larger
// index would carry the poses past their end. Weapons and arrows ignore the id, so they look alike
// for every id.
engine::Image PlaceholderArt::Picture(Kind kind, int id, std::string_view list, int index, int count) {
  Canvas canvas(Width(kind), Height(kind));
  switch (kind) {
    case Kind::Body: DrawRider(canvas, id, list, index, count); break;
    case Kind::Weapon: DrawWeapon(canvas, list, index, count); break;
    case Kind::Horse: DrawHorse(canvas, id, list, index, count); break;
    case Kind::Force: DrawSoldier(canvas, id, list, index, count); break;
    case Kind::Arrow: DrawArrow(canvas, list, index, count); break;
    case Kind::Magic: DrawEffect(canvas, id, list, index, count); break;
  }
  return canvas.Take();
}

namespace {

// The stand-ins made so far, by address, with their kind; an entry whose picture is gone is dropped when the
// address comes back.
struct MadeStandIn {
  // A weak reference, so the record doesn't keep a picture alive and can tell when it is gone.
  std::weak_ptr<const engine::Sprite> picture;
  PlaceholderArt::Kind kind;
};
std::map<const engine::Sprite*, MadeStandIn>& StandIns() {
  static std::map<const engine::Sprite*, MadeStandIn> made;
  return made;
}

}  // namespace

FrameList PlaceholderArt::Frames(Kind kind, int id, std::string_view list) {
  int count = FrameCount(kind, list);
  FrameList frames;
  frames.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    frames.push_back(engine::Sprite::FromImage(Picture(kind, id, list, i, count),
                                               std::string(list) + "_" + std::to_string(i), {0.5f, 0.0f},
                                               static_cast<float>(PackagedAssetStore::kPixelsPerUnit)));
    // Assignment rather than insertion: if the address belonged to an earlier picture that is
    // gone, its old record is replaced.
    StandIns()[frames.back().get()] = {frames.back(), kind};
  }
  return frames;
}

bool PlaceholderArt::IsStandIn(const engine::Sprite* picture, Kind kind) {
  // Compares the address alone and never reads through the pointer.
  auto it = StandIns().find(picture);
  if (it == StandIns().end()) return false;
  if (it->second.picture.expired()) {
    StandIns().erase(it);
    return false;
  }
  return it->second.kind == kind;
}

}  // namespace ui
