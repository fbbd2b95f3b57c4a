// Compares the lines of a written file that hold one element kind with a fixture of the same lines, so that a
// change of what the game writes (attribute order, number forms, escapes) shows at once.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "engine/Files.h"

namespace testsupport {

// The lines of text that hold "<kind ", each ending in a line break, leading blanks kept.
inline std::string LinesOfKind(const std::string& text, const std::string& kind) {
  std::istringstream in(text);
  std::string line, out;
  while (std::getline(in, line))
    if (line.find("<" + kind + " ") != std::string::npos) out += line + "\n";
  return out;
}

// Expects those lines to be the fixture's bytes. On a difference the lines got are left in the test
// temporary folder under the fixture's file name, for a look (or to become the fixture, when the change is
// meant).
inline void ExpectFixtureLines(const std::string& text, const std::string& kind, const std::string& fixture) {
  const std::string got = LinesOfKind(text, kind);
  ASSERT_FALSE(got.empty()) << "no " << kind << " element written";
  const std::string path = std::string(GAME_TEST_FIXTURES) + "/" + fixture;
  std::optional<std::string> want = engine::Files::ReadText(path);
  if (want && *want == got) return;
  const std::string left = ::testing::TempDir() + fixture.substr(fixture.find_last_of('/') + 1);
  std::ofstream(left, std::ios::binary) << got;
  ADD_FAILURE() << (want ? "the written " + kind + " lines differ from " : "no fixture ") << path
                << "; the lines written are in " << left;
}

}  // namespace testsupport
