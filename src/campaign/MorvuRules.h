// The rules of the item screen without pictures: what applying an item to a general does, and the comparison
// text of the item card.
#pragma once

#include <optional>
#include <string>

#include "data/records/General.h"
#include "data/records/Morvu.h"

namespace campaign {

// What applying an item did. A message (letter 'A' to 'I') is spoken by the player's ruler; letter 0 is a
// silent change. refresh tells whether the screen's lists must follow a change: the refusals A, C and H change
// nothing.
struct ItemOutcome {
  char letter = 0;
  std::string text;
  bool refresh = true;

  bool operator==(const ItemOutcome&) const = default;
};

// Applies item sIdx (0-based) to general gIdx as the item screen does: equips a weapon, horse or thing, or uses
// up a consumable by the first of its rules that fits (troop token, formation scroll, upgrade, skill,
// stratagem, plain values, hidden property). Nothing happens (nullopt) for an index outside the tables, an item
// the general's ruler holds none of, or a consumable whose numbers point outside their tables.
std::optional<ItemOutcome> ApplyItem(int gIdx, int sIdx);

// Takes the general's thing off, back into the stock; nullopt when he wears none.
std::optional<ItemOutcome> DischargeThing(int gIdx);

// Item sIdx of the item table (loaded on first use), or null outside it.
const data::InfoBean::Morvu* FindItem(int sIdx);

// How many of item sIdx the general's ruler holds; 0 for a general without a ruler or an item without an
// entry.
int StockOf(const data::InfoBean::General& general, int sIdx);

// The card's comparison of the item with the general: for equipment the worn item of its slot against the new
// one, for a consumable the general's values now and after. Pieces "label old -> new   " one after another.
std::string CompareText(const data::InfoBean::Morvu& item, const data::InfoBean::General& general);

}  // namespace campaign
