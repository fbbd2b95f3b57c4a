// Texts: UTF-8 and UTF-16 counting, colour and picture tags, layout of Chinese text, and the input field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenshotSupport.h"
#include "engine/App.h"
#include "engine/Fonts.h"
#include "engine/Graphics.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Screenshot.h"
#include "engine/Sprite.h"
#include "engine/TextRaster.h"
#include "engine/Utf8.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RichText.h"
#include "engine/ui/SpriteSets.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"

namespace {

using namespace engine;
using namespace engine::ui;
using uitest::CenterOf;
using uitest::Tap;

// One character, two units and four bytes: the three ways of counting all differ, so a mix-up
// between them shows.
const std::string kOutsideBmp = "\xF0\xA0\x80\x80";  // U+20000, a rare Chinese character: two UTF-16 units

TEST(Utf8Text, CountsAndCutsInUtf16Units) {
  struct Case {
    std::string text;
    size_t units;
  };
  // The mixed text adds up as 1 + 2 + 1 = 4. The last entry is a three-byte character with its
  // final byte cut off, and each of the two bytes left counts as one.
  const Case lengths[] = {{"", 0},     {"abc", 3},     {"张三", 2}, {kOutsideBmp, 2}, {"a" + kOutsideBmp + "张", 4},
                          {"\xff", 1}, {"\xe5\xbc", 2}};  // bad bytes count one each
  for (const Case& c : lengths) EXPECT_EQ(Utf8::Utf16Length(c.text), c.units) << c.text;

  EXPECT_EQ(Utf8::TruncateUtf16("张三李四", 2), "张三");
  // "a" takes one unit and the next character needs two, making 3 against a limit of 2. The cut
  // falls before the character and the result is shorter than the limit.
  EXPECT_EQ(Utf8::TruncateUtf16("a" + kOutsideBmp + "b", 2), "a");  // the character is never split
  EXPECT_EQ(Utf8::TruncateUtf16("a" + kOutsideBmp + "b", 3), "a" + kOutsideBmp);
  EXPECT_EQ(Utf8::TruncateUtf16(kOutsideBmp, 1), "");
  EXPECT_EQ(Utf8::DropLast("张" + kOutsideBmp), "张");
  EXPECT_EQ(Utf8::DropLast("张"), "");
  EXPECT_EQ(Utf8::DropLast(""), "");
  // The bad byte becomes U+FFFD, written as three bytes. The next check shows that this
  // replacement is itself valid, so cleaned text passes IsValid.
  EXPECT_EQ(Utf8::Sanitize("a\xffz"), "a\xEF\xBF\xBDz");
  EXPECT_TRUE(Utf8::IsValid("张三\xEF\xBF\xBD"));
  EXPECT_FALSE(Utf8::IsValid("\xC0\x80"));      // an overlong form
  EXPECT_FALSE(Utf8::IsValid("\xED\xA0\x80"));  // a lone surrogate
}

// Spans written compactly: text as T(...) with its colour when tagged, pictures as S(set,index).
std::string Describe(std::string_view text) {
  std::string out;
  for (const RichSpan& s : RichText::Parse(text)) {
    // Spaces separate spans, but a span's text may hold spaces too, so it is the brackets that
    // show where a span ends.
    if (!out.empty()) out += " ";
    if (s.kind == RichSpan::Kind::Sprite) {
      out += "S(" + s.spriteSet + "," + std::to_string(s.spriteIndex) + ")";
      continue;
    }
    out += "T";
    if (s.color) {
      // "#rrggbbaa" is 9 characters and needs 10 bytes with the end mark, so 16 is enough for
      // channels from 0 to 1.
      char hex[16];
      // Adding 0.5 rounds to the nearest number. Hex 80 is 128, stored as about 0.50196, and a
      // tiny float error could otherwise cut it down to 127.
      auto b = [](float v) { return static_cast<int>(v * 255 + 0.5f); };
      std::snprintf(hex, sizeof hex, "#%02x%02x%02x%02x", b(s.color->r), b(s.color->g), b(s.color->b), b(s.color->a));
      out += hex;
    }
    out += "(" + s.text + ")";
  }
  return out;
}

TEST(RichTextTags, ParseColoursAndPicturesAndShowAnythingElseAsTyped) {
  struct Case {
    std::string text;
    std::string spans;
  };
  // Colours nest: closing the blue part brings red back, and closing red leaves "d" without a
  // colour. Six digits get the alpha ff, while eight digits carry their own.
  const Case cases[] = {
      {"", ""},
      {"张三", "T(张三)"},
      {"<color=#ff0000>红</color>色", "T#ff0000ff(红) T(色)"},
      {"<color=#00ff0080>半</color>", "T#00ff0080(半)"},
      {"<color=red>a<color=\"blue\">b</color>c</color>d", "T#ff0000ff(a) T#0000ffff(b) T#ff0000ff(c) T(d)"},
      {"<color=yellow>open to the end", "T#ffff00ff(open to the end)"},
      {"时<sprite name=\"clock\" index=3>分", "T(时) S(clock,3) T(分)"},
      {"<sprite index=10 name=clock/><sprite name='clock' index=\"0\">", "S(clock,10) S(clock,0)"},
      // Malformed or unknown: plain text.
      {"<color=#zz0000>x</color>", "T(<color=#zz0000>x</color>)"},
      {"<color=#ff00>x", "T(<color=#ff00>x)"},
      {"<color=>x", "T(<color=>x)"},
      {"</color>alone", "T(</color>alone)"},
      {"<sprite name=\"clock\" index=-1>", "T(<sprite name=\"clock\" index=-1>)"},
      {"<sprite name=\"clock\">", "T(<sprite name=\"clock\">)"},
      {"<sprite index=2>", "T(<sprite index=2>)"},
      {"<sprite name=\"a\" index=1 size=2>", "T(<sprite name=\"a\" index=1 size=2>)"},
      {"<sprite name=\"a index=1>", "T(<sprite name=\"a index=1>)"},
      {"<sprite name=a index=1x>", "T(<sprite name=a index=1x>)"},
      {"<b>粗</b>", "T(<b>粗</b>)"},
      {"a < b > c", "T(a < b > c)"},
      {"<color=#ff0000", "T(<color=#ff0000)"},
      {"<<color=red>x</color>>", "T(<) T#ff0000ff(x) T(>)"},
  };
  for (const Case& c : cases) EXPECT_EQ(Describe(c.text), c.spans) << c.text;
  // Strip drops the colour tags and the picture but keeps the space between them, so one space
  // remains before 100.
  EXPECT_EQ(RichText::Strip("<color=red>兵</color> <sprite name=x index=1>100"), "兵 100");
  // A text of nothing but broken tags takes no more than its length to read.
  std::string nasty(20000, '<');
  // No tag here is ever closed. Searching to the end again from every "<" would take about 200
  // million steps for 20000 characters.
  EXPECT_EQ(RichText::Strip(nasty), nasty);
}

TEST(RichTextTags, PictureTagsFindTheirSetOrFallBackToTheAssets) {
  // The engine:: prefix is needed because engine::ui has an Image as well and both namespaces are
  // in use here.
  SpriteRef ten = Sprite::FromImage(engine::Image(8, 8), "十");
  // Ten empty places put the picture at index 10, so the lookup has to handle an index of two
  // digits.
  SpriteSets::Register("clock",
                       {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, ten});
  EXPECT_EQ(SpriteSets::Find("clock", 10), ten);
  // While the set is registered, an index outside it gives null. The fallback to the assets
  // applies once the set is not registered.
  EXPECT_EQ(SpriteSets::Find("clock", 11), nullptr);
  EXPECT_EQ(SpriteSets::Find("clock", -1), nullptr);
  // Sets are registered by name for the whole program, so this both prepares the fallback check
  // and keeps the set away from later tests.
  SpriteSets::Remove("clock");
  // Not registered: the asset "SpriteSets/clock/3", or its placeholder, so a tag always shows something.
  SpriteRef three = SpriteSets::Find("clock", 3);
  ASSERT_NE(three, nullptr);
  EXPECT_EQ(three->name(), "3");
  LogCapture log;
  EXPECT_NE(SpriteSets::Find("../../etc", 1), nullptr);  // a name that would leave the assets is refused
  EXPECT_TRUE(log.Contains("refused asset key"));
}

class TextLayout : public ::testing::Test {
 protected:
  // Line counts and widths need real glyphs, so without a font the tests are skipped instead of
  // failing.
  void SetUp() override {
    if (!Fonts::Available()) GTEST_SKIP() << "no CJK font installed";
  }
  // Lays out one untagged run and returns its measurements without drawing, so no App is needed. A
  // width of 0 means no limit, as the one-line cases rely on.
  static TextBlock Lay(const std::string& text, float width, int size = 20) {
    TextLayoutOptions o;
    o.fontSize = size;
    o.maxWidth = width;
    return TextRaster::Measure({TextRun{text}}, o);
  }
};

TEST_F(TextLayout, ChineseWrapsBetweenCharactersButNotBeforeClosingPunctuation) {
  TextBlock one = Lay("一二三四五六七八九十", 0);
  EXPECT_EQ(one.lineCount, 1);
  // The width of one character is taken from the installed font, and the limits below are
  // multiples of it, so the test does not depend on one particular font.
  float glyph = one.widestLine / 10;
  EXPECT_NEAR(glyph, 20, 2);  // a Chinese character is about one em wide

  // Four characters fit into 4.5 and a fifth does not. The spare half keeps rounding from changing
  // the count.
  TextBlock wrapped = Lay("一二三四五六七八九十", glyph * 4.5f);
  EXPECT_EQ(wrapped.lineCount, 3);  // 4 + 4 + 2
  EXPECT_LE(wrapped.widestLine, glyph * 4.5f);

  // "，" may not start a line: the character before it moves down with it.
  TextBlock punct = Lay("一二三四，五", glyph * 4.5f);  // 一二三 / 四，五
  EXPECT_EQ(punct.lineCount, 2);
  // Breaking after four characters would also give two lines, so the count alone proves nothing.
  // The widest line of three characters instead of four shows that the rule was applied.
  EXPECT_NEAR(punct.widestLine, glyph * 3, 1);

  // Latin words break at spaces; a word longer than the line breaks between letters.
  TextBlock words = Lay("alpha beta gamma", Lay("alpha beta", 0).widestLine + 1);
  EXPECT_EQ(words.lineCount, 2);
  EXPECT_GT(Lay("abcdefghijklmnopqrstuvwxyz", 60).lineCount, 2);
  // The line break at the end opens a third, empty line, which counts.
  EXPECT_EQ(Lay("第一行\n第二行\n", 0).lineCount, 3);
}

TEST_F(TextLayout, TextsDrawTheirGlyphsAndBrokenTagsDoNotStopThem) {
  App app(engine::AppConfig::Headless());
  Object* canvas = &Widgets::CreateCanvas("Canvas")->GetObject();
  // A black ground behind both texts, so bright pixels inside their rectangles come from what the
  // texts draw.
  Widgets::CreatePanel(canvas, "Ground", {0, 0}, {1260, 600}, Color::Black());
  Text* plain = Widgets::CreateText(canvas, "Plain", {-300, 100}, {400, 60}, "汉字显示", 32, {1, 1, 1, 1});
  Text* tagged = Widgets::CreateText(canvas, "Tagged", {-300, -100}, {400, 60},
                                     "<color=#ff0000>红字</color><sprite name=\"clock\" index=1><color=#oops>", 32);
  Result<engine::Image> shot = Screenshot::Capture(app);
  ASSERT_TRUE(shot);
  // Counts matching pixels inside the text's rectangle. Screen y grows upwards and image rows grow
  // downwards, so y is subtracted from the height of 600. A rectangle from 370 to 430 covers rows
  // 170 to 229.
  auto count = [&](Text* t, auto predicate) {
    ScreenRect r = *t->GetObject().GetBehaviour<RectTransform>()->screenRect();
    int n = 0;
    for (int y = static_cast<int>(600 - r.y1); y < static_cast<int>(600 - r.y0); ++y)
      for (int x = static_cast<int>(r.x0); x < static_cast<int>(r.x1); ++x) n += predicate(shot->GetRgba(x, y)) ? 1 : 0;
    return n;
  };
  // Glyph edges blend into the black ground and may fall below these limits, so the expected
  // counts are low minimums and not exact numbers.
  auto white = [](engine::Image::Rgba p) { return p.r > 200 && p.g > 200 && p.b > 200; };
  auto red = [](engine::Image::Rgba p) { return p.r > 200 && p.g < 60 && p.b < 60; };
  EXPECT_GT(count(plain, white), 200);  // real glyphs, not nothing
  EXPECT_EQ(count(plain, red), 0);
  EXPECT_GT(count(tagged, red), 100);  // the tagged part in its colour
  // text() returns the source with its tags, including the broken one, and not just the part that
  // is drawn.
  EXPECT_TRUE(tagged->text().find("<color=#oops>") != std::string::npos);
  EXPECT_GT(tagged->preferredWidth(), plain->preferredWidth());  // the picture and the broken tag take room
}

class InputFieldTest : public ::testing::Test {
 protected:
  // Members are built in the order written: the App first, then the canvas, then the two objects
  // placed on it. Keep that order when adding members.
  App app{engine::AppConfig::Headless()};
  Object* canvas = &Widgets::CreateCanvas("Canvas")->GetObject();
  InputField* field = Widgets::CreateInputField(canvas, "Name", {0, 0}, {400, 40}, "请输入姓名");
  Object* elsewhere = &Widgets::CreatePanel(canvas, "Elsewhere", {0, 200}, {200, 50}, Color::White())->GetObject();
  // Collects the text of every finished edit, so a test can check both what was reported and that
  // it was reported once.
  std::vector<std::string> ended;

