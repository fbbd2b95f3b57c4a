# cmake -DSIM=<campaign_sim> -P RunTwice.cmake: three years of the first scenario, twice with one seed.
# Both runs must end well (no broken check) and print the same, byte for byte.
foreach(run first second)
  execute_process(COMMAND ${SIM} --scenario 1 --years 3 --seed 11
                  RESULT_VARIABLE code OUTPUT_VARIABLE out_${run} ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "the ${run} run ended with ${code}:\n${out_${run}}${err}")
  endif()
endforeach()
message(STATUS "${out_first}")
if(NOT out_first STREQUAL out_second)
  message(FATAL_ERROR "two runs with one seed printed differently:\n${out_second}")
endif()
string(REGEX MATCHALL "\nyear [0-9]+ " years "${out_first}")
list(LENGTH years count)
if(NOT count EQUAL 3)
  message(FATAL_ERROR "expected one line for each of the 3 years, found ${count}")
endif()
