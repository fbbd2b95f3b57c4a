// The loader of the random-event settings, "INI/RANDOMEVENT".
#pragma once

#include "data/RandomEvent.h"

namespace data::Loader {

class EventLoader {
 public:
  // A new record with the built-in values, all eight overridden from section SYSTEM when the file has
  // one (then every key is mandatory and values are stored as written, negative ones included). A missing
  // key or a malformed number raises a DataError.
  static RandomEvent LoadRandomEvent();
};

}  // namespace data::Loader