  void SetUp() override {
    field->onEndEdit.AddListener([this](const std::string& v) { ended.push_back(v); });
    app.Step(1);
  }
  // Type and Key run the frames themselves, so a test can read the field straight after calling
  // them.
  void Type(const std::string& text) {
    Input::ScriptText(text);
    app.Step(1);
  }
  void Key(SDL_Keycode key) {
    Input::ScriptKey(key);
    app.Step(2);
  }
};

TEST_F(InputFieldTest, TypingNeedsFocusWhichAPressGives) {
  // Text typed without focus is dropped and not saved up: it does not appear after the field gets
  // focus below.
  Type("无人");
  EXPECT_EQ(field->text(), "");
  Tap(app, CenterOf(field->GetObject()));
  EXPECT_TRUE(field->isFocused());
  EXPECT_EQ(EventSystem::selected(), &field->GetObject());
  Type("诸葛亮");
  Type("\t\n孔明\x7f");  // control characters are dropped
  EXPECT_EQ(field->text(), "诸葛亮孔明");
  EXPECT_EQ(field->textComponent()->text(), "诸葛亮孔明");
  EXPECT_FALSE(field->placeholder()->GetObject().activeSelf());

  // A press on another object takes the focus away, and the edit is reported once with its final
  // text.
  Tap(app, CenterOf(*elsewhere));
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"诸葛亮孔明"}));
  Type("关羽");
  EXPECT_EQ(field->text(), "诸葛亮孔明");
}

