/*
 * Answers the screens from the setup data and the preference store as long as no host is
 * installed; the pointer to an installed host is not owned here.
 */
#include "ui/UiHost.h"

#include "data/Setup.h"
#include "engine/Preferences.h"
#include "engine/Utf8.h"

namespace ui {
namespace {

UiHost* gInstalled = nullptr;

}  // namespace

int UiHost::ScreenWidth() const { return data::Setup::Instance().controller.ScreenWidth; }
int UiHost::ScreenHeight() const { return data::Setup::Instance().controller.ScreenHeight; }

int UiHost::MapNew() const { return engine::Preferences::Instance().GetInt("MapNew", 0); }

engine::Vec2 UiHost::MapSize(int scenario) const {
  const auto& sizes = data::Setup::Instance().controller.MapSize;
  if (scenario < 0 || scenario >= static_cast<int>(sizes.size())) return {};
  return sizes[static_cast<size_t>(scenario)];
}

std::string UiHost::AddTextLength(const std::string& text) const {
  if (engine::Utf8::Utf16Length(text) != 2) return text;
  size_t pos = 0;
  // Next moves pos past the first character's bytes, so the cut cannot fall inside a character:
  // "ab" is cut at 1, two three-byte characters at 3.
  char32_t first = engine::Utf8::Next(text, pos);
  // One character outside the basic plane also counts two units; it is never split in halves.
  if (engine::Utf8::Utf16Units(first) == 2 || pos >= text.size()) return text;
  return text.substr(0, pos) + "    " + text.substr(pos);
}

UiHost& UiHost::Current() {
  static UiHost fallback;
  return gInstalled ? *gInstalled : fallback;
}

void UiHost::Install(UiHost* host) { gInstalled = host; }

}  // namespace ui
