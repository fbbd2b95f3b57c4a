// One duel-challenge exchange: the challenge and the two possible replies.
#pragma once

#include <string>

namespace data::InfoBean {

struct Lines {
  std::string Msg1;  // the challenger
  std::string Msg2;  // the reply when the duel is accepted
  std::string Msg3;  // the reply when it is refused
};

}  // namespace data::InfoBean
