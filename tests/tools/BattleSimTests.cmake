# battle_sim: its command line, a duel fought twice to the same bytes, and a table of pairs and seeds that
# must all end, by a death, a flight or the clock, and be handed over.
if(NOT TARGET battle_sim)
  return()
endif()

tool_case(help battle_sim help 0
          "counted from 1|1 to 10|--left G|--right G|counted from 0|--duel|--auto|--max-frames N|default 11000|Exit codes"
          --help)
set(pair --scenario 1 --left 0 --right 1)
tool_case(no_arguments battle_sim refuse 2 "--scenario: is required")
tool_case(right_left_out battle_sim refuse 2 "--right: is required" --scenario 1 --left 0 --seed 1)
tool_case(seed_left_out battle_sim refuse 2 "--seed: is required" ${pair})
tool_case(max_frames_zero battle_sim refuse 2 "--max-frames: must be a whole number from 1 to 10000000, got \"0\""
          ${pair} --seed 1 --max-frames 0)
tool_case(duel_with_value battle_sim refuse 2 "--duel: takes no value" ${pair} --seed 1 --duel=1)
tool_case(scenario_past_ten battle_sim refuse 2 "--scenario: must be a whole number from 1 to 10, got \"11\""
          --scenario 11 --left 0 --right 1 --seed 1)
tool_case(troops_over_the_pool battle_sim refuse 2
          "--left-troops: must be S or S,K, whole numbers of at most 200 together, got \"150,51\""
          ${pair} --seed 1 --left-troops 150,51)
tool_case(troops_not_numbers battle_sim refuse 2 "--right-troops: must be S or S,K" ${pair} --seed 1 --right-troops 5,x)
tool_case(commands_with_auto battle_sim refuse 2 "--commands: not with --auto" ${pair} --seed 1 --auto
          --commands assault)
tool_case(commands_with_window battle_sim refuse 2 "--commands: not with --window" ${pair} --seed 1 --window
          --commands assault)
tool_case(unknown_command battle_sim refuse 2 "--commands: unknown command \"jump\"" ${pair} --seed 1
          --commands assault,jump)
tool_case(unknown_formation battle_sim fail 2 "--right-formation: scenario 1 has no formation \"zz\""
          ${pair} --seed 1 --right-formation zz)
tool_case(unknown_general battle_sim fail 2 "--left: scenario 1 has no general \"nobody\" (a name, or 0 to "
          --scenario 1 --left nobody --right 1 --seed 1)
tool_case(index_past_the_generals battle_sim fail 2 "--right: scenario 1 has no general \"99999\""
          --scenario 1 --left 0 --right 99999 --seed 1)
tool_case(one_general_twice battle_sim fail 2 "--right: the same general as --left"
          --scenario 1 --left 0 --right 0 --seed 1)
tool_case(data_folder_missing battle_sim fail 2 "--data: no folder /nonexistent/data" ${pair} --seed 1
          --data /nonexistent/data)

# battle_sim_case(<name> <mode> <expected ends> <arguments>...): one run checked by RunBattleSim.cmake; with
# BATTLE_SIM_EXPECT_OUT set, the output must also match that expression.
function(battle_sim_case name mode ends)
  string(JOIN "|" args ${ARGN})
  add_test(NAME tools.battle_sim.${name}
           COMMAND ${CMAKE_COMMAND} -DSIM=$<TARGET_FILE:battle_sim> -DMODE=${mode} "-DEXPECT_END=${ends}"
                   "-DARGS=${args}" "-DEXPECT_OUT=${BATTLE_SIM_EXPECT_OUT}"
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/RunBattleSim.cmake)
endfunction()

battle_sim_case(duel_twice twice "death|flight" ${pair} --duel --seed 7)
# Pairs and seeds: duels, and a battle without troops or computer play, which ends on the clock.
set(any "death|flight|instant kill|time out")
battle_sim_case(duel_1_0_seed_3 ends "${any}" --scenario 1 --left 1 --right 0 --duel --seed 3)
battle_sim_case(duel_2_5_seed_11 ends "${any}" --scenario 1 --left 2 --right 5 --duel --seed 11)
battle_sim_case(duel_by_name ends "${any}" --scenario 1 --left 萧承岳 --right 韩继川 --duel --seed 0)
# A general of the player's mod, merged from the data folder, fights.
battle_sim_case(mod_general_of_the_data_folder ends "${any}" --scenario 1 --left 游侠 --right 0 --duel --seed 3
                --data ${CMAKE_SOURCE_DIR}/tests/fixtures/mods/free_general)
