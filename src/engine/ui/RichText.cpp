/*
 * Turns a string with colour and sprite tags into a flat list of spans. Parse goes from one '<' to
 * the next and keeps a stack of open colours, whose top colours the text that follows; what stands
 * inside a tag goes to ParseColor or ParseSpriteAttributes. Whatever they refuse falls back to
 * literal text, so bad input never fails the whole parse. Strip runs the same parse and so agrees
 * with it on what counts as a tag.
 */
#include "engine/ui/RichText.h"

#include <array>
#include <cctype>
#include <charconv>
#include <utility>

namespace engine::ui {
namespace {

constexpr size_t kLongestTag = 128;

struct Named {
  std::string_view name;
  uint32_t rgb;
};
constexpr std::array<Named, 23> kNamed = {
    {{"aqua", 0x00ffff},      {"black", 0x000000},   {"blue", 0x0000ff},    {"brown", 0xa52a2a},  {"cyan", 0x00ffff},
     {"darkblue", 0x0000a0},  {"fuchsia", 0xff00ff}, {"green", 0x008000},   {"grey", 0x808080},   {"gray", 0x808080},
     {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},    {"magenta", 0xff00ff}, {"maroon", 0x800000}, {"navy", 0x000080},
     {"olive", 0x808000},     {"orange", 0xffa500},  {"purple", 0x800080},  {"red", 0xff0000},    {"silver", 0xc0c0c0},
     {"teal", 0x008080},      {"white", 0xffffff},   {"yellow", 0xffff00}}};

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Quotes come off only as a matching pair. The size check keeps a lone quote, which is both front
// and back, from counting as one.
std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

bool ParseIndex(std::string_view v, int& out) {
  v = Unquote(v);
  // Six digits at most, so the largest index is 999999 and always fits an int.
  if (v.empty() || v.size() > 6) return false;
  int value = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
  // from_chars stops at the first character it can't use, so "3x" is caught by comparing end; it
  // also accepts a minus sign, hence the test for negative values.
  if (ec != std::errc() || end != v.data() + v.size() || value < 0) return false;
  out = value;
  return true;
}

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

// The inside of a sprite tag after "sprite": attributes name=... and index=... separated by blanks.
bool ParseSpriteAttributes(std::string_view body, std::string& name, int& index) {
  // The closing slash has to go first, or "index=3/" would reach ParseIndex as "3/" and be
  // refused.
  if (!body.empty() && body.back() == '/') body.remove_suffix(1);
  bool haveName = false, haveIndex = false;
  size_t i = 0;
  while (i < body.size()) {
    while (i < body.size() && IsSpace(body[i])) ++i;
    if (i >= body.size()) break;
    size_t eq = body.find('=', i);
    if (eq == std::string_view::npos) return false;
    // The key runs right up to the '=', so a blank before it ("index =3") becomes part of the key
    // and the tag is refused.
    std::string_view key = body.substr(i, eq - i);
    size_t v = eq + 1;
    size_t end = v;
    if (v < body.size() && (body[v] == '"' || body[v] == '\'')) {
      size_t close = body.find(body[v], v + 1);
      if (close == std::string_view::npos) return false;
      // The value keeps its quotes here and Unquote takes them off later. Blanks between the
      // quotes belong to the value, so a quoted set name may contain them.
      end = close + 1;
    } else {
      while (end < body.size() && !IsSpace(body[end])) ++end;
    }
    std::string_view value = body.substr(v, end - v);
    if (key == "name") {
      std::string_view n = Unquote(value);
      if (n.empty() || haveName) return false;
      name = std::string(n);
      haveName = true;
    } else if (key == "index") {
      if (haveIndex || !ParseIndex(value, index)) return false;
      haveIndex = true;
    } else {
      return false;
    }
    i = end;
  }
  // When the result is false, name or index may already have been written; Parse drops the whole
  // span in that case.
  return haveName && haveIndex;
}

}  // namespace

std::optional<Color> RichText::ParseColor(std::string_view value) {
  value = Unquote(value);
  if (!value.empty() && value.front() == '#') {
    std::string_view hex = value.substr(1);
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // Alpha starts at 255, so six digits give an opaque colour. With eight, the fourth pair
    // replaces it: "#ff000080" ends with 128 / 255, about 0.5.
    uint32_t bytes[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < hex.size(); i += 2) {
      // Reading hex[i + 1] stays in range because the length is 6 or 8 here.
      int hi = Hex(hex[i]), lo = Hex(hex[i + 1]);
      if (hi < 0 || lo < 0) return std::nullopt;
      bytes[i / 2] = static_cast<uint32_t>(hi * 16 + lo);
    }
    return Color{bytes[0] / 255.0f, bytes[1] / 255.0f, bytes[2] / 255.0f, bytes[3] / 255.0f};
  }
  for (const Named& n : kNamed)
    if (n.name == value)
      return Color{((n.rgb >> 16) & 0xff) / 255.0f, ((n.rgb >> 8) & 0xff) / 255.0f, (n.rgb & 0xff) / 255.0f, 1};
  return std::nullopt;
}

std::vector<RichSpan> RichText::Parse(std::string_view text) {
  std::vector<RichSpan> spans;
  std::vector<Color> colors;
  auto current = [&]() -> std::optional<Color> {
    if (colors.empty()) return std::nullopt;
    return colors.back();
  };
  auto addText = [&](std::string_view piece) {
    if (piece.empty()) return;
    std::optional<Color> c = current();
    // Pieces of one colour are joined: "a < b" arrives as "a ", "<" and " b" but leaves one span.
    // A sprite in between starts a new one.
    if (!spans.empty() && spans.back().kind == RichSpan::Kind::Text && spans.back().color == c) {
      spans.back().text += piece;
      return;
    }
    RichSpan s;
    s.text = std::string(piece);
    s.color = c;
    spans.push_back(std::move(s));
  };

  size_t i = 0;
  while (i < text.size()) {
    size_t open = text.find('<', i);
    if (open == std::string_view::npos) {
      addText(text.substr(i));
      break;
    }
    addText(text.substr(i, open - i));
    size_t close = text.find('>', open + 1);
    bool handled = false;
    if (close != std::string_view::npos && close - open <= kLongestTag) {
      std::string_view inner = text.substr(open + 1, close - open - 1);
      if (inner == "/color") {
        // With no colour open the tag stays unhandled and is shown as text.
        if (!colors.empty()) {
          colors.pop_back();
          handled = true;
        }
      } else if (inner.starts_with("color=")) {
        if (std::optional<Color> c = ParseColor(inner.substr(6))) {
          colors.push_back(*c);
          handled = true;
        }
      } else if (inner.starts_with("sprite") && inner.size() > 6 && IsSpace(inner[6])) {
        RichSpan s;
        s.kind = RichSpan::Kind::Sprite;
        // A sprite span gets no colour, even inside a colour tag.
        if (ParseSpriteAttributes(inner.substr(7), s.spriteSet, s.spriteIndex)) {
          spans.push_back(std::move(s));
          handled = true;
        }
      }
    }
    if (handled) {
      i = close + 1;
    } else {
      // Only the '<' is taken as text and the scan goes on right behind it, so a valid tag further
      // on is still found: "<b<color=red>x" gives "<b" and then a red "x".
      addText("<");
      i = open + 1;
    }
  }
  return spans;
}

std::string RichText::Strip(std::string_view text) {
  std::string out;
  for (const RichSpan& s : Parse(text))
    if (s.kind == RichSpan::Kind::Text) out += s.text;
  return out;
}

}  // namespace engine::ui
