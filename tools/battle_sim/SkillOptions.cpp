/*
 * Casts one skill inside a simulated battle, records what became of it and prints the result, with
 * an optional picture strip. The options are declared and checked first; Resolve then turns them
 * into a skill number once the tables can load. OnFrame runs after each battle step, starts the
 * cast when its frame comes, and notes ended effects and screenshots. Callbacks set on the skill
 * dispatcher fill the same effect and cast lists between those calls, with frame_ as the shared
 * clock. Report comes last and reads what was gathered.
 */
#include "SkillOptions.h"

#include <climits>
#include <cstdio>
#include <string>

#include "data/Info.h"
#include "engine/Files.h"
#include "engine/Scene.h"
#include "engine/Screenshot.h"
#include "engine/SpriteRenderer.h"
#include "skills/EffectTemplates.h"
#include "skills/SkillController.h"
#include "skills/SkillItem.h"
#include "ui/assets/PlaceholderArt.h"

namespace battlesim {

using campaign::WarSide;

namespace {

// Each shot is kept at full size in memory until Report, so this also bounds what a strip can
// hold.
constexpr long long kMaxStripCount = 64;

const char* SideText(WarSide side) { return side == WarSide::Left ? "left" : "right"; }

// The skill-effect pictures on the active renderers under o, and how many of them are generated stand-ins.
void CountEffectPictures(const engine::Object& o, int& standIns) {
  // An inactive object ends the walk for its whole subtree, so active children under it are not
  // counted either.
  if (!o.activeInHierarchy()) return;
  if (auto* r = o.GetBehaviour<engine::SpriteRenderer>(); r && r->sprite())
    if (ui::PlaceholderArt::IsStandIn(r->sprite().get(), ui::PlaceholderArt::Kind::Magic)) ++standIns;
  for (int c = 0; c < o.childCount(); ++c) CountEffectPictures(*o.child(c), standIns);
}

}  // namespace

// The script range and the defaults 10 and 6 are written out by hand here: they must agree with
// DeclareSkillOptions and with the value_or calls in OnFrame.
std::string SkillUsage() {
  return "  --skill SCRIPT    cast the first skill of the skill table with that script number (501 to 610)\n"
         "  --skill-number N  cast skill number N of the skill table instead\n"
         "  --skill-side S    who casts it: left, right (default) or both\n"
         "  --passive         cast it as a passive skill (no cost, pose, camera or skill phase)\n"
         "  --skill-at FRAME  frames after the battle first runs before the cast (default 0); the cast goes\n"
         "                    through whatever the skill gauge says, and the MP cost is still taken\n"
         "  --strip FILE      write frames of the cast side by side into one PNG, at half size\n"
         "  --strip-every N   frames between two pictures of the strip (default 10)\n"
         "  --strip-count K   pictures in the strip, 1 to " +
         std::to_string(kMaxStripCount) + " (default 6)\n";
}

void DeclareSkillOptions(tools::ToolArgs& args, SkillOptions& o) {
  args.Number("--skill", 501, 610, &o.script);
  args.Number("--skill-number", 1, 100000, &o.number);
  args.Text("--skill-side", "left, right or both", &o.side);
  args.Switch("--passive", &o.passive);
  args.Number("--skill-at", 0, 1000000, &o.at);
  args.Text("--strip", "a PNG file", &o.strip);
  args.Number("--strip-every", 1, 10000, &o.stripEvery);
  args.Number("--strip-count", 1, kMaxStripCount, &o.stripCount);
}

std::optional<int> CheckSkillOptions(const tools::ToolArgs& args, const SkillOptions& o) {
  if (o.script && o.number) return args.Refuse("--skill-number", "give --skill or --skill-number, not both");
  if (o.side != "left" && o.side != "right" && o.side != "both")
    return args.Refuse("--skill-side", "must be left, right or both, got \"" + o.side + "\"");
  bool cast = o.script || o.number;
  // at is optional, so an explicit --skill-at 0 without a skill is refused too.
  if (!cast && (o.passive || o.at || !o.strip.empty() || o.side != "right"))
    return args.Refuse("--skill", "the skill options need --skill or --skill-number");
  if (o.strip.empty() && (o.stripEvery || o.stripCount))
    return args.Refuse("--strip", "--strip-every and --strip-count need --strip FILE");
  return std::nullopt;
}

// Needs Wanted() to hold, since script is read without a test when number is not given. Both ways
// must leave idx_ counted from 1, because Report reads the record at idx_ - 1.
std::optional<std::string> SkillCaster::Resolve() {
  data::Info& info = data::Info::Instance();
  info.GetMagicInfo(0);  // the first use loads the skill and combo tables
  if (o_.number) {
    // The option parser only bounds the number by 100000; the table's real size is known only
    // here.
    if (*o_.number > info.MagicCount())
      return "the skill table has " + std::to_string(info.MagicCount()) + " skills, not " + std::to_string(*o_.number);
    idx_ = static_cast<int>(*o_.number);
    return std::nullopt;
  }
  for (int i = 0; i < info.MagicCount(); ++i)
    if (info.GetMagicInfo(i).Script == *o_.script) {
      idx_ = info.GetMagicInfo(i).Sequence;
      return std::nullopt;
    }
  return "the skill table has no skill with script " + std::to_string(*o_.script);
}

// The callbacks are set before the skill is cast, so that an effect placed during the cast call
// itself is recorded. They hold this, so the caster must outlive their use.
void SkillCaster::CastNow(WarScene::WarSceneController& ctrl, long long frame) {
  auto* sk = dynamic_cast<skills::SkillController*>(ctrl.skillCtrl.get());
  if (!sk) return;
  sk->onPlaced = [this](skills::SkillItem& item) {
    Effect e;
    e.item = &item;
    e.idx = item.magicIdx;
    int t = skills::SkillController::ScriptToPrefabIdx(item.hasMagic ? item.magic.Script : 0);
    const skills::EffectTemplateInfo* info = skills::EffectTemplates::Find(t);
    e.name = info ? info->className : "effect";
    e.side = item.side;
    e.placed = frame_ + 1;  // placements come during the frame after the last one seen
    const campaign::War& war = campaign::War::Instance();
    // The troop counts at placement are the baseline for the differences Report prints; with no
    // general they stay 0.
    if (const data::InfoBean::General* g = e.side == WarSide::Left ? war.leftGeneral : war.rightGeneral) {
      e.foot0 = g->SoldierCur;
      e.knights0 = g->KnightCur;
    }
    effects_.push_back(e);
  };
  // Each cast's own phase end, as the dispatcher tells it: polling the battle's skill flag once a frame would
  // miss a close when another cast opens a phase in the same frame.
  sk->onPhaseClosed = [this](int phase) {
    // Only the first close of a matching phase counts; the closed < 0 test keeps a later call from
    // moving the frame.
    for (Cast& c : casts_)
      if (c.phase == phase && c.closed < 0) c.closed = frame_ + 1;
  };
  // "left" passes only the first test, "right" only the second, and "both" passes the two, so the
  // left side casts first.
  std::vector<WarSide> sides;
  if (o_.side != "right") sides.push_back(WarSide::Left);
  if (o_.side != "left") sides.push_back(WarSide::Right);
  for (WarSide side : sides) {
    casts_.push_back({side, frame, -1, 0});
    if (o_.passive) {
      sk->SetPassiveSkill(side, idx_);
    } else {
      sk->SetSkill(side, idx_);
      // Read straight after this side's own SetSkill: with both sides casting in one frame, a read
      // after the loop could not tell the two phases apart.
      casts_.back().phase = sk->phase();
    }
  }
}

void SkillCaster::OnFrame(engine::App& app, WarScene::WarSceneController& ctrl, long long frame) {
  if (!Wanted()) return;
  // The callbacks stamp events with frame_ + 1. While frame 41 is being stepped frame_ is 40,
  // giving 41; stepping it back here gives 41 as well for effects placed by CastNow. The
  // destructor of seen moves it on to 41 on every way out, early returns included.
  frame_ = frame - 1;
  struct Seen {
    long long& at;
    long long frame;
    ~Seen() { at = frame; }
  } seen{frame_, frame};
  // Set once and never moved, so later pauses still count towards --skill-at: a first resume at
  // frame 300 with --skill-at 50 casts at frame 350.
  if (firstResume_ < 0 && !ctrl.isPause && !ctrl.isOver) firstResume_ = frame;
  if (firstResume_ < 0) return;
  if (!cast_ && frame >= firstResume_ + o_.at.value_or(0)) {
    cast_ = true;
    CastNow(ctrl, frame);
  }
  if (!cast_) return;
  // The end is noted in the first frame that shows isOver, and the troops are read at that moment,
  // before later fighting changes them.
  for (Effect& e : effects_)
    if (e.ended < 0 && e.item.Get() && e.item->isOver) {
      e.ended = frame;
      const campaign::War& war = campaign::War::Instance();
      if (const data::InfoBean::General* g = e.side == WarSide::Left ? war.leftGeneral : war.rightGeneral) {
        e.foot = g->SoldierCur;
        e.knights = g->KnightCur;
      }
    }
  if (!o_.strip.empty()) {
    long long every = o_.stripEvery.value_or(10), count = o_.stripCount.value_or(6);
    // The cast frame itself gives the first picture: with the defaults, frames 0, 10, 20, 30, 40
    // and 50 after the cast. A failed capture adds nothing to shots_, so the strip then runs on to
    // frame 60 to reach its count.
    long long since = frame - casts_.front().frame;
    if (since % every == 0 && static_cast<long long>(shots_.size()) < count)
      if (engine::Result<engine::Image> shot = engine::Screenshot::Capture(app)) {
        shots_.push_back(shot.Value());
        engine::World& world = engine::World::Instance();
        for (engine::Scene* scene : {&world.KeptScene(), &world.ActiveScene()})
          for (int i = 0; i < scene->rootCount(); ++i) CountEffectPictures(*scene->root(i), stripStandIns_);
      }
  }
}

bool SkillCaster::Report() {
  // Without a skill option there is nothing to fail, so the caller's exit code stays as it was.
  if (!Wanted()) return true;
  const data::InfoBean::Magic& m = data::Info::Instance().GetMagicInfo(idx_ - 1);
  std::printf("skill %d (%s, script %d)%s\n", idx_, m.Name.c_str(), m.Script, o_.passive ? ", passive" : "");
  if (casts_.empty()) std::printf("  not cast: the battle did not run long enough\n");
  for (const Cast& c : casts_) {
    std::printf("  %s cast at frame %lld", SideText(c.side), c.frame);
    if (o_.passive)
      std::printf(", no skill phase\n");
    else if (c.closed >= 0)
      std::printf(", phase closed at frame %lld\n", c.closed);
    else
      std::printf(", phase still on\n");
  }
  for (const Effect& e : effects_) {
    std::printf("  %s %s of skill %d placed at frame %lld, ", SideText(e.side), e.name.c_str(), e.idx, e.placed);
    // The signed numbers are end minus placement: 200 foot at placement and 180 at the end print
    // as -20.
    if (e.ended >= 0)
      std::printf("ended at frame %lld; %s troops %d foot, %d knights (%+d, %+d)\n", e.ended, SideText(e.side), e.foot,
                  e.knights, e.foot - e.foot0, e.knights - e.knights0);
    else
      std::printf("still running\n");
  }
  if (o_.strip.empty()) return true;
  if (shots_.empty()) {
    std::fprintf(stderr, "battle_sim: no frame of the cast for the strip\n");
    return false;
  }
  // The first shot sets the size of each tile. Every second pixel of every second row is taken,
  // without blending: six shots of 1280 by 720 make a strip of 3840 by 360, and pixel x = 5 of the
  // third shot lands in column 2 * 640 + 5 = 1285.
  int w = shots_.front().Width() / 2, h = shots_.front().Height() / 2;
  engine::Image strip(w * static_cast<int>(shots_.size()), h);
  for (size_t i = 0; i < shots_.size(); ++i)
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) strip.SetRgba(static_cast<int>(i) * w + x, y, shots_[i].GetRgba(2 * x, 2 * y));
  if (!strip.SavePng(o_.strip)) return false;
  std::printf("strip of %zu frames written to %s\n", shots_.size(), o_.strip.c_str());
  const std::string& drawn = engine::TextAssets::GeneratedRoot();
  // This only chooses the wording in brackets; the count is printed either way. An empty root
  // skips the folder test.
  const bool effectsDrawn = !drawn.empty() && engine::Files::FolderExists(engine::Files::Join(drawn, "MagicAnimObject"));
  std::printf("effect stand-ins on the strip: %d (%s)\n", stripStandIns_,
              effectsDrawn ? "the build drew the effects" : "no effects drawn");
  return true;
}

}  // namespace battlesim
