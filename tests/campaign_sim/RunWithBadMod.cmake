# cmake -DSIM=<campaign_sim> -DMOD=<mod file> -DDATA=<scratch folder> -P RunWithBadMod.cmake: two years of the
# first scenario with a mod that would break the world in the data folder. The game must refuse the mod with
# its one error line and play the scenario without it, every monthly check passing.
file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA}/Mod)
file(COPY_FILE ${MOD} ${DATA}/Mod/Time1.Data)
execute_process(COMMAND ${SIM} --scenario 1 --years 2 --seed 1 --data ${DATA}
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(REMOVE_RECURSE ${DATA})
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the run ended with ${code}:\n${out}${err}")
endif()
string(FIND "${err}" "mod file ${DATA}/Mod/Time1.Data is not merged, the scenario is played without it:" at)
if(at EQUAL -1)
  message(FATAL_ERROR "no line says the mod is refused:\n${err}")
endif()
string(REGEX MATCHALL "\nyear [0-9]+ " years "${out}")
list(LENGTH years count)
if(NOT count EQUAL 2)
  message(FATAL_ERROR "expected one line for each of the 2 years, found ${count}:\n${out}")
endif()
