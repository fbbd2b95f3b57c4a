/*
 * Runs the battle's gauges, status panels and clock. Init must come first, because it sets the
 * gauges' start values, the bars' range and the portrait clicks. Update then lets UpdateSword
 * advance each side's gauge and blink and copies the result to the bars through ShowSword. Skills
 * lower the same values from outside through SubSwordValue and SetMagicClear, which redraw at
 * once. The clock stands apart: SetTime turns a number into glyph indices and those into sprite
 * text.
 */
#include "battle/WarSceneView.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "battle/WarScene.h"
#include "campaign/Controller.h"
#include "data/Setup.h"
#include "engine/Time.h"
#include "ui/assets/Sound.h"

namespace WarScene {

using campaign::War;
using campaign::WarSide;

void WarSceneView::Init() {
  if (auto* p = dialoguePanel.Get()) p->GetObject().SetActive(false);
  if (auto* p = menuPanel.Get()) p->GetObject().SetActive(false);
  if (auto* p = skillPanel.Get()) p->GetObject().SetActive(false);
  const War& war = War::Instance();
  const data::Setup& setup = data::Setup::Instance();
  // The click callback holds a handle and tests it on each click, so it does not rely on a bare
  // pointer to this view.
  engine::Handle<WarSceneView> self(this);
  for (auto [item, general, side] : {std::tuple{leftWarItem.Get(), war.leftGeneral, WarSide::Left},
                                     std::tuple{rightWarItem.Get(), war.rightGeneral, WarSide::Right}}) {
    if (!item) continue;
    if (general) item->SetGeneral(*general);
    if (auto* b = item->faceBtn.Get()) {
      // Old listeners go first, so a second Init does not make one click fire twice.
      b->onClick.RemoveAllListeners();
      b->onClick.AddListener([self, side] {
        if (auto* v = self.Get()) v->OnFaceClick(side);
      });
    }
    // The range is in place before the ShowSword calls below put the first value on the bar.
    if (auto* bar = item->swordSlider.Get()) {
      bar->minValue = 0;
      bar->maxValue = setup.SwordMaxValue;
    }
  }
  leftSwordValue = rightSwordValue = setup.SwordInitValue;
  isLeftSwordFull = isRightSwordFull = false;
  leftBlinkTime = rightBlinkTime = 0;
  leftFillAlpha = rightFillAlpha = 1;
  ShowSword(WarSide::Left);
  ShowSword(WarSide::Right);
}

void WarSceneView::OnFaceClick(WarSide side) {
  WarSceneController* c = sceneCtrl.Get();
  if (!c || c->isSkill) return;
  ui::Sound::Instance().SetMouseSound();
  // One side's lock is set and the other cleared, so the two locks cannot both be on after a
  // click.
  c->isLockLeft = side == WarSide::Left;
  c->isLockRight = side == WarSide::Right;
}

void WarSceneView::ShowSword(WarSide side) {
  bool left = side == WarSide::Left;
  WarItem* item = (left ? leftWarItem : rightWarItem).Get();
  if (!item) return;
  if (auto* bar = item->swordSlider.Get()) bar->SetValue(left ? leftSwordValue : rightSwordValue);
  if (auto* fill = item->swordFill.Get()) fill->SetColor({1, 1, 1, left ? leftFillAlpha : rightFillAlpha});
}

// With strength 80, intellect 60 and no bonus or malus this gives 80 x 0.5 x 4 = 160. A malus more
// than 4 above the bonus makes it negative, and the caller's clamp catches that.
float WarSceneView::SwordGrowth(int str, int intel, int speedAdd, int speedSub) {
  return static_cast<float>(std::max(str, intel)) * 0.5f * static_cast<float>(speedAdd - speedSub + 4);
}

void WarSceneView::Update() {
  const War& war = War::Instance();
  float dt = engine::Time::deltaTime();
  // A skill ban stops growth, blinking and casting for that side, but its bar is still drawn
  // below.
  if (!war.leftSkillBan) UpdateSword(WarSide::Left, dt);
  if (!war.rightSkillBan) UpdateSword(WarSide::Right, dt);
  ShowSword(WarSide::Left);
  ShowSword(WarSide::Right);
  if (auto* item = leftWarItem.Get(); item && war.leftGeneral) item->UpdateGeneral(*war.leftGeneral);
  if (auto* item = rightWarItem.Get(); item && war.rightGeneral) item->UpdateGeneral(*war.rightGeneral);
}

void WarSceneView::UpdateSword(WarSide side, float dt) {
  // Leaving here also freezes the blink clock, since it advances further down.
  if (InPanel()) return;
  WarSceneController* c = sceneCtrl.Get();
  bool left = side == WarSide::Left;
  GeneralItem* item = c ? (left ? c->leftGeneral : c->rightGeneral).Get() : nullptr;
  if (item && item->state == campaign::GeneralState::Escape) return;
  const War& war = War::Instance();
  const data::InfoBean::General* g = left ? war.leftGeneral : war.rightGeneral;
  if (!g) return;
  float& blink = left ? leftBlinkTime : rightBlinkTime;
  blink += dt;
  if (blink >= 1) blink = 0;
  // The computer's general casts from a full gauge: always the left one (a tool may drive the right one too).
  auto tryMagic = [&] {
    if (item && (left || item->isAiAction)) item->OnAiMagic();
  };
  float full = data::Setup::Instance().SwordMaxValue;
  float& value = SwordValue(side);
  if (value >= full) {
    tryMagic();
    (left ? leftFillAlpha : rightFillAlpha) = BlinkAlpha(blink);
    return;
  }
  // Growth is added per call; dt drives only the blink.
  value += SwordGrowth(g->STR(), g->INT(), left ? war.leftSwordSpeedAdd : war.rightSwordSpeedAdd,
                       left ? war.leftSwordSpeedSub : war.rightSwordSpeedSub);
  // The lower bound of 1 also covers a negative growth. The upper bound returns exactly `full`,
  // which is why the equality test below is reliable.
  value = std::clamp(value, 1.0f, full);
  if (value == full) {
    SwordFull(side) = true;
    tryMagic();
  }
}

void WarSceneView::SubSwordValue(WarSide side) {
  float& value = SwordValue(side);
  // With a maximum of 1000, a gauge at 800 falls to 300 and one at 400 to 0.
  value = std::max(0.0f, value - data::Setup::Instance().SwordMaxValue * 0.5f);
  SwordFull(side) = false;
  (side == WarSide::Left ? leftFillAlpha : rightFillAlpha) = 1;
  ShowSword(side);
}

void WarSceneView::SetMagicClear(WarSide side) {
  SwordFull(side) = false;
  // The flag is dropped first, then ResetSword takes the cost and restores the fill's alpha.
  ResetSword(side);
}

void WarSceneView::ResetSword(WarSide side) {
  const War& war = War::Instance();
  int use = side == WarSide::Left ? war.leftSwordUse : war.rightSwordUse;
  float& value = SwordValue(side);
  // A use below 1 empties the gauge. Otherwise use is the percentage spent, at most 90: 25 takes
  // 250 from 1000 and leaves 750.
  if (use < 1) {
    value = 0;
  } else {
    float f = std::clamp(static_cast<float>(use) / 100.0f, 0.0f, 0.9f);
    // The cast to int makes the amount taken a whole number, rounded down.
    value -= static_cast<float>(static_cast<int>(value * f));
  }
  (side == WarSide::Left ? leftFillAlpha : rightFillAlpha) = 1;
  ShowSword(side);
}

bool WarSceneView::InPanel() const {
  // An unset handle counts as a closed panel. The lambda is generic because the three panels
  // differ in type.
  auto open = [](const auto& panel) { return panel.Get() && panel.Get()->IsOpen(); };
  return open(dialoguePanel) || open(menuPanel) || open(skillPanel);
}

std::vector<int> WarSceneView::ClockGlyphs(int time) {
  constexpr int kTen = 10;
  std::string s = std::to_string(time);
  if (s.size() == 1) return {s[0] - '0'};
  if (s.size() == 2) {
    if (s[0] == '1') return {kTen, s[1] - '0'};
    if (s[1] == '0') return {s[0] - '0', kTen};
    return {s[0] - '0', kTen, s[1] - '0'};
  }
  // Values of three or more characters are shown digit by digit without the sign for ten: 120
  // gives 1, 2, 0.
  std::vector<int> digits;
  for (char c : s)
    if (c >= '0' && c <= '9') digits.push_back(c - '0');
  return digits;
}

std::string WarSceneView::ClockText(int time) {
  std::string text;
  // One inline sprite per glyph, in order: 25 becomes the sprites with indices 2, 10 and 5.
  for (int glyph : ClockGlyphs(time))
    text += "<sprite name=\"" + std::string(kClockSprites) + "\" index=" + std::to_string(glyph) + ">";
  return text;
}

void WarSceneView::SetTime(int time) {
  if (auto* t = timeText.Get()) t->SetText(ClockText(time));
}

}  // namespace WarScene
