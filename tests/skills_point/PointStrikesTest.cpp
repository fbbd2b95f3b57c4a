// The point strikes one by one on a running battle: when each opens its damage window, reports and goes; what
// its contacts do; the blades' flights, the lights of LeiJi, the fade of BingZhu and the ends after a put-away.
#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include "PointTestSupport.h"
#include "engine/ContactShape.h"
#include "engine/SpriteRenderer.h"

namespace skilltest {
namespace {

using campaign::WarSide;
using namespace skills;
using testsupport::FramesPerPicture;
using testsupport::PassReportAfterFirstStep;
using testsupport::TweenDoneFrame;

class PointStrikesTest : public PointBattleTest {
 public:
  struct Life {
    int open = -1, over = -1, off = -1;
  };
  // Runs an effect started at frame 0 to its deactivation, noting the first frame of its window, its isOver
  // and its switch-off.
  Life Watch(SkillItem* item, const std::function<bool()>& gate, int bound = 300) {
    Life life;
    engine::Handle<SkillItem> h(item);
    if (gate && gate()) life.open = 0;
    for (int f = 1; f <= bound && h.Get() && (life.off < 0 || life.over < 0); ++f) {
      Run(1);
      if (!h.Get()) break;
      if (life.open < 0 && gate && gate()) life.open = f;
      if (life.over < 0 && h->isOver) life.over = f;
      if (life.off < 0 && !h->GetObject().activeSelf()) life.off = f;
    }
    return life;
  }
  engine::ContactShape& Shape(SkillItem& item) { return *item.GetObject().GetBehaviour<engine::ContactShape>(); }
  engine::ContactShape& EnemyShape() { return *Enemy().GetObject().GetBehaviour<engine::ContactShape>(); }
};

TEST_F(PointStrikesTest, WindowsAndEnds) {
  struct Case {
    const char* name;
    std::function<SkillItem*(PointStrikesTest&, std::function<bool()>&)> start;
    int open, over, off;  // -1: no window of its own to watch
  };
  const int diMaoOpen = 1 + PassReportAfterFirstStep(Pictures("45001"), 12 + DiMao::kSpeedUp);
  const int bingZhuOpen = 1 + PassReportAfterFirstStep(Pictures("32002"), 12 + BingZhu::kSpeedUp);
  const int huoLeiOpen = HuoLei::kChargeFrames + PassReportAfterFirstStep(Pictures("44003"), 12);
  const int taiJiOpen = TweenDoneFrame(20, 0.1);
  const int diQuanOver = TweenDoneFrame(20, 0.45);
  const int daoOver = TweenDoneFrame(40, 0.4) + 10;
  const int diMaoOver = diMaoOpen + 15 + PassReportAfterFirstStep(Pictures("45002"), 12 + DiMao::kSpeedUp);
  const engine::Vec3 at{2, 0, 1};
  const std::vector<Case> cases = {
      {"TaiJi",
       [at](PointStrikesTest& t, std::function<bool()>& gate) {
         auto* e = t.Make<TaiJi>(56);
         e->Init(at, true);
         gate = [e] { return e->isExplosion; };
         return e;
       },
       taiJiOpen, taiJiOpen + 5, taiJiOpen + 5},
      {"DiQuan",
       [at](PointStrikesTest& t, std::function<bool()>&) {
         auto* e = t.Make<DiQuan>(3);
         e->Init(at, true);
         return e;
       },
       -1, diQuanOver, diQuanOver},
      {"DiMao",
       [at](PointStrikesTest& t, std::function<bool()>& gate) {
         auto* e = t.Make<DiMao>(61);
         e->Init(at, true);
         gate = [e] { return e->isUp; };
         return e;
       },
       diMaoOpen, diMaoOver, diMaoOver},
      {"BingZhu",
       [at](PointStrikesTest& t, std::function<bool()>& gate) {
         auto* e = t.Make<BingZhu>(63);
         e->Init(at, true);
         gate = [e] { return e->isUp; };
         return e;
       },
       bingZhuOpen, bingZhuOpen + 5 + 10 + 5, bingZhuOpen + 20},
      {"DaoJianLuan",
       [at](PointStrikesTest& t, std::function<bool()>& gate) {
         auto* e = t.Make<DaoJianLuan>(49);
         e->Init(at, true);
         gate = [e] { return e->isReach; };
         return e;
       },
       40, daoOver, daoOver},
      {"YanQiang",
       [at](PointStrikesTest& t, std::function<bool()>&) {
         auto* e = t.Make<YanQiang>(99, WarSide::Right, 608);
         e->Init(at, true);
         return e;
       },
       -1, 30, 80},
      {"LeiGuang",
       [at](PointStrikesTest& t, std::function<bool()>&) {
         auto* e = t.Make<LeiGuang>(14);
         e->Init(at, true);
         return e;
       },
       -1, 18, 18},
      {"LeiJi of 6",
       [at](PointStrikesTest& t, std::function<bool()>&) {
         auto* e = t.Make<LeiJi>(9);
         e->Init(at, 6);
         return e;
       },
       -1, 28, 28},
      {"LeiJi of 12",
       [at](PointStrikesTest& t, std::function<bool()>&) {
         auto* e = t.Make<LeiJi>(9);
         e->Init(at, 12);
         return e;
       },
       -1, 40, 40},
      {"HuoLei",
       [at](PointStrikesTest& t, std::function<bool()>& gate) {
         auto* e = t.Make<HuoLei>(8);
         e->Init(at, true);
         gate = [e] { return e->idDead; };
         return e;
       },
       huoLeiOpen, huoLeiOpen + 5, huoLeiOpen + 5},
      {"FuYan",
       [at](PointStrikesTest& t, std::function<bool()>& gate) {
         auto* e = t.Make<FuYan>(11);
         e->Init(at, true);
         gate = [e] { return e->isFire; };
         return e;
       },
       30, 80, 140},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::function<bool()> gate;
    SkillItem* item = c.start(*this, gate);
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->isOver);
    if (gate) {
      EXPECT_FALSE(gate()) << "closed at its Init";
    }
    Life life = Watch(item, gate);
    if (c.open >= 0) {
      EXPECT_EQ(life.open, c.open);
    }
    EXPECT_EQ(life.over, c.over);
    EXPECT_EQ(life.off, c.off);
  }
}

// The players an effect gives frames without starting them keep playing, looped, as the template set them.
TEST_F(PointStrikesTest, PlayersGivenFramesPlayOnLooped) {
  auto* strike = Make<DiQuan>(3);
  strike->Init({0, 0, 0}, true);
  auto* bolt = Make<LeiGuang>(14);
  bolt->Init({0, 0, 0}, true);
  auto* charge = Make<HuoLei>(8);
  charge->Init({0, 0, 0}, true);
  auto* flame = Make<FuYan>(11);
  flame->Init({0, 0, 0}, true);
  struct Case {
    ui::MagicAnimator* player;
    const char* frameSet;
  };
  for (Case c : {Case{strike->main1Anim.Get(), "36012"}, Case{strike->main222Anim.Get(), "36011"},
                 Case{strike->stone1Anim.Get(), "36002"}, Case{strike->stone3Anim.Get(), "36003"},
                 Case{bolt->light1Anim.Get(), "15007"}, Case{charge->smokeAnim.Get(), "44002"},
                 Case{charge->mainNAnim[6].Get(), "44011"}, Case{flame->mainAnim.Get(), "33001"}}) {
    SCOPED_TRACE(c.frameSet);
    ASSERT_NE(c.player, nullptr);
    const ui::FrameList& want = ui::Bundle::LoadMagicAnim(c.frameSet)->Wait;
    ASSERT_EQ(c.player->Frames().size(), want.size());
    EXPECT_EQ(c.player->Frames().front(), want.front());
    EXPECT_TRUE(c.player->isPlaying());
    EXPECT_TRUE(c.player->Loop());
  }
}

// What one contact of the enemy general does, on entry or while inside, once the window is open: each row
// enters twice and stays twice.
TEST_F(PointStrikesTest, HitsOnTheEnemyGeneral) {
  Skill(SkillOf(608)).Attack = 7;
  struct Case {
    const char* name;
    std::function<PointStrike*(PointStrikesTest&)> make;  // an open window
    int perEnter, perStay;                                // HP each contact takes
    bool once;                                            // the general is hit once by this object
    bool fire;
  };
  auto open = [](auto* e, auto flag) {
    e->Init({0, 0, 0}, true);
    e->*flag = true;
    return e;
  };
  const std::vector<Case> cases = {
      {"TaiJi", [&](PointStrikesTest& t) { return open(t.Make<TaiJi>(56), &TaiJi::isExplosion); }, 3, 3, true, false},
      {"DiMao", [&](PointStrikesTest& t) { return open(t.Make<DiMao>(61), &DiMao::isUp); }, 0, 3, true, false},
      {"BingZhu", [&](PointStrikesTest& t) { return open(t.Make<BingZhu>(63), &BingZhu::isUp); }, 3, 3, true, false},
      {"DaoJianLuan", [&](PointStrikesTest& t) { return open(t.Make<DaoJianLuan>(49), &DaoJianLuan::isReach); }, 3, 3,
       true, false},
      {"HuoLei", [&](PointStrikesTest& t) { return open(t.Make<HuoLei>(8), &HuoLei::idDead); }, 0, 3, true, true},
      {"FuYan", [&](PointStrikesTest& t) { return open(t.Make<FuYan>(11), &FuYan::isFire); }, 2, 2, true, true},
      {"YanQiang",
       [&](PointStrikesTest& t) {
         auto* e = t.Make<YanQiang>(99, WarSide::Right, 608);
         e->Init({0, 0, 0}, true);
         return e;
       },
       7, 0, true, true},
      {"DiQuan",
       [&](PointStrikesTest& t) {
         auto* e = t.Make<DiQuan>(3);
         e->Init({0, 0, 0}, true);
         return e;
       },
       2, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PointStrike* e = c.make(*this);
    data::InfoBean::General& g = EnemyRecord();
    g.HP = 80;
    if (engine::Object* f = Enemy().fire.Get()) f->SetActive(false);
    for (int i = 0; i < 2; ++i) e->OnContactEnter(Shape(*e), EnemyShape());
    for (int i = 0; i < 2; ++i) e->OnContactStay(Shape(*e), EnemyShape());
    int expected = c.once ? std::max(c.perEnter, c.perStay) : 2 * c.perEnter + 2 * c.perStay;
    EXPECT_EQ(80 - g.HP, expected);
    EXPECT_EQ(e->isAttack, c.once && expected > 0);
    if (Enemy().fire.Get()) {
      EXPECT_EQ(Enemy().fire->activeSelf(), c.fire && expected > 0) << "burning";
    }
    // Another object of the cast hits him again.
    if (c.once) {
      PointStrike* second = c.make(*this);
      second->OnContactEnter(Shape(*second), EnemyShape());
      second->OnContactStay(Shape(*second), EnemyShape());
      EXPECT_EQ(80 - g.HP, 2 * expected);
    }
  }
}

TEST_F(PointStrikesTest, ClosedWindowsHitNobody) {
  std::vector<PointStrike*> closed = {Make<TaiJi>(56),       Make<DiMao>(61), Make<BingZhu>(63),
                                      Make<DaoJianLuan>(49), Make<HuoLei>(8), Make<FuYan>(11)};
  EnemyRecord().HP = 80;
  for (PointStrike* e : closed) {
    e->GetObject().SetActive(true);
    e->OnContactEnter(Shape(*e), EnemyShape());
    e->OnContactStay(Shape(*e), EnemyShape());
  }
  EXPECT_EQ(EnemyRecord().HP, 80);
}

// The wall and the flames burn on after they are over: a unit entering then is still hit with fire.
TEST_F(PointStrikesTest, WallAndFlamesHitAfterTheirReport) {
  Skill(SkillOf(608)).Attack = 9;
  struct Case {
    const char* name;
    std::function<PointStrike*(PointStrikesTest&)> make;
    int at, damage;
  };
  const std::vector<Case> cases = {
      {"YanQiang at 60", [](PointStrikesTest& t) -> PointStrike* { return t.Make<YanQiang>(99, WarSide::Right, 608); },
       60, 9},
      {"FuYan at 100", [](PointStrikesTest& t) -> PointStrike* { return t.Make<FuYan>(11); }, 100, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PointStrike* e = c.make(*this);
    // Far from the fight, so that nobody walks in before the test's contact.
    const engine::Vec3 away{0, 0, 40};
    if (auto* wall = dynamic_cast<YanQiang*>(e)) wall->Init(away, true);
    if (auto* flame = dynamic_cast<FuYan*>(e)) flame->Init(away, true);
    Run(c.at);
    ASSERT_TRUE(e->isOver);
    ASSERT_TRUE(e->GetObject().activeSelf());
    EnemyRecord().HP = 80;
    Enemy().fire->SetActive(false);
    e->OnContactEnter(Shape(*e), EnemyShape());
    EXPECT_EQ(EnemyRecord().HP, 80 - c.damage);
    EXPECT_TRUE(Enemy().fire->activeSelf());
  }
}

// Through the contact pass: a whirl held on the enemy general hurts him once, when its window opens; a ground
// strike on him hurts him on his entry only.
TEST_F(PointStrikesTest, ContactsOfTheBattle) {
  struct Case {
    const char* name;
    std::function<PointStrike*(PointStrikesTest&)> make;
    int frames;
    std::function<int(int)> lossBy;  // the HP lost by a frame
  };
  const int open = TweenDoneFrame(20, 0.1);
  const std::vector<Case> cases = {
      {"TaiJi", [](PointStrikesTest& t) -> PointStrike* { return t.Make<TaiJi>(56); }, open + 5,
       [open](int f) { return f < open ? 0 : 3; }},
      {"DiQuan", [](PointStrikesTest& t) -> PointStrike* { return t.Make<DiQuan>(3); }, 40,
       [](int f) { return f < 1 ? 0 : 2; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnemyRecord().HP = 80;
    PointStrike* e = c.make(*this);
    engine::Object& general = Enemy().GetObject();
    if (auto* t = dynamic_cast<TaiJi*>(e)) t->Init(general.localPosition(), true);
    if (auto* d = dynamic_cast<DiQuan*>(e)) d->Init(general.localPosition(), true);
    for (int f = 1; f <= c.frames; ++f) {
      e->GetObject().SetLocalPosition(general.localPosition());
      Run(1);
      EXPECT_EQ(80 - EnemyRecord().HP, c.lossBy(f)) << "frame " << f;
    }
  }
}

// The bolts and the lights hit 1 on every entry; a bolt's hit flashes its lights for 5 frames, and only a hit.
TEST_F(PointStrikesTest, LightningHitsOnEveryEntryAndFlashesOnAHit) {
  auto* bolt = Make<LeiGuang>(14);
  bolt->Init({0, 0, 0}, true);
  engine::Object* flash = bolt->light1Anim->GetObject().activeSelf() ? nullptr : &bolt->light1Anim->GetObject();
  ASSERT_NE(flash, nullptr) << "hidden in the template";
  EnemyRecord().HP = 80;
  // A unit of the caster's own side is not hit: no flash.
  bolt->OnContactEnter(Shape(*bolt),
                       *Skills().GetTargetItem(WarSide::Left)->GetObject().GetBehaviour<engine::ContactShape>());
  EXPECT_FALSE(flash->activeSelf());
  bolt->OnContactStay(Shape(*bolt), EnemyShape());
  EXPECT_EQ(EnemyRecord().HP, 80) << "no hit while inside";
  bolt->OnContactEnter(Shape(*bolt), EnemyShape());
  EXPECT_TRUE(flash->activeSelf());
  EXPECT_TRUE(bolt->light2Anim->GetObject().activeSelf());
  EXPECT_TRUE(bolt->light3Go->activeSelf());
  Run(3);
  bolt->OnContactEnter(Shape(*bolt), EnemyShape());
  Run(2);
  EXPECT_FALSE(flash->activeSelf()) << "a hit during the flash does not lengthen it";
  EXPECT_EQ(EnemyRecord().HP, 78);

  auto* master = Make<LeiJi>(9);
  master->Init({0, 0, 0}, 6);
  Run(1);
  LeiJiLight* light = master->LeiJiLights.at(1).Get();
  ASSERT_TRUE(light->GetObject().activeSelf());
  for (int i = 0; i < 3; ++i) light->OnContactEnter(Shape(*light), EnemyShape());
  EXPECT_EQ(EnemyRecord().HP, 75);
}

// LeiJi strikes lights 1 to num - 1, 2 frames apart, within its spread, each showing its objects 2 frames apart;
// entry 0 stays dark.
TEST_F(PointStrikesTest, LeiJiStrikesItsLightsAroundTheCentre) {
  const engine::Vec3 c{3, 0, -1};
  for (auto [num, xs, zs] : {std::tuple{6, 2.0f, 1.0f}, std::tuple{12, 4.0f, 2.0f}}) {
    SCOPED_TRACE("num " + std::to_string(num));
    auto* master = Make<LeiJi>(9);
    master->Init(c, num);
    ASSERT_GE(master->LeiJiLights.size(), 12u);
    std::vector<int> struck(master->LeiJiLights.size(), -1);
    std::vector<int> dark(master->LeiJiLights.size(), -1);
    for (int f = 0; f <= 2 * num + 20; ++f) {
      for (size_t i = 0; i < master->LeiJiLights.size(); ++i) {
        engine::Object& o = master->LeiJiLights[i]->GetObject();
        if (struck[i] < 0 && o.activeSelf()) {
          struck[i] = f;
          engine::Vec3 p = o.localPosition();
          EXPECT_LE(std::abs(p.x - c.x), xs) << i;
          EXPECT_LE(std::abs(p.z - c.z), zs) << i;
          EXPECT_EQ(p.y, c.y);
          EXPECT_EQ(master->LeiJiLights[i]->side, master->side);
        }
        if (struck[i] >= 0 && dark[i] < 0 && !o.activeSelf()) dark[i] = f;
      }
      Run(1);
    }
    EXPECT_EQ(struck[0], -1) << "entry 0 is never struck";
    const int objects = static_cast<int>(master->LeiJiLights[1]->lightList.size());
    EXPECT_EQ(objects, 4);
    for (int i = 1; i < static_cast<int>(struck.size()); ++i) {
      if (i < num) {
        EXPECT_EQ(struck[static_cast<size_t>(i)], 2 * (i - 1)) << i;
        EXPECT_EQ(dark[static_cast<size_t>(i)], 2 * (i - 1) + 1 + 2 * objects + 6) << i;
      } else {
        EXPECT_EQ(struck[static_cast<size_t>(i)], -1) << i;
      }
    }
  }
}

TEST_F(PointStrikesTest, BladesFlyInTheirOwnDirection) {
  struct Case {
    int blade;
    WarSide side;
    engine::Vec3 to;
  };
  const engine::Vec3 from{10, 0, 1};
  for (Case c : {Case{4, WarSide::Right, {15, 0, 1}}, Case{4, WarSide::Left, {5, 0, 1}},
                 Case{8, WarSide::Right, {10, 0, -4}}, Case{8, WarSide::Left, {10, 0, -4}},
                 Case{12, WarSide::Right, {5, 0, 1}}, Case{0, WarSide::Right, {10, 0, 6}}}) {
    engine::Vec3 to = DaoJianLuan::TargetOf(from, c.blade, c.side);
    EXPECT_EQ(to.x, c.to.x) << c.blade;
    EXPECT_EQ(to.y, c.to.y) << c.blade;
    EXPECT_EQ(to.z, c.to.z) << c.blade;
  }
}

TEST_F(PointStrikesTest, ABladeLandsOnItsTargetAndShowsItsStill) {
  for (WarSide side : {WarSide::Right, WarSide::Left}) {
    auto* e = Make<DaoJianLuan>(49, side);
    e->Init({10, 0, 1}, true);
    EXPECT_EQ(e->mainIdx[0], "46001");
    EXPECT_EQ(e->mainIdx[15], "46016");
    EXPECT_EQ(e->targetPos, DaoJianLuan::TargetOf({10, 0, 1}, e->blade, side));
    EXPECT_NE(e->mainSprite->sprite(), nullptr) << "the blade's first picture";
    Run(TweenDoneFrame(40, 0.4));
    engine::Vec3 p = e->GetObject().localPosition();
    EXPECT_NEAR(p.x, e->targetPos.x, 1e-5);
    EXPECT_NEAR(p.z, e->targetPos.z, 1e-5);
  }
}

// The pillar fades every part through element 0's colour in steps of 0.1; without alpha it makes no step.
TEST_F(PointStrikesTest, PillarFadesThroughElementZerosColour) {
  for (float alpha : {1.0f, 0.0f}) {
    SCOPED_TRACE("alpha " + std::to_string(alpha));
    auto* e = Make<BingZhu>(63);
    e->Init({0, 0, 0}, true);
    auto* part0 = e->mainAnim[0]->GetObject().GetBehaviour<engine::SpriteRenderer>();
    part0->SetColor({0.5f, 0.25f, 1, alpha});
    std::function<bool()> gate = [e] { return e->isUp; };
    std::vector<float> steps;
    int open = -1, over = -1;
    for (int f = 1; f < 200 && over < 0; ++f) {
      float before = part0->color().a;
      Run(1);
      if (open < 0 && e->isUp) open = f;
      if (part0->color().a != before) steps.push_back(part0->color().a);
      if (e->isOver) over = f;
    }
    EXPECT_EQ(over, open + 5 + (alpha > 0 ? 10 : 0) + 5);
    EXPECT_EQ(steps.size(), alpha > 0 ? 10u : 0u);
    if (!steps.empty()) {
      EXPECT_FLOAT_EQ(steps.front(), 0.9f);
      EXPECT_EQ(steps.back(), 0.0f);
      for (auto& h : e->mainAnim) {
        engine::Color col = h->GetObject().GetBehaviour<engine::SpriteRenderer>()->color();
        EXPECT_EQ(col, (engine::Color{0.5f, 0.25f, 1, 0}));
      }
    }
  }
}

// The shatter's wait runs without a token: put away during it, the pillar still hides the shatter and makes one
// fade step; destroyed during it, nothing more happens.
TEST_F(PointStrikesTest, PillarPutAwayOrDestroyedDuringItsShatter) {
  for (bool destroy : {false, true}) {
    SCOPED_TRACE(destroy ? "destroyed" : "put away");
    auto* e = Make<BingZhu>(63);
    e->Init({0, 0, 0}, true);
    while (!e->isUp) Run(1);
    engine::Object* sui = e->suiGo.Get();
    auto* part0 = e->mainAnim[0]->GetObject().GetBehaviour<engine::SpriteRenderer>();
    EXPECT_TRUE(sui->activeSelf());
    Run(2);
    engine::Handle<BingZhu> h(e);
    if (destroy)
      engine::Object::DestroyImmediate(&e->GetObject());
    else
      e->GetObject().SetActive(false);
    Run(20);
    if (destroy) {
      EXPECT_FALSE(h.Get());
      continue;
    }
    EXPECT_FALSE(sui->activeSelf());
    EXPECT_FLOAT_EQ(part0->color().a, 0.9f) << "one step, then the routine ends";
    EXPECT_FALSE(e->isOver);
  }
}

// Tweens run on after a put-away and call their end steps: TaiJi and DaoJianLuan then stop at once, DiQuan
// reports into the battle, which ignores it once over, and does nothing once the battle is gone.
TEST_F(PointStrikesTest, EndStepsAfterAPutAway) {
  auto* blade = Make<DaoJianLuan>(49);
  blade->Init({0, 0, 0}, true);
  Run(20);
  auto* taiJi = Make<TaiJi>(56);
  taiJi->Init({0, 0, 0}, true);
  auto* strike = Make<DiQuan>(3);
  strike->Init({0, 0, 0}, true);
  Run(22);  // the growth, the flight and the shrink are running
  ctrl_->isSkill = true;
  ctrl_->isOver = true;
  for (SkillItem* e : std::vector<SkillItem*>{taiJi, blade, strike}) e->GetObject().SetActive(false);
  Run(60);
  EXPECT_FALSE(taiJi->isOver);
  EXPECT_FALSE(blade->isOver);
  EXPECT_NEAR(blade->GetObject().localPosition().x, blade->targetPos.x, 1e-5) << "the flight completed";
  EXPECT_TRUE(strike->isOver) << "DiQuan's end steps ran";
  EXPECT_TRUE(ctrl_->isSkill) << "ignored after the battle's end";

  // The battle gone: DiQuan's end steps hurt nothing.
  ctrl_->isOver = false;
  auto* late = Make<DiQuan>(3);
  late->Init({0, 0, 0}, true);
  Run(25);
  engine::Handle<DiQuan> h(late);
  engine::Object::DestroyImmediate(&ctrl_->GetObject());
  Run(40);
  ASSERT_TRUE(h.Get());
  EXPECT_TRUE(late->isOver);
  EXPECT_EQ(late->Dispatcher(), nullptr);
}

// A cast of seven flames, placed in one frame, the last final: all are over at 80, only the seventh reports, and
// the side's phase ends with it; the flames burn to 140.
TEST_F(PointStrikesTest, OnlyTheFinalFlameReports) {
  ctrl_->isSkill = true;
  ctrl_->skillSide = WarSide::Right;
  Skills().rightSkillItem.clear();
  Cast(521);
  std::vector<FuYan*> flames;
  for (const Placed& p : placed_) flames.push_back(dynamic_cast<FuYan*>(p.item.Get()));
  ASSERT_EQ(flames.size(), 7u);
  ASSERT_TRUE(flames.back()->isFinal);
  int reports = 0;
  int phaseEnd = -1;
  for (int f = 1; f <= 140; ++f) {
    Run(1);
    if (phaseEnd < 0 && !ctrl_->isSkill) {
      phaseEnd = f;
      for (FuYan* e : flames) reports += e->isOver ? 1 : 0;
    }
    if (f == 79) {
      for (FuYan* e : flames) EXPECT_FALSE(e->isOver);
    }
  }
  EXPECT_EQ(phaseEnd, 80);
  EXPECT_EQ(reports, 7) << "every flame over when the seventh reports";
  for (FuYan* e : flames) EXPECT_FALSE(e->GetObject().activeSelf());
}

}  // namespace
}  // namespace skilltest
