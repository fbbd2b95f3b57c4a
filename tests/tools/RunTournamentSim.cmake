# cmake -DSIM=<tournament_sim> -P RunTournamentSim.cmake: the tournament of the first scenario, twice with
# one seed. Both runs must end well and print the same, byte for byte: 16 entrants, 15 duels, a champion.
foreach(run first second)
  execute_process(COMMAND ${SIM} --scenario 1 --seed 7 RESULT_VARIABLE code OUTPUT_VARIABLE out_${run}
                  ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "the ${run} run ended with ${code}:\n${out_${run}}${err}")
  endif()
endforeach()
message(STATUS "${out_first}")
if(NOT out_first STREQUAL out_second)
  message(FATAL_ERROR "two runs with one seed printed differently:\n${out_second}")
endif()
string(REGEX MATCHALL "\nduel [0-9]+, " duels "${out_first}")
list(LENGTH duels count)
if(NOT count EQUAL 15 OR NOT out_first MATCHES "\nentrants 16\n" OR NOT out_first MATCHES "\nchampion ")
  message(FATAL_ERROR "16 entrants, 15 duels and a champion expected, found ${count} duels")
endif()
