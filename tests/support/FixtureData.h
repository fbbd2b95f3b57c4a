// The small data files written for the tests, under tests/fixtures.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace testsupport {

// The path of a fixture, "data/scenario" or "campaign/INI/SETUP" relative to the fixtures folder.
inline std::string FixturePath(std::string_view relative) {
  return std::string(GAME_TEST_FIXTURES) + "/" + std::string(relative);
}

// The whole text of a fixture file; a missing one fails the test and gives "".
inline std::string FixtureText(std::string_view relative) {
  const std::string path = FixturePath(relative);
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    ADD_FAILURE() << "no fixture " << path;
    return {};
  }
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace testsupport
