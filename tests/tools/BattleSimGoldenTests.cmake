# battle_sim over fixed seeds: each run prints exactly what it printed when its golden file was written, so a
# change that was meant only to make the battle faster cannot move a single blow.
if(NOT TARGET battle_sim)
  return()
endif()

# battle_sim_golden(<name> <arguments>...): the output must equal golden/<name>.txt byte for byte.
function(battle_sim_golden name)
  string(JOIN "|" args ${ARGN})
  add_test(NAME tools.battle_sim.golden_${name}
           COMMAND ${CMAKE_COMMAND} -DSIM=$<TARGET_FILE:battle_sim> "-DARGS=${args}"
                   -DGOLDEN=${CMAKE_CURRENT_SOURCE_DIR}/golden/${name}.txt
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/RunGolden.cmake)
endfunction()

battle_sim_golden(battle_auto_200_each_seed_3 --scenario 1 --left 0 --right 1 --auto --left-troops 100,100
                  --right-troops 100,100 --seed 3)
battle_sim_golden(battle_auto_scenario_2_seed_42 --scenario 2 --left 3 --right 4 --auto --seed 42)
battle_sim_golden(battle_commands_seed_7 --scenario 1 --left 0 --right 1 --left-troops 150,50
                  --right-troops 100,100 --commands assault,ride --seed 7)
battle_sim_golden(battle_auto_formations_seed_21 --scenario 1 --left 2 --right 5 --auto --left-troops 0,80
                  --right-troops 30,30 --left-formation 9 --right-formation 10 --seed 21)
