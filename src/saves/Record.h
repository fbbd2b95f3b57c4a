// The game's one save-game service: writes the running campaign into a save slot, reads a slot back into
// the database, the controller and the map's first-entry flag, and offers the codecs the save and mod
// readers share.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Result.h"
#include "engine/Vec.h"
#include "saves/SaveDocument.h"

namespace saves {

// What a save or a load came to, with a line for the player.
struct RecordResult {
  bool ok = false;
  std::string message;
  explicit operator bool() const { return ok; }
};

// One process-wide object, created on first use and kept for the whole run.
//
// A save builds the document and its cipher text in memory, runs every check of a load on it, and only
// then puts the slot file in place through the atomic write, so the slot holds either its old save or the
// new one, whole, and never a save the load would refuse. A load reads and checks the
// whole slot and builds its world in a fresh database while the running one waits aside; only when all of
// it holds do the running values change and the old world go. A refused slot leaves the game as it was.
// Both hold the input lock (Controller ButtonBan) while they run and give it back on every way out.
class Record {
 public:
  using RecordCallback = std::function<void()>;

  // Slot files larger than this are refused unread.
  static constexpr uintmax_t kMaxFileSize = uintmax_t{16} << 20;
  // Slot texts always pass through the save cipher.
  static constexpr bool isEncrypt = true;

  static Record& Instance();

  // The scene a saved game returns to: 0 internal affairs, 1 the strategy map. Callers set it before a save;
  // a load sets it from the slot.
  int recordScene = 0;

  // The slot number of an index: index + 1, with a leading "0" below index 9 ("01", "09", "10", "100").
  static std::string SlotNumber(int index);
  // The slot's file: the save folder + the setup's save-name prefix + the slot number + ".SAV".
  std::string GetRecordPath(int index) const;

  // Writes the campaign into slot `index`; the callback runs after a save that succeeded.
  RecordResult SaveRecord(int index, const RecordCallback& recordCallback = nullptr);
  // Replaces the campaign by the one in slot `index`: the database, Controller difficulty, CurrentMapPos,
  // autonomyAffair, canShowAD and isFirstEnter, and recordScene; the war record and the tournament start
  // afresh. A missing slot gives "slot empty". The callback runs after a load that succeeded.
  RecordResult LoadRecord(int index, const RecordCallback& recordCallback = nullptr);
  // The same from a document's text (a tool's hand-edited file, say).
  RecordResult LoadText(std::string_view xml, const RecordCallback& recordCallback = nullptr);
  // Every step of a load on a document's text without keeping anything: whether the game would take it.
  RecordResult CheckText(std::string_view xml);

  // The slot rows' preview of slot `index`: its ruler, city and general counts, difficulty and date.
  engine::Result<SaveDocument::Preview> PreviewRecord(int index) const;

  // The text layers. LoadXml reads a slot file (at most kMaxFileSize) and gives its document's text,
  // trimmed of white space; SaveXml writes a document's text into a slot file, encrypted, atomically.
  static engine::Result<std::string> LoadXml(const std::string& path);
  static RecordResult SaveXml(const std::string& path, std::string_view xml);
  static std::string Encrypt(std::string_view text);
  static engine::Result<std::string> Decrypt(std::string_view text);

  // The codecs of the save and mod readers; nothing where the text cannot be read.
  static std::optional<std::vector<int>> StringToList(std::string_view text);
  static std::optional<engine::Vec3> StringToVector2(std::string_view text);
  static std::optional<engine::Vec3> StringToVector3(std::string_view text);

 private:
  Record() = default;
  RecordResult Restore(std::string_view xml, bool keep, const std::string& what);
  // Why the load would refuse a slot of this document (its size, its text, every check of a load), or "".
  std::string Unloadable(std::string_view xml);
};

}  // namespace saves
