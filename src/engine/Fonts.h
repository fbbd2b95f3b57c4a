// The game's font: a CJK-capable TrueType font, found on the system and opened per pixel size.
#pragma once

#include <string>

struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;

namespace engine {

// The font is WenQuanYi Micro Hei (Debian's fonts-wqy-microhei, which scripts/setup installs) at
// /usr/share/fonts/truetype/wqy/wqy-microhei.ttc. When it is not there, the standard font folders
// (/usr/share/fonts, /usr/local/share/fonts, ~/.fonts, ~/.local/share/fonts) are searched for it or for
// another CJK font (WenQuanYi Zen Hei, Noto Sans CJK, Droid Sans Fallback). With none, an error is logged once
// and texts draw nothing.
class Fonts {
 public:
  // The font file in use; empty when none was found.
  static const std::string& Path();
  // Uses this file instead (a packaged font, tests); opened sizes are dropped.
  static void SetPath(std::string path);
  static bool Available() { return !Path().empty(); }
  // The font at a pixel size (clamped to [1, 512]), opened on first use and kept; nullptr without a font.
  // Kerning is off, so a line's width is the sum of its glyph advances.
  static TTF_Font* Get(int pixelSize);
};

}  // namespace engine