TEST_F(InputFieldTest, TheLimitCountsUtf16UnitsAndNeverSplitsACharacter) {
  field->SetCharacterLimit(4);
  field->ActivateInputField();
  Type("张三李四王五");
  EXPECT_EQ(field->text(), "张三李四");

  field->SetText("");
  // Each part is two units, which fills the limit of 4 exactly. Counting characters would give 3,
  // and counting bytes would give 10.
  Type("张三" + kOutsideBmp);  // 2 + 2 units: fits exactly
  EXPECT_EQ(field->text(), "张三" + kOutsideBmp);
  EXPECT_EQ(Utf8::Utf16Length(field->text()), 4u);

  field->SetText("张三李");
  Type(kOutsideBmp);  // 2 units with 1 left: refused whole
  EXPECT_EQ(field->text(), "张三李");
  // The refused character did not use up the remaining unit, so a one-unit letter still fits.
  Type("x");
  EXPECT_EQ(field->text(), "张三李x");

  field->SetText("赵云" + kOutsideBmp + "马超");  // set from code: cut to the limit as well
  EXPECT_EQ(field->text(), "赵云" + kOutsideBmp);
  // The bad byte turns into one replacement character, making three units, so the limit of 4 cuts
  // nothing here.
  field->SetText("ab\xff");  // broken bytes are replaced, not stored
  EXPECT_TRUE(Utf8::IsValid(field->text()));

  // A long paste arrives in several pieces; the limit holds over all of them.
  field->SetCharacterLimit(20);
  field->SetText("");
  // 23 characters are typed against a limit of 20, so the last three are dropped. A limit applied
  // to each piece separately would let them in.
  Type("一二三四五六七八九十一二三四五六七八九十一二三");
  EXPECT_EQ(field->text(), "一二三四五六七八九十一二三四五六七八九十");
}