battle_sim_case(duel_scenario_2 ends "${any}" --scenario 2 --left 3 --right 4 --duel --seed 42)
# Without troops on either side the computer's general rides out from the first clock: no time out.
battle_sim_case(no_troops_the_computer_rides ends "death|flight|instant kill" ${pair} --seed 5 --left-troops 0
                --right-troops 0)
# Troops: an assault run twice to the same bytes, and commands in a formation of the side's flag.
battle_sim_case(troops_twice twice "${any}" ${pair} --left-troops 150,50 --right-troops 100,100
                --commands assault,ride --seed 3)
# The commands go through the command menu's buttons, one opening each.
set(BATTLE_SIM_EXPECT_OUT "command assault at frame [0-9]+.command ride at frame [0-9]+")
battle_sim_case(commands_through_the_menus twice "${any}" ${pair} --commands assault,ride --seed 3)
# Without the right to call the soldiers to the general, the guard's button is off and the command skipped.
set(BATTLE_SIM_EXPECT_OUT "command guard at frame [0-9]+: its button is off")
battle_sim_case(guard_off_skipped ends "${any}" ${pair} --left-troops 20 --right-troops 30 --commands guard,halt
                --seed 2)
unset(BATTLE_SIM_EXPECT_OUT)
battle_sim_case(troops_in_formation ends "${any}" ${pair} --left-troops 20 --right-troops 30,5
                --right-formation 10 --left-formation 2 --commands disperse,guard,forward --seed 2)
# A battle that cannot end in time gives up with exit 1, and still shows the field at its last frame.
set(BATTLE_SIM_EXPECT_OUT "still on at frame 100.clock [0-9]+.left  HP [0-9]+/[0-9]+, MP [0-9]+/[0-9]+.right HP [0-9]+/[0-9]+, MP [0-9]+/[0-9]+.living: left [0-9]+ foot, [0-9]+ knights; right [0-9]+ foot, [0-9]+ knights")
battle_sim_case(out_of_frames gives_up "" ${pair} --seed 1 --max-frames 100)
unset(BATTLE_SIM_EXPECT_OUT)
# Mirrored battles: refusals, the twin on the right, the same bytes twice; a run over seeds agrees with each
# seed's own battle and ends in the balance line.
tool_case(mirror_with_right battle_sim refuse 2 "--right: not with --mirror" ${pair} --seed 1 --mirror)
tool_case(mirror_with_right_troops battle_sim refuse 2 "--right-troops: not with --mirror"
          --scenario 1 --left 0 --seed 1 --mirror --right-troops 5)
tool_case(seeds_and_seed battle_sim refuse 2 "--seeds: give --seed or --seeds, not both" ${pair} --seed 1
          --seeds 1-3)
tool_case(seeds_backwards battle_sim refuse 2 "--seeds: must be A-B" ${pair} --seeds 5-3)
tool_case(seeds_too_many battle_sim refuse 2 "--seeds: must be A-B" ${pair} --seeds 0-1000)
tool_case(seeds_with_a_cast battle_sim refuse 2 "--seeds: not with a skill cast" ${pair} --seeds 1-2 --skill 509)
set(BATTLE_SIM_EXPECT_OUT "mirrored.*right [^ ]+ \\(twin, in the place of 1\\)")
battle_sim_case(mirror_twice twice "${any}" --scenario 1 --left 0 --mirror --auto --left-troops 20 --seed 2)
unset(BATTLE_SIM_EXPECT_OUT)
add_test(NAME tools.battle_sim.seeds_agree_with_each_seed
         COMMAND ${CMAKE_COMMAND} -DSIM=$<TARGET_FILE:battle_sim>
                 "-DARGS=--scenario|1|--left|0|--mirror|--auto|--left-troops|15" -DFIRST=4 -DLAST=6
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/RunSeeds.cmake)
# Both sides by the computer's rules over pairs, troops, formations and seeds: each battle ends, twice alike.
battle_sim_case(auto_0_1_seed_3 twice "${any}" ${pair} --auto --left-troops 150,50 --right-troops 100,100 --seed 3)
battle_sim_case(auto_1_0_seed_8 twice "${any}" --scenario 1 --left 1 --right 0 --auto --seed 8)
battle_sim_case(auto_2_5_foot_only twice "${any}" --scenario 1 --left 2 --right 5 --auto --left-troops 200
                --right-troops 60 --seed 11)
battle_sim_case(auto_knights_scattered twice "${any}" ${pair} --auto --left-troops 0,80 --right-troops 30,30
                --left-formation 9 --right-formation 10 --seed 21)
battle_sim_case(auto_one_side_empty twice "${any}" --scenario 1 --left 3 --right 4 --auto --left-troops 0
                --right-troops 120,40 --right-formation 2 --seed 4)
battle_sim_case(auto_scenario_2 twice "${any}" --scenario 2 --left 3 --right 4 --auto --seed 42)
