// The loaders of the dialogue texts: "INI/MESSAGE" (the lines of searches, recruitment, captives and battles)
// and "INI/MESSAGE2" (duel challenges, boss-band and special-general lines, hidden-property names).
#pragma once

#include <string>
#include <string_view>

#include "data/records/Message.h"
#include "data/records/Message2.h"

namespace data::Loader {

class MessageLoader {
 public:
  // A new record: the built-in texts, and every list filled from the keys "MSG" + n of section MESSAGE
  // for the numbers of that list, in ascending order. Control codes are deleted (SubExtra) and the texts
  // left empty are left out. Without the file or the section every list stays empty.
  static InfoBean::Message LoadMessage();
  // The text with the inline control codes "%K%%l%", "%k%%l%", "%K%%L%", "%K%%E%", "%k%%e%" and "%K%%e%"
  // deleted (exact letter case; other spellings stay).
  static std::string SubExtra(std::string_view msg);
};

class Message2Loader {
 public:
  // A new record filled section by section, in file order, by the words in each section's name (the tests
  // are not exclusive): a LINES section without "_" or "MS" gives one duel exchange (MSG1 to MSG3); the
  // other kinds append every value, in order and empty ones included, to their list.
  static InfoBean::Message2 LoadMessage2();
};

}  // namespace data::Loader
