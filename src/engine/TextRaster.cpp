/*
 * Turns runs of text and pictures into wrapped, aligned lines and paints their glyphs into an RGBA
 * buffer. Layout flattens the runs into atoms and cuts them greedily into lines, and Fill derives
 * the block's sizes and end position from that. Measure stops there, while Render goes on to draw,
 * so both report the same numbers for the same input. Atoms refer to their run by index, so
 * drawing needs the same run list that was laid out.
 */
#include "engine/TextRaster.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/Fonts.h"
#include "engine/Utf8.h"

namespace engine {
namespace {

// The smallest unit of layout: one character or one inline picture. A picture keeps cp at 0, so
// code that looks at cp checks the sprite flag first.
struct Atom {
  char32_t cp = 0;
  int run = 0;
  float advance = 0;
  bool sprite = false;
  bool space = false;
  bool newline = false;
  bool wide = false;
  bool tab = false;  // drawn as a gap, never as a glyph
};

// A half-open range of atom indices. Trailing spaces stay inside the range but are left out of the
// width, so they don't shift centred or right-aligned text.
struct Line {
  size_t begin = 0, end = 0;
  float width = 0;  // without trailing spaces
};

bool IsWide(char32_t c) {
  return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) ||
         (c >= 0x20000 && c <= 0x3FFFD);
}

bool IsIn(char32_t c, std::u32string_view set) { return set.find(c) != std::u32string_view::npos; }

// Never at the start of a line.
bool IsClosing(char32_t c) { return IsIn(c, U"，。、；：？！）」』】》〉”’…—·．,.;:?!)]}%"); }
// Never at the end of a line.
bool IsOpening(char32_t c) { return IsIn(c, U"（「『【《〈“‘([{"); }

// Needs i >= 1, since it looks at the atom before. The order of the tests matters: a preceding
// space allows a break even before closing punctuation. Two narrow characters such as "ab" reach
// the last line and stay together, while a wide character or a picture on either side allows the
// break.
bool CanBreakBefore(const std::vector<Atom>& atoms, size_t i) {
  const Atom& prev = atoms[i - 1];
  const Atom& cur = atoms[i];
  if (prev.space) return true;
  if (cur.space) return false;
  if (!cur.sprite && IsClosing(cur.cp)) return false;
  if (!prev.sprite && IsOpening(prev.cp)) return false;
  return prev.wide || cur.wide || prev.sprite || cur.sprite;
}

// A glyph without metrics counts as zero wide, so it takes no room in the line.
float Advance(TTF_Font* font, char32_t cp) {
  int minx, maxx, miny, maxy, advance = 0;
  if (TTF_GlyphMetrics32(font, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &advance) != 0) return 0;
  return static_cast<float>(advance);
}

struct Laid {
  std::vector<Atom> atoms;
  std::vector<Line> lines;
  float lineHeight = 0;
  float fontHeight = 0;
  float spriteHeight = 0;
  float blockWidth = 0;
  float widest = 0;
};

Laid Layout(TTF_Font* font, const std::vector<TextRun>& runs, const TextLayoutOptions& options) {
  Laid laid;
  laid.fontHeight = static_cast<float>(TTF_FontHeight(font));
  // Rounded to whole pixels so that line tops land on pixel rows: a skip of 30 with spacing 1.25
  // gives 37.5, hence 38. The floor of 1 keeps a zero or negative spacing from stacking all lines
  // on one row.
  laid.lineHeight = std::max(1.0f, std::round(static_cast<float>(TTF_FontLineSkip(font)) * options.lineSpacing));
  laid.spriteHeight = static_cast<float>(options.fontSize);
  float spaceAdvance = Advance(font, U' ');

  std::vector<Atom>& atoms = laid.atoms;
  for (size_t r = 0; r < runs.size(); ++r) {
    const TextRun& run = runs[r];
    if (run.sprite) {
      Atom a;
      a.run = static_cast<int>(r);
      a.sprite = true;
      // A 40 x 20 picture at font size 24 has aspect 2 and advances 48. A picture without height
      // is treated as square, which avoids dividing by zero.
      float aspect = run.sprite->height() > 0 ? static_cast<float>(run.sprite->width()) / run.sprite->height() : 1;
      a.advance = laid.spriteHeight * aspect;
      atoms.push_back(a);
      continue;
    }
    for (char32_t cp : Utf8::Decode(run.text)) {
      Atom a;
      a.cp = cp;
      a.run = static_cast<int>(r);
      if (cp == U'\n') {
        a.newline = true;
      } else if (cp == U'\t') {
        // Counting a tab as a space lets a line break after it and trims it at a line's end. Its
        // gap is a fixed four spaces, not a jump to a tab stop.
        a.space = true;
        a.tab = true;
        a.advance = spaceAdvance * 4;
      } else if (cp < 0x20 || cp == 0x7F) {
        // Other control characters leave no atom, so "\r\n" acts as a single line break.
        continue;
      } else {
        a.space = cp == U' ' || cp == 0x3000;
        a.wide = IsWide(cp);
        a.advance = Advance(font, cp);
      }
      atoms.push_back(a);
    }
  }

  // Closes a line over [begin, end), measuring only up to the last atom that isn't a space.
  auto finish = [&](size_t begin, size_t end) {
    Line line{begin, end, 0};
    size_t last = end;
    while (last > begin && atoms[last - 1].space) --last;
    for (size_t i = begin; i < last; ++i) line.width += atoms[i].advance;
    laid.lines.push_back(line);
  };
  const size_t n = atoms.size();
  const size_t none = static_cast<size_t>(-1);
  size_t start = 0, i = 0, breakAt = none;
  float width = 0;
  while (i < n) {
    const Atom& a = atoms[i];
    if (a.newline) {
      finish(start, i);
      start = ++i;
      width = 0;
      breakAt = none;
      continue;
    }
    // Remembers the latest allowed break. With maxWidth 50 and 10 per character, "ab cdef" sets
    // breakAt to 3 at "c" and overflows at "e" (50 + 10). The line is cut at 3 with width 20, and
    // measuring starts again from "c".
    if (i > start && CanBreakBefore(atoms, i)) breakAt = i;
    // Spaces never overflow a line; they may hang past the edge. Requiring i > start gives each
    // line at least one atom, so even a glyph wider than maxWidth is placed and the loop moves on.
    if (options.maxWidth > 0 && i > start && !a.space && width + a.advance > options.maxWidth) {
      // Without an allowed break in this line, the word itself is split before the atom that
      // didn't fit.
      size_t cut = breakAt != none && breakAt > start ? breakAt : i;
      finish(start, cut);
      start = cut;
      while (start < n && atoms[start].space) ++start;
      i = start;
      width = 0;
      breakAt = none;
      continue;
    }
    width += a.advance;
    ++i;
  }
  if (n > 0) finish(start, n);

  for (const Line& line : laid.lines) laid.widest = std::max(laid.widest, line.width);
  // At least as wide as the widest line, so the offsets from LineOffset are not negative.
  laid.blockWidth = std::max(options.minWidth, laid.widest);
  return laid;
}

float LineOffset(const Laid& laid, const Line& line, TextAlign align) {
  switch (align) {
    // Floored to keep the start on a whole pixel: a 60-wide line in a 101-wide block starts at 20,
    // not 20.5.
    case TextAlign::Center: return std::floor((laid.blockWidth - line.width) * 0.5f);
    case TextAlign::Right: return laid.blockWidth - line.width;
    default: return 0;
  }
}

void Fill(TextBlock& block, const Laid& laid, const TextLayoutOptions& options) {
  block.lineCount = static_cast<int>(laid.lines.size());
  block.lineHeight = laid.lineHeight;
  block.width = laid.blockWidth;
  block.height = laid.lineHeight * static_cast<float>(laid.lines.size());
  block.widestLine = laid.widest;
  // Reached when the runs gave no atoms at all; the end position then sits where the alignment
  // would put an empty line.
  if (laid.lines.empty()) {
    float x = options.align == TextAlign::Center  ? std::floor(laid.blockWidth * 0.5f)
              : options.align == TextAlign::Right ? laid.blockWidth
                                                  : 0;
    block.end = {x, 0};
    return;
  }
  const Line& last = laid.lines.back();
  float pen = LineOffset(laid, last, options.align);
  // Trailing spaces count here although line.width leaves them out: a left-aligned "ab " at 10 per
  // character has width 20 but ends at 30.
  for (size_t i = last.begin; i < last.end; ++i) pen += laid.atoms[i].advance;
  float top = laid.lineHeight * static_cast<float>(laid.lines.size() - 1);
  // A text ending in a line break continues on a fresh line.
  if (!laid.atoms.empty() && laid.atoms.back().newline) {
    Line empty{laid.atoms.size(), laid.atoms.size(), 0};
    pen = LineOffset(laid, empty, options.align);
    top += laid.lineHeight;
  }
  block.end = {pen, top};
}

// Straight-alpha "over" of a glyph coverage in a colour onto the buffer.
void Blend(std::vector<uint8_t>& buf, int bw, int bh, int x, int y, Color c, uint8_t coverage) {
  // Clips glyph pixels that hang over the buffer's edges.
  if (x < 0 || y < 0 || x >= bw || y >= bh || coverage == 0) return;
  uint8_t* d = &buf[(static_cast<size_t>(y) * bw + x) * 4];
  float sa = coverage / 255.0f * std::clamp(c.a, 0.0f, 1.0f);
  float da = d[3] / 255.0f;
  // Over an empty pixel the result keeps the pure text colour and takes sa as its alpha; over an
  // opaque one oa is 1 and this is an ordinary mix. Dividing by oa in mix keeps the stored colour
  // unmultiplied.
  float oa = sa + da * (1 - sa);
  if (oa <= 0) return;
  auto mix = [&](float s, uint8_t dv) {
    float v = (std::clamp(s, 0.0f, 1.0f) * sa + dv / 255.0f * da * (1 - sa)) / oa;
    return static_cast<uint8_t>(std::lround(v * 255.0f));
  };
  d[0] = mix(c.r, d[0]);
  d[1] = mix(c.g, d[1]);
  d[2] = mix(c.b, d[2]);
  d[3] = static_cast<uint8_t>(std::lround(oa * 255.0f));
}

void DrawSegment(TTF_Font* font, const std::string& text, Color color, int x, int y, std::vector<uint8_t>& buf, int bw,
                 int bh) {
  if (text.empty()) return;
  // Rendered in white because only the alpha is used; Blend applies the run's colour.
  SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!s) return;
  if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
  // Blended output is 32-bit ARGB: the coverage is the alpha byte.
  for (int row = 0; row < s->h; ++row) {
    const Uint32* p = reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(s->pixels) + row * s->pitch);
    for (int col = 0; col < s->w; ++col) {
      Uint8 r, g, b, a;
      SDL_GetRGBA(p[col], s->format, &r, &g, &b, &a);
      Blend(buf, bw, bh, x + col, y + row, color, a);
    }
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
}

}  // namespace