TEST_F(InputFieldTest, BackspaceRemovesWholeCharactersAndEnterEndsTheEdit) {
  field->ActivateInputField();
  Type("张" + kOutsideBmp);
  // One key press removes all four bytes and both units of the last character, leaving valid text.
  Key(SDLK_BACKSPACE);
  EXPECT_EQ(field->text(), "张");
  Key(SDLK_BACKSPACE);
  Key(SDLK_BACKSPACE);  // nothing left: nothing happens
  EXPECT_EQ(field->text(), "");
  EXPECT_TRUE(field->placeholder()->GetObject().activeSelf());

  std::vector<std::string> submitted;
  field->onSubmit.AddListener([&](const std::string& v) { submitted.push_back(v); });
  Type("曹操");
  Key(SDLK_RETURN);
  EXPECT_EQ(submitted, (std::vector<std::string>{"曹操"}));
  // One entry, although the field was emptied before: deleting everything is still part of the
  // same edit. Enter reports both the submit and the end, and drops the focus.
  EXPECT_EQ(ended, (std::vector<std::string>{"曹操"}));
  EXPECT_FALSE(field->isFocused());
}

TEST_F(InputFieldTest, NumberFieldsTakeDigitsAndALeadingMinus) {
  field->SetContentType(InputField::ContentType::IntegerNumber);
  field->ActivateInputField();
  // Characters are filtered one by one instead of refusing the whole input. The first minus, 1, 2
  // and 3 stay, while 二, "a" and the second minus, which is no longer in front, are dropped.
  Type("-1二2a-3");
  EXPECT_EQ(field->text(), "-123");
}

TEST_F(InputFieldTest, SwitchingTheFieldOffEndsTheEdit) {
  Tap(app, CenterOf(field->GetObject()));
  Type("刘备");
  // Switching the object off ends the edit as a press elsewhere would: the text is reported and
  // the selection cleared, so no inactive field keeps receiving text.
  field->GetObject().SetActive(false);
  app.Step(1);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"刘备"}));
  EXPECT_EQ(EventSystem::selected(), nullptr);
}

}  // namespace
