/*
 * Puts together a scene in code. Register hands Build to the world, which runs it when the scene
 * is loaded. Build creates the camera, the ground and the figures, takes their art from Bundle,
 * and passes the animators of the general and the soldiers to an AnimGalleryDirector, which
 * initialises and drives them. The arrow and the effect are set going here and are not given to
 * the director. Sorting orders, from -10 for the ground to 5 for the effect, decide what covers
 * what.
 */
#include "gallery/AnimGallery.h"

#include "engine/Camera.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/SpriteRenderer.h"
#include "gallery/AnimGalleryDirector.h"
#include "ui/anim/ArrowAnimator.h"
#include "ui/anim/BodyAnimator.h"
#include "ui/anim/ForceAnimator.h"
#include "ui/anim/HorseAnimator.h"
#include "ui/anim/MagicAnimator.h"
#include "ui/anim/WeaponAnimator.h"
#include "ui/assets/Bundle.h"

namespace gallery {
namespace {

using namespace ui;

// Ids as the battle set-up computes them: body base + 4 x type + weapon type - 4, with the left side's base.
constexpr int kBodyType = 1;
constexpr int kLeftBodyBase = 800;
constexpr int kWeaponObject = 700;
constexpr int kHorseObject = 700;
constexpr int kFootSoldier = 6000;
constexpr int kMountedSoldier = 5000;
// Added to a soldier's id to get the left side's picture set, so 6000 becomes 6020.
constexpr int kLeftSideShift = 20;
constexpr int kArrow = 1;
constexpr const char* kEffect = "43001";

// Returns the renderer so that callers can reach the new object through GetObject and add an
// animator beside it. A null parent makes a free-standing object.
engine::SpriteRenderer* Layer(engine::Object* parent, const char* name, int order) {
  engine::Object* o = engine::Object::Create(name, parent);
  auto* renderer = o->AddBehaviour<engine::SpriteRenderer>();
  renderer->SetSortingOrder(order);
  return renderer;
}

// A plain rectangle of colour: the ground under the figures.
void Ground(float top, float bottom) {
  // A single white pixel is enough, as the renderer's colour tints it and the scale stretches it.
  // The pivot at the top centre puts the upper edge exactly at top, and the height is -0.35 + 2.5
  // = 2.15.
  engine::Image pixel(1, 1);
  pixel.SetPixel(0, 0, engine::Color::White());
  engine::Object* ground = engine::Object::Create("Ground");
  auto* renderer = ground->AddBehaviour<engine::SpriteRenderer>();
  renderer->SetSprite(engine::Sprite::FromImage(std::move(pixel), "ground", {0.5f, 1.0f}, 1.0f));
  renderer->SetColor({0.46f, 0.52f, 0.3f, 1});
  renderer->SetSortingOrder(-10);
  ground->SetLocalPosition({0, top, 1});
  ground->SetLocalScale({40, top - bottom, 1});
}

}  // namespace

void AnimGallery::Register() { engine::World::Instance().RegisterScene(std::string(kSceneName), Build); }

void AnimGallery::Build(engine::Scene&) {
  engine::Object* cameraObject = engine::Object::Create("GalleryCamera");
  cameraObject->SetTag(engine::Camera::kViewTag);
  cameraObject->SetLocalPosition({0, 0, -10});
  auto* camera = cameraObject->AddBehaviour<engine::Camera>();
  camera->SetOrthographicSize(2.2f);
  camera->SetBackgroundColor({0.62f, 0.74f, 0.86f, 1});
  Ground(-0.35f, -2.5f);

  engine::Object* director = engine::Object::Create("Gallery");
  auto* gallery = director->AddBehaviour<AnimGalleryDirector>();

  engine::Object* general = engine::Object::Create("General");
  general->SetLocalPosition({-1.8f, -0.45f, 0});
  general->SetLocalScale({1.5f, 1.5f, 1});
  auto* horse = Layer(general, "Horse", 0)->GetObject().AddBehaviour<HorseAnimator>();
  auto* body = Layer(general, "Body", 1)->GetObject().AddBehaviour<BodyAnimator>();
  auto* weapon = Layer(general, "Weapon", 2)->GetObject().AddBehaviour<WeaponAnimator>();
  // The id comes to 800 + 4 x 1 + 0 - 4 = 800, with 0 as the weapon type.
  body->SetBodyAnim(Bundle::LoadBody(kBodyType, kLeftBodyBase + 4 * kBodyType + 0 - 4));
  weapon->SetWeaponAnim(Bundle::LoadWeapon(kWeaponObject));
  horse->SetHorseAnim(Bundle::LoadHorse(kHorseObject));
  gallery->SetGeneral(body, weapon, horse);

  // Soldiers of both sides, foot and mounted, marching to the right.
  constexpr int kSoldiers = 8;
  for (int i = 0; i < kSoldiers; ++i) {
    // The ids run 6020, 6000, 5020, 5000 and then repeat: pairs of foot and mounted soldiers,
    // alternating between the two sides.
    int id = (i % 4 < 2 ? kFootSoldier : kMountedSoldier) + (i % 2 == 0 ? kLeftSideShift : 0);
    engine::SpriteRenderer* renderer = Layer(nullptr, "Force", 3);
    renderer->GetObject().SetName("Force" + std::to_string(i));
    renderer->GetObject().SetLocalPosition({-4.5f + i * 1.15f, -1.95f, 0});
    auto* soldier = renderer->GetObject().AddBehaviour<ForceAnimator>();
    soldier->SetForceAnim(Bundle::LoadForce(id));
    gallery->AddSoldier(soldier);
  }
  // The soldiers start between x = -4.5 and 3.55, inside the stretch they walk, so their spacing
  // holds from the first frame.
  gallery->SetMarch(-5.0f, 5.0f, 0.6f);

  engine::SpriteRenderer* arrowRenderer = Layer(nullptr, "Arrow", 4);
  arrowRenderer->GetObject().SetLocalPosition({1.2f, 0.9f, 0});
  arrowRenderer->GetObject().SetLocalScale({2, 2, 1});
  auto* arrow = arrowRenderer->GetObject().AddBehaviour<ArrowAnimator>();
  arrow->Init(Bundle::LoadArrow(kArrow));

  engine::SpriteRenderer* effectRenderer = Layer(nullptr, "Effect", 5);
  effectRenderer->GetObject().SetLocalPosition({3.0f, -0.45f, 0});
  auto* effect = effectRenderer->GetObject().AddBehaviour<MagicAnimator>();
  std::shared_ptr<const MagicAnimObject> burst = Bundle::LoadMagicAnim(kEffect);
  // The clip is a member of the loaded object, so its owner is passed along with the pointer.
  effect->SetFrames(ClipRef(burst, &burst->Wait));
  effect->Show(nullptr, true);
}

}  // namespace gallery
