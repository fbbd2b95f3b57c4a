// The screens' way to the save slots: the internal-affairs opening's automatic save and the save dialog ask
// through here, since the save service sits above the screens.
#pragma once

#include <string>

namespace ui {

// What a save came to, with a line for the player.
struct SaveOutcome {
  bool ok = false;
  std::string message;
  explicit operator bool() const { return ok; }
};

// The composition root installs the game's own host; until then (and after Install(nullptr)) the default
// saves nothing and says so.
class SaveHost {
 public:
  virtual ~SaveHost() = default;

  // Writes the running campaign into slot `index` (0 the automatic save); a load of it returns to `scene`
  // (0 internal affairs, 1 the strategy map).
  virtual SaveOutcome Save(int index, int scene) = 0;

  // The host in use.
  static SaveHost& Current();
  // Puts a host in place (not owned; it must outlive its use), or the default back with null.
  static void Install(SaveHost* host);
};

}  // namespace ui
