// The tournament's year rule and its reset.
#include <gtest/gtest.h>

#include "campaign/Tournament.h"

namespace {

TEST(TournamentTest, DueEveryThirdYearAfterTheStartYear) {
  struct Case {
    int year;
    bool due;
  };
  const Case cases[] = {{184, false}, {185, false}, {186, false}, {187, true},
                        {188, false}, {189, false}, {190, true},  {193, true}};
  campaign::Tournament state;
  for (const Case& c : cases) {
    state.DecideAtYearEnd(c.year, 184);
    EXPECT_EQ(state.matchState, c.due ? 1 : 0) << c.year;
    EXPECT_EQ(state.IsDue(c.year, 184), c.due) << c.year;
  }
}

TEST(TournamentTest, ResetClearsTheStateAndKeepsTheInterval) {
  campaign::Tournament& state = campaign::Tournament::Instance();
  state.matchState = 1;
  state.matchYear = 5;
  state.Reset();
  EXPECT_EQ(state.matchState, 0);
  EXPECT_EQ(state.matchYear, 3);
  EXPECT_FALSE(state.IsDueOrRunning());
}

}  // namespace
