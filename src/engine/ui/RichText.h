// The tags a text may hold: colours and inline pictures.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Vec.h"

namespace engine::ui {

// Syntax (tag names are lower case):
//   <color=#RRGGBB>...</color>   <color=#RRGGBBAA>...</color>   <color=red>...</color>
//       Named colours: aqua, black, blue, brown, cyan, darkblue, fuchsia, green, grey, gray, lightblue, lime,
//       magenta, maroon, navy, olive, orange, purple, red, silver, teal, white, yellow. The value may be
//       quoted. Colours nest; a colour left open runs to the end of the text.
//   <sprite name="clock" index=3>   (also <sprite name=clock index=3/>, attributes in either order)
//       Picture 3 of the sprite set "clock" (see SpriteSets), drawn inline at the height of the font.
// Anything else that looks like a tag (an unknown name, a bad colour, a missing or negative index, a
// "</color>" with no colour open, a "<" never closed) is shown as the plain text it is.
struct RichSpan {
  enum class Kind { Text, Sprite };
  Kind kind = Kind::Text;
  std::string text;            // for text spans
  std::optional<Color> color;  // none: the text's own colour
  std::string spriteSet;       // for sprite spans
  int spriteIndex = 0;
};

class RichText {
 public:
  // The spans of a text; neighbouring text of one colour is one span.
  static std::vector<RichSpan> Parse(std::string_view text);
  // A colour value as the colour tag takes it ("#ff0000", "#ff000080", "red"); none when it is not one.
  static std::optional<Color> ParseColor(std::string_view value);
  // The text without its tags (inline pictures dropped).
  static std::string Strip(std::string_view text);
};

}  // namespace engine::ui
