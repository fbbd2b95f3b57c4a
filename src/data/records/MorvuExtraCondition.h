// One extra condition on an item's user, as the data file writes it.
#pragma once

#include <string>

namespace data::InfoBean {

class MorvuExtraCondition {
 public:
  int ItemNumber = 1;  // the item it applies to
  std::string Condition;
};

}  // namespace data::InfoBean