TextBlock TextRaster::Measure(const std::vector<TextRun>& runs, const TextLayoutOptions& options) {
  TextBlock block;
  TTF_Font* font = Fonts::Get(options.fontSize);
  if (!font) return block;
  Laid laid = Layout(font, runs, options);
  Fill(block, laid, options);
  return block;
}

TextBlock TextRaster::Render(const std::vector<TextRun>& runs, const TextLayoutOptions& options) {
  TextBlock block;
  TTF_Font* font = Fonts::Get(options.fontSize);
  if (!font) return block;
  Laid laid = Layout(font, runs, options);
  Fill(block, laid, options);
  int bw = std::min(kMaxImageSize, static_cast<int>(std::ceil(block.width)));
  // Uses the font's height when that is larger, so a single line with tight spacing isn't cut off
  // at its line height.
  int bh = std::min(kMaxImageSize, static_cast<int>(std::ceil(std::max(block.height, laid.fontHeight))));
  // Text of nothing but spaces has no width unless minWidth gives it some; the measurements are
  // returned without an image.
  if (laid.lines.empty() || bw <= 0 || bh <= 0) return block;

  std::vector<uint8_t> buf(static_cast<size_t>(bw) * bh * 4, 0);
  for (size_t li = 0; li < laid.lines.size(); ++li) {
    const Line& line = laid.lines[li];
    float top = laid.lineHeight * static_cast<float>(li);
    // Tops only grow, so once one line starts below the capped image the rest do too.
    if (top >= bh) break;
    float pen = LineOffset(laid, line, options.align);
    size_t i = line.begin;
    while (i < line.end) {
      const Atom& a = laid.atoms[i];
      if (a.sprite) {
        const TextRun& run = runs[a.run];
        float h = laid.spriteHeight;
        // Pictures are only recorded, for the caller to draw. With font height 30 and picture
        // height 24 the picture sits 3 below the line's top.
        block.sprites.push_back({run.sprite, pen, top + (laid.fontHeight - h) * 0.5f, a.advance, h});
        pen += a.advance;
        ++i;
        continue;
      }
      if (a.tab) {
        pen += a.advance;
        ++i;
        continue;
      }
      // A segment: consecutive glyphs of one run.
      std::string text;
      float start = pen;
      size_t j = i;
      // Ends at a run change because a segment is drawn in one colour, and at pictures and tabs
      // because they have no glyph to draw.
      while (j < line.end && !laid.atoms[j].sprite && !laid.atoms[j].tab && laid.atoms[j].run == a.run) {
        Utf8::Append(text, laid.atoms[j].cp);
        pen += laid.atoms[j].advance;
        ++j;
      }
      // Only the drawn position is rounded; pen keeps its fraction, so rounding errors don't add
      // up along the line.
      DrawSegment(font, text, runs[a.run].color, static_cast<int>(std::lround(start)), static_cast<int>(top), buf, bw,
                  bh);
      i = j;
    }
  }
  block.image = Image(bw, bh);
  for (int y = 0; y < bh; ++y)
    for (int x = 0; x < bw; ++x) {
      const uint8_t* p = &buf[(static_cast<size_t>(y) * bw + x) * 4];
      if (p[3]) block.image.SetRgba(x, y, {p[0], p[1], p[2], p[3]});
    }
  return block;
}

}  // namespace engine
