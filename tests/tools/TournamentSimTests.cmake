# tournament_sim: its command line, and a tournament drawn and settled twice with one seed to the same bytes.
if(NOT TARGET tournament_sim)
  return()
endif()

tool_case(help tournament_sim help 0 "counted from 1|1 to 10|--seed S|(default 1)|--year Y|Exit codes" --help)
tool_case(no_arguments tournament_sim refuse 2 "--scenario: is required")
tool_case(scenario_past_ten tournament_sim refuse 2 "--scenario: must be a whole number from 1 to 10, got \"11\""
          --scenario 11)
tool_case(year_before_the_start tournament_sim fail 2 "--year: scenario 1 starts in " --scenario 1 --year 1)
add_test(NAME tools.tournament_sim.twice
         COMMAND ${CMAKE_COMMAND} -DSIM=$<TARGET_FILE:tournament_sim> -P
                 ${CMAKE_CURRENT_SOURCE_DIR}/RunTournamentSim.cmake)
